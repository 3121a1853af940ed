#include "game/online/tournaments/gpe_timmer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/format.h"
#include "engine/ui/text.h"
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
    if (!hour || !minute) return;
    checkTime(*hour, *minute);
    every(kCheckInterval, kCheckInterval, [=, this] { checkTime(*hour, *minute); });
}

void GPE_Timmer::stop() {
    cancelDelayedCalls();
    timer = kSeconds;
    isTimerOver = check = false;
    TimmerText->text.clear();
}

void GPE_Timmer::checkTime(int hour, int minute) {
    const DateTime now = utcDateTime(calendarTime());
    if (std::pair(now.hour, now.minute) >= std::pair(hour, minute)) isTimerOver = true;
}

void GPE_Timmer::onFixedUpdate() {
    if (!isTimerOver) return;
    if (timer > 0) {
        timer = std::max(timer - deltaTime(), 0.f);
        return showTime();
    }
    TimmerText->text = hasEnoughPlayers() ? "Starting the Race" : "Not Enough Players";
    // Repeated, because the master may leave without having started the room.
    if (!std::exchange(check, true)) every(kEndDelay, kEndDelay, [this] { endWait(); });
}

void GPE_Timmer::showTime() const {
    const int whole = static_cast<int>(timer);
    TimmerText->text = fmt::format("{}m : {:02}s", whole / 60, whole % 60);
}

void GPE_Timmer::endWait() {
    if (hasEnoughPlayers()) return GPE_MultiplayerController::self()->BtnStartGame();
    stop();
    ParentScr->BtnLeaveRoom();
}

}  // namespace vx
