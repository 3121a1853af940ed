/*
 * Assembles the cockpit under one inactive root, and fills in the references of its
 * `SpectatorCockpit` as each part is made. The front comes first, since the mirror buttons hang
 * from its holders. The steering wheel follows, with its gauges and lamps as children, all laid
 * out in the wheel's own units and shrunk together by its scale. The texts hold only starting
 * values such as "0" and "1", to be changed through those references.
 */
#include "content/car/watcher_cockpit.h"

#include "content/kit/theme.h"
#include "content/models/car_model.h"
#include "content/models/car_shapes.h"
#include "content/models/shared.h"
#include "engine/physics/collider.h"
#include "engine/render/text_3d.h"
#include "game/online/watching/watcher_cameras.h"
#include "game/online/watching/watcher_cockpit.h"

namespace vx {
namespace {

/// From here the nose of `buildCockpitFront` stands on the road, where the racer's own would.
constexpr Vec3 kEye{0, 0.36f, -0.15f};
constexpr Vec3 kWheelPlace{0, 0.232f, -0.025f};
/// The wheel is drawn 100 units wide.
constexpr float kWheelUnit = 0.00125f;
// Shared by the unlit lamps in the wheel's mesh and the lit ones laid over them, so that both stay
// in line. With a pitch of 8 and lamps 6 wide, the gaps are 2.
constexpr float kLampY = 17;
constexpr float kLampPitch = 8;

/// Upright, facing -z, with its corners cut off.
Polygon tablet(Vec2 half, float cut, Vec3 center) {
    // The corners go round in one direction, starting at the top left. `cut` has to stay below
    // both halves, or the edges would cross: half {3, 2} with a cut of 1 has a top edge from -2 to
    // 2.
    Polygon outline{{-half.x + cut, half.y, 0},  {half.x - cut, half.y, 0},  {half.x, half.y - cut, 0},
                    {half.x, -half.y + cut, 0},  {half.x - cut, -half.y, 0}, {-half.x + cut, -half.y, 0},
                    {-half.x, -half.y + cut, 0}, {-half.x, half.y - cut, 0}};
    for (Vec3& corner : outline) corner += center;
    return outline;
}

void drawWheelFace(MeshBuilder& mesh) {
    // The layers come nearer to the viewer step by step, so that none fights with another for
    // depth: the plate's front at 1, the panel at 0, the screen and lamps at -0.5, and the texts
    // at -1. The plate is 1 unit larger than the panel on each side, which shows as a thin border.
    mesh.color(theme::kLine).prism(tablet({43, 25}, 9, {0, 0, 1}), 5);
    mesh.color(theme::kPanel).polygon(tablet({42, 24}, 8.5f, kZero));
    mesh.color(Color::hex(0x070B12)).polygon(tablet({35, 12}, 3, {0, 0, -0.5f}));
    for (const float lamp : {-1, 0, 1}) {
        mesh.color(theme::kLine).polygon(tablet({3, 2}, 1, {lamp * kLampPitch, kLampY, -0.5f}));
    }
}

void drawGrips(MeshBuilder& mesh) {
    mesh.color(Color::hex(0x23272F)).bothSides([&] {
        // Only the grip at positive x is listed, and `bothSides` makes the other. The path begins
        // and ends at x 36, inside the plate's half width of 43 and behind its face, so the grip
        // seems to grow out of it.
        mesh.tube({{36, 20, 3}, {46, 21, 2}, {53, 13, 0}, {55, 0, 0}, {52, -16, 0}, {44, -23, 2}, {36, -21, 3}}, 5, 10);
    });
}

Text3D& addText(Object& wheel, const std::string& name, Vec2 place, std::string text, float size, Color color,
                Font font = Font::Bold) {
    return wheel.addChild(name).setLocalPosition({place, -1}).add<Text3D>(std::move(text), size, color, font);
}

void addGauges(Object& wheel, SpectatorCockpit& cockpit) {
    // Makes a fixed label with the value below it, and returns only the value, the one text that
    // has to change later.
    const auto gauge = [&](const std::string& name, float x) -> Text3D& {
        addText(wheel, name + " label", {x, 7}, name, 3.8f, theme::kMuted);
        return addText(wheel, name, {x, -2.5f}, "0", 10, theme::kText, Font::Digits);
    };
    cockpit.SpeedText = gauge("SPEED", -22);
    cockpit.FuelText = gauge("FUEL", 22);
    cockpit.GearText = addText(wheel, "Gear", {-0.5f, 0}, "1", 20, theme::kGold, Font::Title);

    addText(wheel, "Motor label", {-22, kLampY}, "MOTOR", 3.8f, theme::kMuted);
    cockpit.Gear_Box = wheel.addChild("Gear_Box");
    const MeshRef lit = sharedMesh(
        "motor lamp", [](MeshBuilder& mesh) { mesh.color(theme::kAccent).polygon(tablet({3, 2}, 1, kZero)); });
    for (const float lamp : {-1, 0, 1}) {
        Object& light = cockpit.Gear_Box->addChild("Lamp").setLocalPosition({lamp * kLampPitch, kLampY, -1});
        // Each lamp is an object of its own and starts inactive, so the unlit one in the wheel's
        // mesh shows until it is switched on. `motorLamps` lists them from left to right.
        show(light.setActive(false), lit, {glowingMaterial()}, Shadow::None);
        cockpit.motorLamps.emplace_back(light);
    }
}

void addSteeringWheel(SpectatorCockpit& cockpit) {
    Object& wheel = cockpit.object().addChild("Steering wheel");
    // The scale applies to all children too: a gauge at x 22 stands 0.0275 from the wheel's
    // middle.
    wheel.setLocalPose({kWheelPlace, euler(SpectatorCockpit::kWheelTilt, 0, 0), Vec3(kWheelUnit)});
    cockpit.steeringWheel = wheel;
    show(wheel, sharedMesh("spectator wheel", drawWheelFace), {glowingMaterial()}, Shadow::None);
    show(wheel.addChild("Grips"), sharedMesh("spectator grips", drawGrips), {glossyMaterial()}, Shadow::None);
    addGauges(wheel, cockpit);
}

void addMirrorButtons(Object& holders, SpectatorCameras& cameras) {
    for (const auto& [name, side] : {std::pair{"leftMirror", -1.f}, {"rightMirror", 1.f}}) {
        // A side of -1 mirrors only x, so both mirrors keep the same height and depth.
        Object& glass = holders.addChild(name).setLocalPosition(kCockpitMirror * Vec3(side, 1, 1));
        glass.add<Collider>(Box{{0.08f, 0.04f, 0.02f}});
        auto& button = glass.add<L9_InnerButton>();
        button.buttonName = name;
        button.spectators = cameras;
    }
}

}  // namespace

SpectatorCockpit& addSpectatorCockpit(SpectatorCameras& cameras) {
    Object& root = createObject("Cockpit").setActive(false);
    auto& cockpit = root.add<SpectatorCockpit>();
    const CockpitParts front = buildCockpitFront(root.addChild("Front"), kWhite, kEye);
    cockpit.paintwork = {front.body, front.mirrorHolders, front.frontWing};
    cockpit.leftTyre = front.left.root;
    cockpit.rightTyre = front.right.root;
    addMirrorButtons(front.mirrorHolders->object(), cameras);
    addSteeringWheel(cockpit);
    // The same eye was given to `buildCockpitFront`. If the two differed, the nose would no longer
    // stand where the view expects it.
    cockpit.cameraAnchor = root.addChild("CameraAnchor").setLocalPose({kEye, euler(kCockpitPitch, 0, 0)});
    return cockpit;
}

}  // namespace vx
