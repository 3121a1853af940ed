// The camera trails the car and the window may have any shape, yet the cockpit must keep its place in the picture.
// These components carry it along with the camera. Add them after the car, whose step moves the camera.
#pragma once

#include "engine/scene/scene.h"

namespace vx {

class Camera;
class CarCore;

/// A turn leaves the car a few degrees short of its heading. The view points make that up, so that the cells ahead
/// line up with the middle of the picture.
class LatticeAligned final : public Component {
public:
    explicit LatticeAligned(Ref<CarCore> car) : car_(std::move(car)) {}

private:
    void onUpdate() override;

    Ref<CarCore> car_;
};

/// Keeps the view wide enough to show the fifth cell of a turn on either side, and tall enough for the first.
class WideLens final : public Component {
private:
    void onStart() override { onLateUpdate(); }
    void onLateUpdate() override;
};

/// Holds its object at the lower edge of the picture, scaled to the units of the dashboard.
class ScreenMount final : public Component {
public:
    explicit ScreenMount(Ref<Camera> camera) : camera_(std::move(camera)) {}

private:
    void onStart() override { onLateUpdate(); }
    void onLateUpdate() override;

    Ref<Camera> camera_;
};

/// Holds the car's nose before the camera. It swings with the seat, ahead of the camera into a turn.
class NoseMount final : public Component {
public:
    NoseMount(Ref<Camera> camera, Ref<Object> seat) : camera_(std::move(camera)), seat_(std::move(seat)) {}

private:
    void onStart() override { onLateUpdate(); }
    void onLateUpdate() override;

    Ref<Camera> camera_;
    Ref<Object> seat_;
};

}  // namespace vx
