// A screen's wait for the web service. While its cover is shown it counts real seconds, and when no reply has hidden
// the cover within `kGiveUpSeconds` it hides the cover and gives up, so that a service that hangs never holds a screen.
#pragma once

#include <functional>
#include <optional>

#include "engine/scene/scene.h"

namespace vx {

class ServiceWait final : public Component {
public:
    static constexpr float kGiveUpSeconds = 10;
    static constexpr char kNoAnswer[] = "The game service did not answer within 10 seconds. Please try again later.";

    /// The loading cover that the reply hides.
    Ref<Object> cover;
    /// What the screen says and undoes on giving up. The cover is hidden by then.
    std::function<void()> onGiveUp;

    /// Shows the cover, and starts the count again. The number names this wait.
    int begin();
    /// Whether the reply to that wait still counts: it does not once the screen has given up on it, or waits anew.
    bool isCurrent(int wait) const { return wait == wait_; }

private:
    void onUpdate() override;

    std::optional<double> since_;
    int wait_ = 0;
};

/// The object's wait, which it gets on first use, over that cover, with a message by that function.
ServiceWait& serviceWaitOn(Object& owner, const Ref<Object>& cover, std::function<void()> onGiveUp);

}  // namespace vx
