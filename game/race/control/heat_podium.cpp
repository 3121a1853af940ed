/*
 * Fills the screens that close a heat from the player's place and the cars that have finished. The
 * bots are ranked once, and that ranking feeds both the names on the podium and the table of
 * results, with the player slotted in at the given place. The lap statistics come from the figures
 * held by the service handler. The balance arrives by a separate call, which must follow `show`,
 * since filling the statistics blanks it.
 */
#include "game/race/control/heat_podium.h"

#include <algorithm>
#include <tuple>

#include "contract/levels.h"
#include "contract/prizes.h"
#include "engine/core/format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/menu/list_rows.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/race/bots/node.h"
#include "game/race/control/race_display.h"

namespace vx {
namespace {

constexpr int kLastHeat = levels::kGrandPrixHeats;

/// The bots from the first place down: those that have finished, in the order in which they did; then the others, by
/// how far they have come; and last those that ran dry, whom the player's place counts as behind.
std::vector<Ref<BotController>> botsByPlace(const std::vector<Ref<Object>>& reached) {
    std::vector<Ref<BotController>> bots;
    for (const Ref<BotController>& bot : AIController::self()->bots) {
        if (bot) bots.push_back(bot);
    }
    // Gives the index in the finishing order, or the list's size for a bot that is not in it. With
    // two cars finished, the second gets 1 and an unfinished bot gets 2, so the unfinished tie
    // here and are parted by lap and node.
    const auto finishedAt = [&reached](const BotController& bot) {
        const auto found = std::ranges::find(reached, Ref<Object>(bot.object()));
        return found == reached.end() ? reached.size() : static_cast<std::size_t>(found - reached.begin());
    };
    const auto progress = [&](const BotController& bot) {
        // A bot without a node gets -1 and so ranks behind one at node 0 of the same lap.
        const int node = bot.currentNode ? bot.currentNode->Number : -1;
        // Tuples compare from the left, and the smaller goes first. False sorts before true, which
        // puts the dry bots last. Laps and nodes are negated so that the further bot leads: lap 2,
        // node 5 gives (-2, -5), ahead of lap 2, node 3 with (-2, -3).
        return std::tuple(bot.botScript.fuel < 1, finishedAt(bot), -bot.MyCurrentLap, -node);
    };
    // Stable, so bots with equal keys keep the order of the controller's list.
    std::ranges::stable_sort(
        bots, [&](const Ref<BotController>& a, const Ref<BotController>& b) { return progress(*a) < progress(*b); });
    return bots;
}

}  // namespace

void HeatPodium::show(int pos, const std::vector<Ref<Object>>& reached) {
    const std::vector<Ref<BotController>> bots = botsByPlace(reached);
    auto bot = bots.begin();
    for (int place = 1; place <= static_cast<int>(L8_Player_Txt.size()); ++place) {
        const float prize = prizes::GrandPrixPrizeForLevel(app().DS_SUB_LVL, place);
        const bool mine = place == pos;
        L8_Player_Txt[place - 1]->text = (mine ? shownPlayerName() + "\n" : "Bot\n") + creditsText(prize);
        // The player's place uses up no bot. With the player second, the first bot takes place 1
        // and the second bot place 3.
        const bool named = !mine && bot != bots.end();
        if (placeNames[place - 1]) placeNames[place - 1]->text = named ? (*bot)->shownName() : "";
        if (named) ++bot;
        if (place == pos) UpdatePlayerStats(place, prize, bots);
    }
    onPodium_ = pos >= 1 && pos <= static_cast<int>(L8_Player_Txt.size());
    NextHeat_Btn_Active(pos);
    VictoryPodio_Popup->setActive(true);
}

void HeatPodium::showBalance(float balance) const {
    if (onPodium_) statsVCBalance->text = "Total Balance: " + creditsFigure(balance) + "VC";
}

void HeatPodium::hideUploadProgress() const { uploadProgress->setActive(false); }

void HeatPodium::BtnShowStats() const {
    StatsPanel->setActive(true);
    UpdateLapStats();
}

void HeatPodium::NextHeat_Btn_Active(int MyHeatPosition) const {
    const int heat = app().DS_SUB_LVL;
    Object& button = *nextHeatButton;
    if (heat == kLastHeat) button.setActive(false);
    // Heats outside this range leave the button as it was.
    if (heat >= levels::kFirstGrandPrixHeat && heat < kLastHeat) {
        button.get<Button>().interactable = MyHeatPosition <= levels::passingPlaceOf(heat);
    }
}

void HeatPodium::UpdatePlayerStats(int pos, float vcEarned, const std::vector<Ref<BotController>>& bots) const {
    auto bot = bots.begin();
    // One row more than there are bots, for the player, but no more than the table has: 3 bots and
    // 10 rows fill 4.
    const int places = std::min(static_cast<int>(bots.size()) + 1, static_cast<int>(resultRows.size()));
    for (int place = 1; place <= places; ++place) {
        // The second test keeps the iterator from being read past the last bot.
        const bool mine = place == pos || bot == bots.end();
        showRow(*resultRows[place - 1],
                {{"name", mine ? shownPlayerName() : (*bot++)->shownName()}, {"place", toText(place)}});
    }
    resultPlace->text = "#" + toText(pos);
    resultPrize->text = creditsText(vcEarned) + "\nEarned in this Race";
    guarded("Stats Error: ", [&] { UpdateMyStats(pos, vcEarned); });
}

void HeatPodium::UpdateMyStats(int pos, float vcEarned) const {
    statsPos->text = "#" + toText(pos);
    statsVCEarned->text = "This race: " + creditsText(vcEarned);
    statsVCBalance->text = "";
    UpdateLapStats();
}

void HeatPodium::UpdateLapStats() const {
    const GameStats& sent = app().Service_Handler->prevStats;
    statsCrashes->text = toText(sent.GetTotalCrashes());
    statsStratparts->text = toText(sent.GetTotalStratpartsUsed());
    auto row = statsLapRows.begin();
    for (const auto& [lap, figures] : sent.lapInfo) {
        // Laps beyond the last row are dropped.
        if (row == statsLapRows.end()) break;
        showRow(**row++, {{"lap", toText(lap)},
                          {"time", fixedText(sent.GetLaneTime(lap), 2)},
                          {"moves", toText(sent.GetMovesPerLap(lap))}});
    }
}

}  // namespace vx
