/*
 * Times a loading cover: `begin` starts the count, and each update either drops it because the
 * cover was hidden or, at the limit, hides the cover and calls `onGiveUp`.
 */
#include "game/app/service_wait.h"

#include "engine/core/log.h"

namespace vx {

int ServiceWait::begin() {
    cover->setActive(true);
    since_ = realTime();
    return ++wait_;
}

void ServiceWait::onUpdate() {
    if (!since_) return;
    if (!cover || !cover->activeSelf()) {
        // The number stays as it is, so `isCurrent` still holds for the reply that hid the cover.
        since_.reset();
        return;
    }
    if (realTime() - *since_ < kGiveUpSeconds) return;
    // The count is cleared and the number raised before `onGiveUp` runs, so that function may call
    // `begin` again. If wait 3 times out, `wait_` becomes 4 and a late reply to 3 no longer
    // counts.
    since_.reset();
    ++wait_;
    logWarning("The web service did not answer in time");
    cover->setActive(false);
    if (onGiveUp) onGiveUp();
}

ServiceWait& serviceWaitOn(Object& owner, const Ref<Object>& cover, std::function<void()> onGiveUp) {
    // An existing wait keeps its first cover and function; those passed here are then ignored.
    if (const Ref<ServiceWait> wait = owner.find<ServiceWait>()) return *wait;
    ServiceWait& wait = owner.add<ServiceWait>();
    wait.cover = cover;
    wait.onGiveUp = std::move(onGiveUp);
    return wait;
}

}  // namespace vx
