// Sun, sky and air. A scene is drawn in its first live environment, and without one in these defaults: a bright day.
#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace vx {

struct Atmosphere {
    /// Towards the sun; of any length.
    Vec3 toSun{-0.45f, 0.75f, -0.48f};
    /// A surface shows its colour times the sum of sunlight and ambient light: about 1 on level ground.
    Color sunlight{0.58f, 0.54f, 0.46f};
    /// Ambient light on surfaces that face up and down.
    Color skyLight{0.58f, 0.61f, 0.68f};
    Color groundLight{0.40f, 0.41f, 0.38f};

    Color zenith = Color::hex(0x2F80DC);
    Color horizon = Color::hex(0xD3E8F8);
    /// 0 is a clear sky and 1 an overcast one.
    float clouds = 0.4f;
    Color cloudColor = kWhite;
    /// The far hills; an alpha of 0 leaves them out.
    Color hills = Color::hex(0x7FAEB8);

    /// Haze also fills the view below the horizon.
    Color haze = Color::hex(0xBBD9D2);
    /// Distances from the camera at which haze begins and is at its thickest. Orthographic views have none.
    float hazeStart = 25;
    float hazeEnd = 260;

    /// How far in front of a perspective camera shadows reach; 0 for none. Shorter is sharper.
    float shadowRange = 40;

    bool operator==(const Atmosphere&) const = default;
};

class Environment final : public Component, public Atmosphere {
public:
    Environment() = default;
    explicit Environment(const Atmosphere& atmosphere) : Atmosphere(atmosphere) {}
};

}  // namespace vx
