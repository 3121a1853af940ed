// Glides one car of a replay from each recorded position to the next.
#pragma once

#include "engine/scene/scene.h"

namespace vx {

class MovementController final : public Component {
public:
    Vec3 gotoPos = kZero;
    Quat gotoRot = kNoRotation;

    /// The car jumps to `fromPos`, wherever its last glide has got to.
    void MoveFromTo(Vec3 fromPos, Vec3 toPos);

private:
    void onCreate() override;
    void onUpdate() override;
};

}  // namespace vx
