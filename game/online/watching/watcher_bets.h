// The spectator's table of time-trial times, and the one bet that can be placed from it. Bets are offered in a locked
// room with two racers or more, from the first time until a minute into the race or its first finish. The table only
// shows a payout: the web service fixes it, and pays it.
#pragma once

#include <string>
#include <vector>

#include "contract/room_state.h"
#include "engine/scene/scene.h"

namespace vx {

class Image;
class Text;

/// "-" for `kNoPlace`.
std::string placeText(int place);

class SpectatorBets final : public Component {
public:
    static constexpr float kBettingSeconds = 60;

    // Set by the scene.

    /// The dialog, with the button that shows and hides it.
    Ref<Object> timeTrialPanel;
    Ref<Object> timeTrialDialog;
    /// On it: the countdown, an image that empties, and the seconds on it.
    Ref<Object> countdownClock;
    Ref<Text> countdownSeconds;
    Ref<Object> ttRowsContainer;
    /// Its parts: "place", "name", "time", the button "Bet" with its "Label", and "payout".
    Prefab ttRow;

    /// Betting is over for this spectator: a bet was accepted, the time has run out, or a racer has finished.
    bool betPlaced = false;
    /// The user id of the racer who was bet on; -1 for none.
    int betPlacedPlayerID = -1;

    static bool isOffered();
    /// The room has a password, or a tournament's ticket codes: where bets are taken.
    static bool isLocked();
    /// A bet was accepted from this spectator.
    bool hasBet() const { return betPlacedPlayerID >= 0; }
    /// False for someone who came after the start, and so cannot know how much of the minute is left.
    bool isOpen() const;
    /// The last bet failed, and its stake was given back.
    bool wasRefused() const { return wasRefused_; }

    Routine UpdateTimeTrialResults();
    /// Draws the times that were set before this spectator came.
    void catchUp();
    /// `hasSeenTrial` is false for someone who came when all the times were in, and has had no offer yet.
    void onRaceStarted(bool hasSeenTrial);
    /// At the first finish, however early: the service takes no bet on a race that has a finisher.
    void close();
    void PlaceBetOnPlayer(int betPlayerID, int ttPos);

private:
    void onUpdate() override;
    Object& countdown() const;
    void showSecondsLeft(float left);
    void drawRows();
    void addRow(const RoomPlayer& racer, const std::vector<RoomPlayer>& field);
    void offerBet(Object& button, const RoomPlayer& racer);
    void onBetAccepted(int betPlayerID);
    void onBetFailed(const std::string& error);

    float secondsLeft_ = kBettingSeconds;
    bool isCountingDown_ = false;
    bool isPending_ = false;
    bool wasRefused_ = false;
};

}  // namespace vx
