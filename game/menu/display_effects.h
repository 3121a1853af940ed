// Small components that only change how their object looks.
#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace vx {

class Text;

/// Once a second, writes the rate of the last drawn frame into its object's text.
class FPScount : public Component {
private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void Check_FPS();

    Ref<Text> UI;
    /// Seconds since the rate was last shown.
    float T = 0;
};

/// Spins about the vertical axis.
class Rotate : public Component {
private:
    void onStart() override { angle = object().angles(); }
    void onUpdate() override;

    Vec3 angle = kZero;
};

/// Turns about its own up axis.
class AD_CAR_Rotate : public Component {
public:
    /// Degrees a second.
    float speed = 20;

private:
    void onUpdate() override { object().rotate({0, speed * deltaTime(), 0}); }
};

/// Moves its object's texture sideways.
class scrolling : public Component {
public:
    float scrollSpeed = 0.5f;

private:
    void onLateUpdate() override;
};

/// Takes advert pictures of a car from six sides, one for each release of the right arrow key.
class Ad_ScreenShot : public Component {
public:
    std::string Car_Name;
    Ref<Object> Car;
    int Case_No = 0;
    float CarAngle = 0;

private:
    void onUpdate() override;
};

}  // namespace vx
