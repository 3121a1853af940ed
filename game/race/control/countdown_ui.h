// The start countdown. While it runs, the car's `IsCrashed` makes it refuse every press. The lights on its object
// call `Counter_Expire` when they have run out.
#pragma once

#include "engine/scene/scene.h"

namespace vx {

class Countdown_UI final : public Component {
public:
    static Ref<Countdown_UI> ins() { return instanceOf<Countdown_UI>(); }

    /// Counts down, unless the car is in its time trial. The online set-ups call it again once the grid is formed.
    void holdUnlessTimeTrial();
    void Counter_Expire();

private:
    void onStart() override;
    void hold(bool held);
};

}  // namespace vx
