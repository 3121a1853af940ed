/*
 * Builds a bot's car and adds a ring that keeps it visible to a high camera. The ring takes its
 * colour once, at the start, from the livery named by the `BotController` on its parent, so it has
 * to be a direct child of the car. After that only the camera's height matters, and it sets the
 * ring's size and visibility in every late update.
 */
#include "content/car/replay_car.h"

#include <algorithm>

#include "content/car/bot_car.h"
#include "content/models/liveries.h"
#include "content/models/palette.h"
#include "content/models/shared.h"
#include "engine/render/camera.h"
#include "game/race/bots/bot_controller.h"

namespace vx {
namespace {

/// Seen from lower than this, a car is large enough by itself.
constexpr float kLowestMarkedView = 7;
constexpr float kRadiusPerHeight = 0.055f;

void drawRing(MeshBuilder& mesh) {
    const auto outline = [](float radius) { return regularPolygon(kZero, radius, 24); };
    mesh.color(palette::kInk).skin({outline(1.08f), outline(1)}, Shading::Flat);
    mesh.color(kWhite).skin({outline(1), outline(0.72f)}, Shading::Flat);
}

class ReplayRing final : public Component {
    void onStart() override {
        const std::string& livery = object().parent()->get<BotController>().botName;
        // A name that is no livery leaves the material's own colour in place.
        if (std::ranges::count(liveryNames(), livery) == 0) return;
        object().get<MeshRenderer>().material().color = liveryColor(livery);
    }

    void onLateUpdate() override {
        const float height = Camera::main()->object().position().y;
        // Only the renderer is switched off, not the object, so this update goes on and can show
        // the ring again. At a height of exactly 7 it is still hidden; at 20 its scale is 1.1.
        object().get<MeshRenderer>().setEnabled(height > kLowestMarkedView);
        object().setLocalScale(height * kRadiusPerHeight);
    }
};

}  // namespace

Prefab replayCar() {
    return {"ReplayCar", [](Object& car) {
                botCar().build(car);
                Object& ring = car.addChild("Ring").setLocalPosition(kUp * 0.2f);
                show(ring, sharedMesh("replay ring", drawRing), {glowingMaterial()}, Shadow::None);
                ring.add<ReplayRing>();
            }};
}

}  // namespace vx
