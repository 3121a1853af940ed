/*
 * Assembles cars, and the part of a car seen from the driver's eye, out of named objects with
 * drawn meshes, and returns references to the parts that callers may change later. Wheels come
 * from `addWheel` and are placed by `mountWheel`; RollingWheels then turns them, relying on the
 * child order and the half turn set up there. Meshes and most materials are requested by name
 * through the shared functions, while a car's own colour gets its material from `paint`.
 */
#include "content/models/car_model.h"

#include "content/models/car_shapes.h"
#include "content/models/liveries.h"
#include "content/models/palette.h"
#include "content/models/shared.h"
#include "engine/scene/runtime.h"

namespace vx {
namespace {

/// From a car's origin down to the road.
constexpr Vec3 kToRoad{0, -0.015f, 0};
/// From the driver's eye to the origin of the car that he sees.
constexpr Vec3 kEyeToCockpitCar{0, -0.375f, 0.15f};
// Used for livery and plain paint alike, so that both shine the same on one body.
constexpr float kPaintGloss = 0.65f;

/// Spins and steers a car's wheels to match the way in which it is moved.
class RollingWheels final : public Component {
public:
    explicit RollingWheels(const CarParts& car) : car_(car) {}

private:
    // Starts from the present pose, so that a move made while the component was off does not spin
    // the wheels.
    void onEnable() override { last_ = object().pose(); }

    void onLateUpdate() override {
        const Pose& pose = object().pose();
        // A car at rest still goes on until its wheels are straight again: from 25 degrees that
        // takes nine updates at 3 degrees each.
        if (pose.position == last_.position && pose.rotation == last_.rotation && steering_ == 0) return;
        // Beyond this a wheel would seem to stand still or run backwards.
        constexpr float kMostSpin = 27;
        // Only movement along the car's nose counts: sliding sideways spins nothing, and reversing
        // gives a negative distance.
        const float travelled = glm::dot(pose.position - last_.position, object().forward());
        // Distance over radius is an angle in radians. A tenth of the radius gives 5.7 degrees;
        // half of it gives 28.6, which is cut to 27.
        const float spin = glm::clamp(glm::degrees(travelled / kWheelRadius), -kMostSpin, kMostSpin);
        const float turned = deltaAngle(headingOf(last_.rotation * kForward), headingOf(object().forward()));
        // The wheels exaggerate the turn: 1 degree of heading per update aims at 12 degrees of
        // steering, reached from straight in four updates. From about 2.1 degrees on, the limit of
        // 25 holds. These amounts are per update and not scaled by time.
        steering_ = moveTowards(steering_, glm::clamp(turned * 12, -25.f, 25.f), 3);
        last_ = pose;

        // Child 1 is the Spin object. On the right side `mountWheel` has turned it half round, so
        // its axle points the other way and the angle changes sign.
        for (const WheelParts* wheel : {&car_.frontLeft, &car_.backLeft}) wheel->root->child(1).rotate({spin, 0, 0});
        for (const WheelParts* wheel : {&car_.frontRight, &car_.backRight}) wheel->root->child(1).rotate({-spin, 0, 0});
        // Steering sets the root, above Spin, so the two rotations do not mix. It overwrites any
        // other local rotation of the front roots.
        car_.frontLeft.root->setLocalAngles({0, steering_, 0});
        car_.frontRight.root->setLocalAngles({0, steering_, 0});
    }

