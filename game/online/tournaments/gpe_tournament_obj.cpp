/*
 * Turns one entry of the web service's tournament list into a row, and answers the row's two
 * buttons. `read` comes first, as the rest works on what it stored. It gathers one prize text per
 * stage of the format, and the count of those texts alone later picks the labels. Both buttons
 * work through `gpscript`, so that must be set before either is pressed.
 */
#include "game/online/tournaments/gpe_tournament_obj.h"

#include <fmt/format.h>

#include <optional>

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/ui/text.h"
#include "game/online/tournaments/gpe_interface.h"

namespace vx {
namespace {

using Names = std::vector<std::string>;

/// First stage first.
Names prizeKeysOf(const std::string& format) {
    // These are keys into the service's entry, not words for the player: the last stage is "Final"
    // here and "Finale" on the screen.
    if (format == "18/12/6" || format == "36/12/6") return {"Qualification", "Semi", "Final"};
    if (format == "216/108/36/6") return {"Qualification", "1/4 Final", "Semi Final", "Final"};
    if (format == "324/216/108/36/6") return {"Qualification", "1/8", "1/4 Final", "Semi Final", "Final"};
    return {};
}

Names stageLabels(std::size_t stages) {
    if (stages == 3) return {"Qualification", "Semi", "Finale"};
    if (stages == 4) return {"Qualification", "1/4", "Semi", "Finale"};
    if (stages == 5) return {"Qualification", "1/8", "1/4", "Semi", "Finale"};
    return {};
}

/// None when a stage has fewer than three prizes.
std::optional<std::string> prizeLines(const std::vector<std::string>& allPrizeInfo) {
    // Three, four or five texts give labels. Any other count gives none, so the loop does not run
    // and the result is an empty text rather than none.
    const Names labels = stageLabels(allPrizeInfo.size());
    const bool isShort = labels.size() == 3;
    std::string text;
    for (std::size_t stage = 0; stage < labels.size(); ++stage) {
        Names prizes = split(escapeTags(allPrizeInfo[stage]), ',');
        // A stage without a first prize is left out before the count is tested, so it does not
        // void the whole text.
        if (prizes[0].empty()) continue;
        // With three stages, the qualification shows these coupons whatever prizes the service
        // named for it.
        if (isShort && stage == 0) prizes = {"50% Coupon", "33% Coupon", "25% Coupon"};
        if (prizes.size() < 3) return std::nullopt;
        if (isShort && stage > 0) text += "\n";
        text += fmt::format("\n{0} 1st Prize: {1}\n{0} 2nd Prize: {2}\n{0} 3rd Prize: {3}", labels[stage], prizes[0],
                            prizes[1], prizes[2]);
    }
    return text;
}

}  // namespace

void GPE_Tournament_Obj::read(const Json& tournament) {
    tID = tournament[webFields::tournaments::kTournamentId].asInt();
    tTitle = tournament[webFields::tournaments::kTournamentTitle].text();
    tFormate = tournament[webFields::tournaments::kFormat].text();
    tDescription = tournament[webFields::tournaments::kTournamentDescription].text();
    tStartDate = tournament[webFields::tournaments::kStartDate].text();
    tStartTime = tournament[webFields::tournaments::kStartTime].text();
    for (const Json& prizes : tournament[webFields::tournaments::kPrizes]) {
        for (const std::string& key : prizeKeysOf(tFormate)) allPrizeInfo.push_back(prizes[key].text());
    }
}

void GPE_Tournament_Obj::UpdateRowUI() {
    object().child("name").get<Text>().text = tTitle;
    object().child("start").get<Text>().text = tStartDate + " | " + tStartTime;
}

void GPE_Tournament_Obj::InfoButton() {
    const std::optional<std::string> prizes = prizeLines(allPrizeInfo);
    // On none, the description keeps the text it had.
    if (!prizes) return;
    gpscript->GPE_RoomDescription_Txt->text = "<color=lime>Torunament Title : " + escapeTags(tTitle) + "</color>\n\n" +
                                              escapeTags(tDescription) +
                                              "\n\nGrandPrix format : " + escapeTags(tFormate) + "\n\n" + *prizes;
}

void GPE_Tournament_Obj::EnterButton() { gpscript->checkRooms(tID); }

}  // namespace vx
