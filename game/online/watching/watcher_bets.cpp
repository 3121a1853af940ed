/*
 * Draws the table of trial times and takes one bet from it. Each redraw builds the rows anew and
 * asks isOpen whether their buttons take a bet, so a change of that state must be followed by
 * drawRows to be seen. A click takes the stake at once, and the service's reply either settles the
 * bet or gives the stake back. betPlaced ends the betting for whatever reason, while
 * betPlacedPlayerID tells whether there is a bet.
 */
#include "game/online/watching/watcher_bets.h"

#include <algorithm>
#include <utility>

#include "contract/prices.h"
#include "contract/prizes.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/render/caption.h"
#include "engine/services/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/menu/list_rows.h"
#include "game/online/car_colors.h"
#include "game/online/race/race_keys.h"
#include "game/online/watching/l9_watcher_rpcs.h"

namespace vx {
namespace {

// The amount is plain text and does not follow prices::kBet.
constexpr char kBetNote[] = "Spectator pay 100000 VC to choose a winner";

/// A racer's own word: a place that no racer in the room can have is none.
int trialPlaceOf(const RoomPlayer& racer) {
    const int place = racer.properties.getInt(playerKeys::kTrialPlace, kNoPlace);
    // With three racers, places 1 to 3 stand, while 0 or 4 becomes kNoPlace.
    return place >= 1 && place <= std::ssize(racers()) ? place : kNoPlace;
}

bool hasTrialTime(const RoomPlayer& racer) { return !racer.properties.getText(playerKeys::kTrialTime).empty(); }

prizes::WinRecord recordOf(const RoomPlayer& racer) {
    return {racer.properties.getInt(playerKeys::kTotalGames), racer.properties.getInt(playerKeys::kGamesWon)};
}

float payoutOn(const RoomPlayer& racer, const std::vector<RoomPlayer>& field) {
    std::vector<prizes::WinRecord> records;
    for (const RoomPlayer& each : field) records.push_back(recordOf(each));
    return prizes::betPayout(recordOf(racer), trialPlaceOf(racer), records);
}

// White on a face with at least two channels below 0.6, otherwise black. Blue (0, 0, 1) has two
// dark channels and gets white, yellow (1, 1, 0) has one and gets black.
Color inkOn(Color face) {
    constexpr float kDark = 0.6f;
    const int darkChannels = (face.r < kDark) + (face.g < kDark) + (face.b < kDark);
    return darkChannels >= 2 ? kWhite : kBlack;
}

void changeBalance(float amount) {
    app().VorlixCredits += amount;
    app().Save();
}

}  // namespace

std::string placeText(int place) { return place < 1 || place == kNoPlace ? "-" : toText(place); }

bool SpectatorBets::isLocked() { return !rooms().room().properties.getText(roomKeys::kLock).empty(); }

bool SpectatorBets::isOffered() { return isLocked() && L9_SpectatorRPCs::DriversInRace() >= 2; }

// Open for the whole trial, and then for as long as the countdown that onRaceStarted begins has
// not run out.
bool SpectatorBets::isOpen() const { return !betPlaced && (onlineSession().isTimeTrial || isCountingDown_); }

Object& SpectatorBets::countdown() const { return *countdownClock; }

Routine SpectatorBets::UpdateTimeTrialResults() {
    // The racers publish their places a moment after the message.
    co_await seconds(1);
    timeTrialPanel->setActive(true);
    drawRows();
    timeTrialDialog->setActive(true);
}

void SpectatorBets::catchUp() {
    // Until somebody has a time, the panel is left as it is.
    if (std::ranges::none_of(racers(), hasTrialTime)) return;
    timeTrialPanel->setActive(true);
    drawRows();
    if (onlineSession().isTimeTrial) timeTrialDialog->setActive(true);
}

void SpectatorBets::drawRows() {
    clearRows(*ttRowsContainer);
    std::vector<RoomPlayer> field = racers();
    // The sort is stable, so racers with the same key, such as several without a place, keep their
    // order. The field includes those without a time, because the payout is reckoned over
    // everyone.
    std::ranges::stable_sort(field, {}, trialPlaceOf);
    for (const RoomPlayer& racer : field) {
        if (hasTrialTime(racer)) addRow(racer, field);
    }
    countdown().setActive(isOffered() && isOpen());
}

void SpectatorBets::addRow(const RoomPlayer& racer, const std::vector<RoomPlayer>& field) {
    Object& row = instantiate(ttRow, ttRowsContainer);
    row.child("place").get<Text>().text = placeText(trialPlaceOf(racer));
    row.child("name").get<Text>().text = racer.nickName;
    row.child("time").get<Text>().text =
        shownLine(racer.properties.getText(playerKeys::kTrialTime), kMostResultCharacters);
    if (isOffered()) {
        offerBet(row.child("Bet"), racer);
        row.child("payout").get<Text>().text = creditsText(payoutOn(racer, field));
    } else {
        // A button that takes no bet would say that this room does.
        row.child("Bet").setActive(false);
        row.child("payout").setActive(false);
    }
}

// An open bet gives a live button. Once betting is closed, the racer who was bet on keeps a button
// that only marks the choice, and the others lose theirs.
void SpectatorBets::offerBet(Object& button, const RoomPlayer& racer) {
    const Color color = ColorAt(colorNumberOf(racer));
    const int id = racer.properties.getInt(kUserIdKey);
    Text& label = button.child("Label").get<Text>();
    button.get<Image>().color = color;
    label.color = inkOn(color);
    if (isOpen()) {
        // The place is the one known when the row was drawn, and a later change reaches the bet
        // only through a redraw.
        button.get<Button>().onClick.add([this, id, place = trialPlaceOf(racer)] { PlaceBetOnPlayer(id, place); });
    } else if (id == betPlacedPlayerID) {
        button.get<UiRect>().ignoresPointer = true;
        label.text = "Selected";
    } else {
        button.setActive(false);
    }
}

void SpectatorBets::onRaceStarted(bool hasSeenTrial) {
    isCountingDown_ = true;
    if (betPlaced) {
        timeTrialDialog->setActive(false);
    } else if (!hasSeenTrial) {
        // Someone who came after the trial messages has not been shown the table by them, so it is
        // drawn and opened now, with the bets already open.
        start(UpdateTimeTrialResults());
    }
}

void SpectatorBets::onUpdate() {
    // The clock stands still until the track is built, so loading takes nothing from the minute.
    // An accepted bet stops it as well.
    if (!object().get<L9_SpectatorRPCs>().isRead || !isCountingDown_ || betPlaced) return;
    showSecondsLeft(std::max(secondsLeft_ - deltaTime(), 0.f));
    if (secondsLeft_ <= 0) close();
}

void SpectatorBets::close() {
    // Only the first call acts. After an accepted bet this changes nothing, and a dialog that the
    // spectator has opened stays open.
    if (std::exchange(betPlaced, true)) return;
    // Comes after betPlaced is set, so that the rows lose their live buttons and the countdown is
    // hidden.
    drawRows();
    timeTrialDialog->setActive(false);
}

void SpectatorBets::showSecondsLeft(float left) {
    secondsLeft_ = left;
    // With 45 of the 60 seconds left, the image is filled to 0.75 and the text reads 45.
    countdown().get<Image>().fill.amount = left / kBettingSeconds;
    countdownSeconds->text = toText(roundToInt(left));
}

void SpectatorBets::PlaceBetOnPlayer(int betPlayerID, int ttPos) {
    // A second click is ignored until the reply to the first is in, so the stake is not taken
    // twice.
    if (isPending_ || !isOpen()) return;
    if (app().VorlixCredits < prices::kBet) {
        return logInfo("<color=red> spectator has not enough VC to choose a winner </color>");
    }
    isPending_ = true;
    wasRefused_ = false;
    // Taken before the request goes out. onBetFailed must give back the same amount.
    changeBalance(-prices::kBet);
    app().gameStats.AddInfo(1, webFields::statistics::kBetting, kBetNote);
    recordAnalyticsEvent("_choose_winner", JsonObject()
                                               .add("Spectator ID", app().UserID)
                                               .add("Bet Player ID", betPlayerID)
                                               .add("Bet Player Position", ttPos)
                                               .add("choose winner", kBetNote));
    const auto onReply = [this, betPlayerID](const std::string& reply) {
        // A reply can arrive and still carry the failed status. It ends in the same place as a
        // request that fails, so the stake comes back either way.
        Json::parse(reply)[webFields::kStatus] == webFields::kFailed ? onBetFailed(reply) : onBetAccepted(betPlayerID);
    };
    service().BetOnPlayer(roomGameId(), betPlayerID, ttPos, {this, onReply}, {this, &SpectatorBets::onBetFailed});
}

// The reply may come after the time has run out. The bet still counts, and the redraw marks its
// racer.
void SpectatorBets::onBetAccepted(int betPlayerID) {
    isPending_ = false;
    betPlaced = true;
    betPlacedPlayerID = betPlayerID;
    drawRows();
    // During the trial the table stays open and shows the choice. In the race it makes way for the
    // view.
    if (!onlineSession().isTimeTrial) timeTrialDialog->setActive(false);
}

// betPlaced is left alone, so the spectator can try again while the betting is open.
void SpectatorBets::onBetFailed(const std::string& error) {
    logWarning(error);
    isPending_ = false;
    wasRefused_ = true;
    changeBalance(prices::kBet);
}

}  // namespace vx