    CarParts car_;
    Pose last_;
    float steering_ = 0;
};

// The name is the same for every colour and cannot tell two paints apart, hence makeMaterial and
// not sharedMaterial.
MaterialRef paint(Color color) { return makeMaterial({.name = "paint", .color = color, .gloss = kPaintGloss}); }

/// `hub` is the place on the right side; `side` is 1 there and -1 on the left.
WheelParts mountWheel(Object& parent, std::string name, Vec3 origin, Vec3 hub, float side) {
    WheelParts wheel = addWheel(parent, std::move(name));
    // Mirrors the hub across the car: an x of 0.8 becomes -0.8 on the left, while height and
    // length stay.
    wheel.root->setLocalPosition(origin + hub * Vec3(side, 1, 1));
    // Turns Spin and not the root, so that steering keeps the same sense on both sides.
    if (side > 0) wheel.root->child(1).setLocalAngles({0, 180, 0});
    return wheel;
}

}  // namespace

MaterialRef tyreMaterial(TyreKind kind) {
    switch (kind) {
        case TyreKind::Rain: return sharedMaterial({.name = "rain tyre", .color = Color::hex(0x1E2735), .gloss = 0.4f});
        case TyreKind::Cloud:
            return sharedMaterial({.name = "cloud tyre", .color = Color::hex(0x2F3238), .gloss = 0.1f});
        // Sun leaves the switch for the return below, which also serves as the result for any
        // value without a case.
        case TyreKind::Sun: break;
    }
    return sharedMaterial({.name = "sun tyre", .color = palette::kRubber, .gloss = 0.2f});
}

WheelParts addWheel(Object& parent, std::string name) {
    Object& root = parent.addChild(std::move(name));
    // Must be made before Spin, which is looked up as child 1.
    root.addChild("Upright");
    Object& spin = root.addChild("Spin");
    show(spin.addChild("Rim"), sharedMesh("rim", drawRim), {glossyMaterial()}, Shadow::None);
    const MaterialRef band = sharedMaterial({.name = "tyre band", .color = palette::kGold});
    return {root, show(spin.addChild("Tyre"), sharedMesh("tyre", drawTyre), {tyreMaterial(TyreKind::Sun)}),
            show(spin.addChild("Band"), sharedMesh("tyre band", drawTyreBand), {band}, Shadow::None)};
}

CarParts buildCar(Object& parent, const CarOptions& options) {
    const auto part = [&](const std::string& name) -> Object& {
        return parent.addChild(name).setLocalPosition(kToRoad);
    };
    const MaterialRef livery = sharedMaterial(
        {.name = "livery " + options.livery, .texture = liveryTexture(options.livery), .gloss = kPaintGloss});
    const Paintwork paintwork = options.paintwork;
    // The two paintworks draw different bodies, so each needs a mesh name of its own.
    const MeshRef body = sharedMesh(paintwork == Paintwork::Livery ? "livery body" : "team body",
                                    [paintwork](MeshBuilder& mesh) { drawBody(mesh, paintwork); });

    CarParts car;
    // The body takes two materials, livery first and the car's colour second; the wings take the
    // livery alone.
    car.body = show(part("CarBody"), body, {livery, paint(options.color)});
    car.frontWing = show(part(options.frontWingName), sharedMesh("front wing", drawFrontWing), {livery});
    car.backWing = show(part(options.backWingName), sharedMesh("back wing", drawBackWing), {livery});
    show(part("Chassis"), sharedMesh("chassis", drawChassis), {sharedMaterial({.name = "carbon", .gloss = 0.35f})});
    car.frontLeft = mountWheel(parent, "FrontLeft", kToRoad, kFrontHub, -1);
    car.frontRight = mountWheel(parent, "FrontRight", kToRoad, kFrontHub, 1);
    car.backLeft = mountWheel(parent, "BackLeft", kToRoad, kBackHub, -1);
    car.backRight = mountWheel(parent, "BackRight", kToRoad, kBackHub, 1);
    for (const WheelParts* wheel : {&car.backLeft, &car.backRight}) {
        // Height and depth share one factor, which keeps the wheel round; the width has its own.
        wheel->root->setLocalScale({1.25f, kBackWheelScale, kBackWheelScale});
    }
    // Comes last because the component copies `car`, whose wheels must be filled in by then.
    if (options.rolls) parent.add<RollingWheels>(car);
    return car;
}

CarParts buildBotCar(Object& car) {
    return buildCar(car.addChild("VX_Car_basic06_simple06").addChild("Car_2"),
                    {.livery = "Blue", .backWingName = "Backwing", .frontWingName = "Frontwing"});
}

// `eye` is in the parent's space, as the parts are placed by local position. An eye at (0, 1, 0)
// puts the car's origin at (0, 0.625, 0.15).
CockpitParts buildCockpitFront(Object& parent, Color color, Vec3 eye) {
    const Vec3 origin = eye + kEyeToCockpitCar;
    const auto part = [&](const std::string& name, Drawing draw) -> MeshRenderer& {
        return show(parent.addChild(name).setLocalPosition(origin), sharedMesh("cockpit " + name, std::move(draw)),
                    {paint(color), glossyMaterial()});
    };
    // Braces evaluate from left to right, so the children are created in this order.
    const CockpitParts cockpit{part("Body", drawCockpitNose), part("Mirrorholders", drawCockpitMirrors),
                               part("FrontWing", drawFrontWing), mountWheel(parent, "Tyer_L", origin, kCockpitHub, -1),
                               mountWheel(parent, "Tyer_R", origin, kCockpitHub, 1)};
    // `part` gives every mesh two materials, but the front wing is drawn with one, as in
    // `buildCar`. Index 1 is the glossy one, so the paint stays.
    cockpit.frontWing->removeMaterial(1);
    // These float before the eye, far above the road, where a shadow would give them away.
    for (const auto& renderer :
         {cockpit.body, cockpit.mirrorHolders, cockpit.frontWing, cockpit.left.tyre, cockpit.right.tyre}) {
        // Of a wheel only the tyre needs this, since `addWheel` makes rim and band without
        // shadows.
        renderer->castsShadow = false;
    }
    return cockpit;
}

}  // namespace vx
