// The tips of a player's first days, the links to web pages, and the advert image.
#include <fmt/format.h>

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/net/http_client.h"
#include "engine/services/device.h"
#include "engine/ui/text.h"
#include "game/app/build_settings.h"
#include "game/app/services_handler.h"
#include "game/menu/main_menu_controller.h"

namespace vx {
namespace {

constexpr int kDaysWithTips = 11;
constexpr float kFirstTipDelay = 10;
constexpr float kTipInterval = 40;
constexpr int kTipCount = 5;
constexpr char kGrandPrixList[] = "GPE";

std::string grandPrixLine(const Json& event) {
    constexpr const char* kStages[] = {"Qualification", "Semi-Final", "Final"};
    const int stage = event[webFields::events::kLevel].asInt();
    // Stages count from 1 and the array from 0, so level 2 gives "Semi-Final". A level outside 1
    // to 3, such as 0, leaves the name empty and the line begins with the separator.
    std::string line = stage >= 1 && stage <= std::ssize(kStages) ? kStages[stage - 1] : "";
    using namespace webFields::events;
    line += " | " + event[kTitle].text();
    // The prizes are figures of credits, which are written as the rest of the game writes them.
    for (const auto& [key, place] : {std::pair{kFirstPrize, "1st"}, {kSecondPrize, "2nd"}, {kThirdPrize, "3rd"}}) {
        const std::string prize = event[key].text();
        const std::optional<float> figure = parseFloat(prize);
        // A place without a prize is left out altogether, and a prize that is no number is written
        // as it came. With only a first prize, the line has a "1st" part and neither "2nd" nor
        // "3rd".
        if (!prize.empty()) line += fmt::format(" | {} {}", place, figure ? creditsText(*figure) : prize);
    }
    const std::string end = event[kEndDate].text();
    return end.empty() ? line : line + " | ends " + end;
}

// Start date, start time and title are parted by tabs; the location follows the title only if
// there is one, so no separator is left dangling.
std::string eventLine(const Json& event) {
    const std::string location = event[webFields::events::kLocation].text();
    return fmt::format("{}\t{}\t{}{}", event[webFields::events::kStartDate].text(),
                       event[webFields::events::kStartTime].text(), event[webFields::events::kTitle].text(),
                       location.empty() ? "" : " | " + location);
}

void showAll(std::initializer_list<Ref<Object>> objects, bool shown = true) {
    for (const Ref<Object>& object : objects) object->setActive(shown);
}

}  // namespace

void MainMenu_Controller::CheckDaysForTips() {
    const DateTime today = localDateTime(calendarTime());
    // A sign-up year of 0 means that no first day has been noted yet, so today becomes that day.
    // It is saved at once, or the count would begin again at the next start.
    if (app().SignUp_Year == 0) {
        app().SignUp_Year = today.year;
        app().SignUp_DayOfYear = today.dayOfYear;
        app().AreTipsActive = true;
        app().Save();
    }
    // The year's difference is turned into days so that the count carries over New Year: from day
    // 360 of one year to day 5 of the next it is 365 + 5 - 360 = 10, which is still below the
    // limit of 11.
    const int days = (today.year - app().SignUp_Year) * 365 + today.dayOfYear - app().SignUp_DayOfYear;
    app().AreTipsActive = days < kDaysWithTips;
    every(kFirstTipDelay, kTipInterval, [this] { tips(); });
}

void MainMenu_Controller::tips() { Tip_Sequence(rng().range(1, kTipCount + 1)); }

void MainMenu_Controller::Tip_Sequence(int TipNo) {
    // Hides the tip of the previous turn first, since the branches below only show objects and two
    // tips would otherwise overlap.
    showAll({Tips_1, Tips_2, Tips_3, Tips_4, Tips_1_GPE}, false);
    if (TipNo == 1) {
        // This tip cannot show a grand prix's list.
        Tip_1_ServiceCall(app().Heat_Name == kGrandPrixList ? "" : app().Heat_Name);
        showAll({Red_1, Red_2, Tips_1});
    }
    if (TipNo == 2) showAll({Tips_2, Red_3});
    if (TipNo == 3) showAll({Tips_3, Red_4});
    if (TipNo == 4 || TipNo == 6) showAll({Tips_4, Red_5});
    if (TipNo == 5) {
        Tip_1_ServiceCall(kGrandPrixList);
        showAll({Red_7, Tips_1_GPE});
    }
    Tips_Main_Panel->setActive(true);
    app().DeactiveTipsForToday = true;
}

void MainMenu_Controller::Tip_1_ServiceCall(const std::string& heatName) {
    // The heat's name travels with the handler, because the reply alone does not tell which of the
    // two tips asked for it and Heat_Name may have changed by then.
    service().UpcomingEvents(heatName,
                             {this, [this, heatName](const std::string& reply) { FetchEvents(reply, heatName); }});
}

void MainMenu_Controller::FetchEvents(const std::string& jsonString, const std::string& heatName) {
    const bool grandPrix = heatName == kGrandPrixList;
    Text& tip = *(grandPrix ? grandPrixTip : eventsTip);
    std::string& original = grandPrix ? grandPrixTipText_ : eventsTipText_;
    // The text that the scene gave the tip is kept on the first reply and put back on later ones.
    // Without it, a tip shown three times would hold the list three times over. The two tips keep
    // their texts apart.
    if (original.empty()) original = tip.text;
    tip.text = original;
    for (const Json& event : Json::parse(jsonString)) {
        // The line is escaped after it is put together, which works because neither line function
        // adds tags of its own.
        tip.text += escapeTags(grandPrix ? grandPrixLine(event) : eventLine(event)) + "\n\n";
    }
}

void MainMenu_Controller::Vorlix_News_Btn() { openLink(buildSettings().newsUrl()); }

void MainMenu_Controller::PrivacyPolicy_Btn(bool IsAgreement) {
    openLink(IsAgreement ? buildSettings().agreementUrl() : buildSettings().privacyUrl());
}

Routine MainMenu_Controller::AdNet_Ad(int Ad_No) {
    const auto call = http().send(getRequest(buildSettings().shopAdvertUrl(Ad_No)));
    // The routine rests here until the request is over, so the call's error and body may be read
    // only below this line.
    co_await finished(call);
    if (call->failed()) {
        logWarning("There was error:" + call->error);
    } else {
        // Replaced only after a request that succeeded; a failed one leaves the earlier image in
        // place.
        app().AdNet_Ad = Texture::fromBytes(call->response.body);
    }
}

}  // namespace vx
