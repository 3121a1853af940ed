// The clock of a tournament room. It waits for the room's start time, counts two minutes down, and then has the room
// started, or leaves it for want of racers. The master's count is the room's: the master tells what is left of it when
// its count begins, whenever somebody enters and every few seconds, and every other window takes that, so all show the
// same clock. A window counts in the game's own time, which stands still while the window stalls (as it does while it
// lays out a room that it has just entered), so the repeated word also puts right what a stall cost.
#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace vx {

class RoomScreen;
class Text;

class GPE_Timmer final : public Component {
public:
    static constexpr float kSeconds = 120;
    static constexpr int kLeastPlayers = 3;
    static constexpr float kTellInterval = 2;

    Ref<RoomScreen> ParentScr;
    Ref<Text> TimmerText;
    /// What is left of the countdown, in seconds.
    float timer = kSeconds;

    /// `roomTime` is "HH:MM" in UTC, of whatever day. Any other text leaves the clock idle.
    void Init(const std::string& roomTime);
    void stop();

private:
    void onFixedUpdate() override;
    void checkTime(int hour, int minute);
    void showTime() const;
    void endWait();
    /// The master's part: tells the room what is left, when the count begins, when the room's members change and
    /// every `kTellInterval` seconds.
    void tellRoom();
    /// Every other window's part: takes what the master last told.
    void takeRoomsClock();

    /// The start time has been reached.
    bool isTimerOver = false;
    /// The end action has been scheduled.
    bool check = false;
    /// The last value told or taken, and the number of members when the master last told it; -1 for none.
    float told_ = -1;
    int toldFor_ = -1;
};

}  // namespace vx
