#pragma once

#include "engine/scene/scene.h"

namespace vx {

class AudioSource;
class CarCore;

/// The motor's note: it climbs with the gear while the car glides, clicks at a gear change, and is silent while the
/// race stands still.
class EngineSound final : public Component {
public:
    explicit EngineSound(Ref<CarCore> car) : car_(std::move(car)) {}

private:
    void onCreate() override;
    void onUpdate() override;

    Ref<CarCore> car_;
    Ref<AudioSource> motor_, gearBox_;
    int gear_ = 1;
};

}  // namespace vx
