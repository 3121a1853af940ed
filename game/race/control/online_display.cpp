/*
 * Shows an online race's time-trial table, podium and end panel, drawing on what the room knows of
 * its players. The shared display writes the podium and asks the derived displays for the prize of
 * each place. At the end of an event race, one of them also reports the finish time and asks the
 * service for the player's coupon, repeating the question while the room has not yet seen the
 * finish. The replies come back through callbacks, which read the place and the count of asks kept
 * in members.
 */
#include "game/race/control/online_display.h"

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/scene/runtime.h"
#include "engine/store/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/menu/list_rows.h"
#include "game/online/online_session.h"
#include "game/online/race/race_keys.h"
#include "game/race/car/online_car.h"
#include "game/race/control/online_rewards.h"

namespace vx {
namespace {

namespace tour = webFields::tournaments;

constexpr std::array kCouponDiscounts{"50%", "33%", "25%"};
/// While the room has not seen the racer finish, the coupon is asked for again, at most this often in all.
constexpr int kMostCouponAsks = 10;
// In seconds between an answer and the next ask.
constexpr float kCouponAskInterval = 1;

RaceRoom& room() { return *RaceRoom::self(); }

std::string trialTimeText(float time) {
    // The largest float marks a trial that ran out of time, so it also sorts behind any real time.
    return time == kLargestFloat ? " (time over)" : fixedText(time, 2) + " seconds";
}

void publishTrialPlace(int place, const std::string& time) {
    app().PlayerTimeTrialPosition = place;
    room().SetPlayerParam(playerKeys::kTrialPlace, place);
    room().SetPlayerParam(playerKeys::kPosition, place);
    room().SetPlayerParam(playerKeys::kTrialTime, time);
}

std::string couponMessage(const Json& coupon, const std::string& discount) {
    // Values from the service and the player's name are escaped, so that tags in them appear as
    // text and do not break the message's own markup.
    const auto value = [&](const char* key) { return "<color=orange>" + escapeTags(coupon[key].text()) + "</color>"; };
    return "\n<color=lime>" + escapeTags(app().UserName) + "</color> you got " + discount +
           " Coupon Code\n\nPosition: " + value(tour::kPosition) +
           "\nTournament Title: " + value(tour::kTournamentName) + "\nRoom Name: " + value(tour::kRoomTitle) +
           "\nCoupon Code: " + value(tour::kCouponCode) +
           "\n\n<color=yellow><i><size=22>kindly check your email for further details*</size></i></color>";
}

}  // namespace

void OnlineDisplay::UpdateTimetrialResults() {
    // Late trial times must not rewrite the player's position once the race is running.
    if (OnlineCar::ins()->hasRaceBegun()) return;
    // Hides rows first, so that none is left over from a longer list.
    for (const Ref<Object>& row : trialRows) row->setActive(false);
    int place = 0;
    for (const int actor : room().timeTrialOrder()) {
        const std::string time = trialTimeText(room().timeTrialTimes.at(actor));
        ++place;
        // Comes before the check on rows: a player placed beyond the table must still publish a
        // place. For the same reason the loop goes on, and does not break off, when the rows run
        // out.
        if (actor == rooms().localActor()) publishTrialPlace(place, time);
        if (place > std::ssize(trialRows)) continue;
        showRow(*trialRows[place - 1],
                {{"place", toText(place)}, {"name", room().GetPlayerName(actor)}, {"time", time}});
    }
    // The master alone can start the race, and not before the last trial time is in.
    btnRace->setActive(rooms().isMaster() && room().hasAllTrialTimes());
}

void OnlineDisplay::ShowVictoryPodio() {
    const std::vector<int> winners = room().RaceWinners();
    // Stops at the shorter of the two lists, so places without a winner keep their text.
    for (std::size_t i = 0; i < winners.size() && i < txtPosName.size(); ++i) {
        txtPosName[i]->text = room().GetPlayerName(winners[i]);
        txtPosReward[i]->text = creditsText(prizeOf(static_cast<int>(i) + 1));
    }
    VictoryPodio_Popup->setActive(true);
}

bool OnlineDisplay::isWaiting() const { return TimetrailPanel->activeSelf() || resultsPanel->activeSelf(); }

void OnlineDisplay::EndGame_UI(const std::string& EndMassage) {
    // The room ends a race too, and the keys would drive on behind the panel.
    CarCore::ins()->setOver();
    // Once the race is over its results are the last word.
    if (resultsPanel->activeSelf() && resultsPanel->child("MainMenu_Btn").activeSelf()) return;
    RaceDisplay::EndGame_UI(EndMassage);
}

void OnlineDisplay::connectionLost(const std::string& words) {
    EndGame_UI(words);
    // When the final results are on show, `EndGame_UI` returns early and the end panel can stay
    // closed. The flag then stays unset, and `Main_Menu_Btn` leaves in the usual way.
    if (!End_Panel->activeSelf()) return;
    connectionLost_ = true;
    showEndReason(lostRoomServerNote(app().sceneMode()));
    // The label changes only where the way back leads to a list of rooms and not to the main menu
    // itself.
    if (endMainButton && roomListScene(runtime().sceneIndex()) != scenes::kMainMenu) {
        endMainButton->object().child("Label").get<Text>().text = "Back to the rooms";
    }
}

void OnlineDisplay::Main_Menu_Btn() {
    setTimeScale(1);
    if (connectionLost_) return returnToRoomList();
    leaveOnlinePlay(scenes::kMainMenu);
}

void OnlineDisplay::onWeatherChanged() {
    RaceCar& car = *RaceCar::ins();
    // Only ever shifts down: a car already below the limit keeps its gear.
    if (car.hasWrongTyres() && car.Gear_Multiplyer >= kTopGearOnWrongTyres) car.setGear(kTopGearOnWrongTyres);
}

void OnlineDisplay::onMotorRepaired() { room().SetPlayerParam(playerKeys::kMotor, 0); }

/// The odd boxes lie on the right of the pit lane.
std::string OnlineDisplay::pitExitMove() const { return room().myIndex % 2 == 1 ? "L1" : "R1"; }

float TR_GameController::prizeOf(int place) const { return TR_Rewards::self().GetReward(place); }

float Ryn_GameController::prizeOf(int place) const {
    return Ryn_Rewards::TournamentPrizeForLevel(webLevel(app().sceneMode()), app().DS_SUB_LVL, place);
}

void Ryn_GameController::ShowVictoryPodio() {
    // Modes with event stages save before the podium appears; the others skip this.
    if (rulesOf(app().sceneMode()).eventStages) app().Save();
    OnlineDisplay::ShowVictoryPodio();
}

// The order matters: the finish time is set before `showRaceCompleteTime` puts it on screen, and
// the place and the count before `askForCoupon` uses them. The save comes last and so takes in the
// new stage number.
void Ryn_GameController::GPE_Race_Complete() {
    comunication& info = app();
    preferences().setInt("gpe_tID", info.GPE_TournamentID);
    ++info.GPE_SUB_LVL;
    info.Win_Date_Time = dateTimeText(calendarTime());
    showRaceCompleteTime();

    const int place = room().MyPositionInRace;
    // First place gives "50%", second "33%" and third "25%". A lower place leaves the text as it
    // was, but the service is still asked.
    if (place >= 1 && place <= std::ssize(kCouponDiscounts)) gpe_postionText = kCouponDiscounts[place - 1];
    logInfo(toText(place) + " <color=lime>GPE Race Complete Time: </color>" + info.Win_Date_Time);
    couponPlace_ = place;
    couponAsks_ = 0;
    askForCoupon();
    logInfo("GPE End of Race: " + toText(info.GPE_SUB_LVL));
    info.Save();
}

void Ryn_GameController::askForCoupon() {
    ++couponAsks_;
    service().GPE_CouponWinner_Call(couponPlace_, app().GPE_TournamentID, app().GPE_RoomID,
                                    {this, &Ryn_GameController::GPE_couponWinner_Success},
                                    {this, &Ryn_GameController::GPE_couponWinner_fail});
}

void Ryn_GameController::showRaceCompleteTime() {
    raceCompleteText->text = "Race Complete Time (UTC)\n" + app().Win_Date_Time +
                             "\nYou have 3 minutes to get Join Next Round\nUse your Email as Code & Get Ready !!!";
    raceCompleteText->object().setActive(true);
    // A time that the service has kept needs no word; one that it has not is told, as the next stage relies on it.
    const auto notKept = [this](const std::string&) {
        raceCompleteText->text += "\nYour finish time could not be recorded.";
    };
    // An answer can arrive and still report failure, so its status is checked too, and both cases
    // end in the same note.
    const auto answered = [notKept](const std::string& reply) {
        if (Json::parse(reply)[webFields::kStatus] != webFields::kSucceeded) notKept(reply);
    };
    service().GPE_Race_Complete_Call({this, answered}, {this, notKept});
}

void Ryn_GameController::GPE_couponWinner_Success(const std::string& response) {
    const Json reply = Json::parse(response);
    // The reply holds the code, which must stay out of the log.
    logInfo("GPE_couponWinner_Success: " + reply[webFields::kStatus].text());
    // The finish may reach the room after the question reaches the service.
    if (reply[webFields::kMessage] == webFields::tournaments::kPlaceNotYetSeen && couponAsks_ < kMostCouponAsks) {
        after(kCouponAskInterval, [this] { askForCoupon(); });
        return;
    }
    // A success without data has no coupon to show, and reading its last entry would fail.
    if (reply[webFields::kStatus] != webFields::kSucceeded || reply[webFields::tournaments::kData].size() == 0) return;
    // Several entries may come back; the last one is shown.
    messageText->text = couponMessage(reply[webFields::tournaments::kData].values().back(), gpe_postionText);
    messagePanel->setActive(true);
}

// A failed call is only logged: unlike the reply about an unseen place, it is not asked again.
void Ryn_GameController::GPE_couponWinner_fail(const std::string& response) {
    logInfo("GPE_couponWinner_fail: " + response);
}

}  // namespace vx
