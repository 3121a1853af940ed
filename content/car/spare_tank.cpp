/*
 * Sets a can that can be pressed beside the dashboard, and describes the button that goes with it.
 * `addSpareTank` comes first, because `spareTankButton` needs the component it returns, both to
 * call and to bind the finished button to.
 */
#include "content/car/spare_tank.h"

#include <fmt/format.h>

#include "content/car/cockpit_mounts.h"
#include "content/models/shared.h"
#include "content/sounds/sounds.h"
#include "content/world/art.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/text_3d.h"
#include "game/race/car/car_core.h"
#include "game/race/control/l4_spare_tank_button.h"
#include "game/race/control/race_display.h"

namespace vx {
namespace {

// In the units of the dashboard.
constexpr Vec2 kCanSize{80, 100};
constexpr Vec3 kCanPlace{378, 62, 0};

}  // namespace

L4_SpareTankButton& addSpareTank(CarCore& car) {
    // The mount stands between camera and can, so the can's place and size are given in dashboard
    // units and not in those of the world.
    Object& mount = car.CarCamera->addChild("Spare tank mount");
    mount.add<ScreenMount>(car.CarCamera->get<Camera>());
    Object& can = mount.addChild("SpareTank").setLocalPosition(kCanPlace);
    const MeshRef face = sharedMesh("spare tank", [](MeshBuilder& mesh) { mesh.picture(kZero, kCanSize); });
    show(can, face, {makeMaterial({.texture = raceIcon("sparetank"), .unlit = true, .transparent = true})},
         Shadow::None);
    can.addChild("Caption").setLocalPosition({0.5f, -32, -1}).add<Text3D>("SPARE", 14, theme::kText, Font::Title);
    // Uses the size of the picture, so the area that can be pressed follows the area that is seen
    // when `kCanSize` changes.
    can.add<Collider>(Box{{kCanSize, 1}});
    return can.add<L4_SpareTankButton>();
}

kit::Widget spareTankButton(L4_SpareTankButton& tank) {
    const auto pour = [use = kit::call(tank, &L4_SpareTankButton::SpareTank_Btn)] {
        use();
        RaceDisplay::ins()->PlaySound(soundClip(Sound::Refuel), false);
    };
    // The number in the label comes from `kFuelUnits`, so the text follows a change of the
    // constant.
    return kit::primaryButton(fmt::format("Add {} fuel", L4_SpareTankButton::kFuelUnits), pour)
        .name("SpareTank_Button")
        .width(280)
        .at(kit::Anchor::Bottom, 0, 200)
        .offset(590, 0)
        .hidden()
        .bind(tank.SpareTank_Button);
}

}  // namespace vx
