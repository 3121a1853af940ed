#pragma once

#include "engine/scene/component.h"

namespace vx {

/// Starts the push service if the player wants notifications. Nothing stops it again in this run.
class PushNotification : public Component {
    void onStart() override;
};

}  // namespace vx
