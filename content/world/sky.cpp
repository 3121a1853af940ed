/*
 * Gives an object its environment and, if a weather callback is supplied, a component that follows
 * it. The component eases one gloom value towards the weather's target, rebuilds the atmosphere
 * from it and switches the rain, whose mesh travels with the main camera.
 */
#include "content/world/sky.h"

#include <cmath>

#include "content/models/shared.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"

namespace vx {
namespace {

constexpr int kRain = 1;
constexpr int kCloud = 2;
/// The drops repeat at this height, so that moving them down by it and back shows no jump.
constexpr float kRainPeriod = 3;

/// `gloom` runs from 0 in the sun to 1 in the rain.
Atmosphere gloomyDay(float gloom) {
    // Each call blends from a fresh sunny day, so repeated changes don't pile up.
    Atmosphere air = sunnyDay();
    air.sunlight = air.sunlight.mixed({0.16f, 0.17f, 0.18f}, gloom);
    air.skyLight = air.skyLight.mixed({0.64f, 0.68f, 0.76f}, gloom);
    air.zenith = air.zenith.mixed(Color::hex(0x56667C), gloom);
    air.horizon = air.horizon.mixed(Color::hex(0xAFBBC7), gloom);
    // Squared, so that clouds darken late: at the cloudy gloom of 0.55 they are only 0.3 of the
    // way to grey.
    air.cloudColor = air.cloudColor.mixed(Color::hex(0x94A0B0), gloom * gloom);
    air.hills = air.hills.mixed(Color::hex(0x8296A3), gloom);
    air.haze = air.haze.mixed(Color::hex(0x9DAEB4), gloom);
    air.clouds = lerp(air.clouds, 1, gloom * 1.2f);
    air.hazeStart = lerp(air.hazeStart, 8, gloom);
    air.hazeEnd = lerp(air.hazeEnd, 90, gloom);
    return air;
}

// Three copies of each drop, one period apart, fill heights from -3 to 6. However far the mesh has
// fallen, up to 3, rain still surrounds the camera from 3 below to 3 above. Width grows with
// distance, so far drops look as wide as near ones.
void drawRain(MeshBuilder& mesh) {
    Random random(3);
    for (int drop = 0; drop < 260; ++drop) {
        const float heading = random.range(0.f, 360.f);
        const float distance = random.range(1.2f, 5.f);
        const float height = random.range(0.f, kRainPeriod);
        mesh.at(kZero, heading, [&] {
            for (const float period : {-1.f, 0.f, 1.f}) {
                mesh.picture({0, height + period * kRainPeriod, distance}, {0.0022f * distance, 0.24f});
            }
        });
    }
}

class ChangingSky final : public Component {
public:
    ChangingSky(std::function<int()> weather, Environment& air, Object& rain)
        : weather_(std::move(weather)), air_(air), rain_(rain) {}

private:
    // Jumps straight to the weather at the start; only later changes fade.
    void onStart() override { setGloom(wantedGloom()); }

    void onLateUpdate() override {
        const float wanted = wantedGloom();
        // Half a unit per second of frame time, so sun to rain takes two seconds.
        if (gloom_ != wanted) setGloom(moveTowards(gloom_, wanted, kFrameTime / 2));
        if (!rain_->activeSelf()) return;
        const Ref<Camera> camera = Camera::main();
        // Falling 6 units a second, the mesh wraps every half second.
        const auto fallen = static_cast<float>(std::fmod(realTime() * 6, kRainPeriod));
        if (camera) rain_->setPosition(camera->object().position() - kUp * fallen);
    }

    float wantedGloom() const {
        const int weather = weather_();
        return weather == kRain ? 1 : weather == kCloud ? 0.55f : 0;
    }

    void setGloom(float gloom) {
        gloom_ = gloom;
        // The cast assigns the Atmosphere part alone and leaves the rest of the Environment as it
        // was.
        static_cast<Atmosphere&>(*air_) = gloomyDay(gloom);
        // The threshold lies above the cloudy 0.55, so rain falls only once the sky is nearly at
        // its darkest.
        rain_->setActive(gloom > 0.8f);
    }

    std::function<int()> weather_;
    Ref<Environment> air_;
    Ref<Object> rain_;
    float gloom_ = 0;
};

}  // namespace

Atmosphere sunnyDay() {
    return {.toSun = {0.3f, 0.8f, -0.6f},
            .sunlight = {0.5f, 0.46f, 0.38f},
            .skyLight = {0.64f, 0.67f, 0.74f},
            .groundLight = {0.6f, 0.61f, 0.6f},
            .hazeStart = 14,
            .hazeEnd = 150,
            .shadowRange = 16};
}

void addSky(Object& object, std::function<int()> weather) {
    auto& air = object.add<Environment>(sunnyDay());
    if (!weather) return;
    Object& rain = object.addChild("Rain").setActive(false);
    const MaterialRef drops = makeMaterial({.name = "rain", .color = Color::hex(0xDDEBFA, 0.35f), .unlit = true});
    show(rain, sharedMesh("rain", drawRain), {drops}, Shadow::None);
    object.add<ChangingSky>(std::move(weather), air, rain);
}

}  // namespace vx
