// The clock of a tournament room. It waits for the room's start time, counts two minutes down, and then has the room
// started, or leaves it for want of racers. Each client counts from its own entry, so the master's clock ends first.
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

    /// The start time has been reached.
    bool isTimerOver = false;
    /// The end action has been scheduled.
    bool check = false;
};

}  // namespace vx
