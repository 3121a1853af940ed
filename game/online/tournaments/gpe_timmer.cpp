/*
 * Runs the wait before a tournament room's race. Init compares the start time with the present
 * every two seconds, and once it is reached each fixed update lowers `timer`. The master publishes
 * its figure as a room property and the other windows take it over. At zero, endWait starts the
 * race or leaves the room, depending on the racers admitted.
 */
#include "game/online/tournaments/gpe_timmer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/format.h"
#include "engine/net/room_client.h"
#include "engine/ui/text.h"
#include "game/online/room_keys.h"
#include "game/online/rooms/room_screen.h"
#include "game/online/tournaments/gpe_multiplayer_controller.h"

namespace vx {
namespace {

constexpr float kCheckInterval = 2;
constexpr float kEndDelay = 2;

bool hasEnoughPlayers() { return GPE_MultiplayerController::self()->admittedRacers() >= GPE_Timmer::kLeastPlayers; }

}  // namespace

void GPE_Timmer::Init(const std::string& roomTime) {
    stop();
    const std::vector<std::string> parts = split(roomTime, ':');
    const std::optional<int> hour = parseInt(parts[0]);
    const std::optional<int> minute = parts.size() > 1 ? parseInt(parts[1]) : std::nullopt;
    // A time that cannot be read as hour and minute leaves the clock stopped and its text empty.
    if (!hour || !minute) return;
    checkTime(*hour, *minute);
    every(kCheckInterval, kCheckInterval, [=, this] { checkTime(*hour, *minute); });
}

void GPE_Timmer::stop() {
    // Drops the repeated time check as well as a pending endWait.
    cancelDelayedCalls();
    timer = kSeconds;
    isTimerOver = check = false;
    told_ = -1;
    toldFor_ = -1;
    TimmerText->text.clear();
}

void GPE_Timmer::checkTime(int hour, int minute) {
    const DateTime now = utcDateTime(calendarTime());
    // Pairs compare by hour first and then by minute, so 18:05 is past 17:50. Despite its name,
    // isTimerOver starts the countdown.
    if (std::pair(now.hour, now.minute) >= std::pair(hour, minute)) isTimerOver = true;
}

void GPE_Timmer::onFixedUpdate() {
    if (rooms().inRoom() && !rooms().isMaster()) takeRoomsClock();
    if (!isTimerOver) return;
    if (timer > 0) {
        timer = std::max(timer - deltaTime(), 0.f);
        if (rooms().isMaster()) tellRoom();
        return showTime();
    }
    TimmerText->text = hasEnoughPlayers() ? "Starting the Race" : "Not Enough Players";
    // Repeated, because the master may leave without having started the room.
    if (!std::exchange(check, true)) every(kEndDelay, kEndDelay, [this] { endWait(); });
}

void GPE_Timmer::showTime() const {
    // Whole seconds, rounded down: 125.7 shows as "2m : 05s".
    const int whole = static_cast<int>(timer);
    TimmerText->text = fmt::format("{}m : {:02}s", whole / 60, whole % 60);
}

void GPE_Timmer::tellRoom() {
    const int members = rooms().room().playerCount();
    // A change in membership is told at once, so that a newcomer need not wait for the interval.
    // The -1 set by stop makes the first call publish.
    if (members == toldFor_ && told_ - timer < kTellInterval) return;
    toldFor_ = members;
    told_ = timer;
    rooms().setRoomProperty(roomKeys::kClockLeft, timer);
}

void GPE_Timmer::takeRoomsClock() {
    // Once this window's count has ended, its end action stands.
    if (check) return;
    const float left = rooms().room().properties.getFloat(roomKeys::kClockLeft, -1);
    // A peer's figure: only one within the count is taken.
    if (!(left >= 0 && left <= kSeconds) || left == told_) return;
    // Remembered so that the same figure is not taken again at the next step, which would keep
    // setting the countdown back.
    told_ = left;
    timer = left;
    isTimerOver = true;
}

void GPE_Timmer::endWait() {
    if (hasEnoughPlayers()) return GPE_MultiplayerController::self()->BtnStartGame();
    // Stopped before leaving, so that endWait does not repeat.
    stop();
    ParentScr->BtnLeaveRoom();
}

}  // namespace vx
