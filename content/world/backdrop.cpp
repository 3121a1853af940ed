/*
 * Builds the still scene behind the menus and the camera that moves in front of it. One test,
 * `isRoad`, decides which hex cells are tarmac; the road and the curbs are both derived from it,
 * so they always meet. Road, curbs and props become three shared meshes, the cars are separate
 * objects, and everything hangs below the one object that `addMenuBackdrop` returns.
 */
#include "content/world/backdrop.h"

#include <cmath>

#include "content/models/car_model.h"
#include "content/models/palette.h"
#include "content/world/pit_shapes.h"
#include "content/world/props.h"
#include "content/world/road.h"
#include "content/world/scenery.h"
#include "content/world/sky.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace vx {
namespace {

// The road runs along -x through the origin, where the leading car stands, and bends away behind the gantry.
constexpr Vec3 kGantryPlace{6.9f, 0, 0};

bool isRoad(Hex cell) {
    const Vec3 center = centerOf(cell);
    // The road is straight up to x = 6, then curves towards negative z and widens. At x = 10 the
    // bend is 4, which puts the middle at z = -1.12 and the half width at 1.68.
    const float bend = std::max(0.f, center.x - 6);
    return center.x > -5 && center.x < 16 && std::abs(center.z + 0.07f * bend * bend) < 1.2f + 0.12f * bend;
}

// The range has to take in the road and the ring of cells beside it, or curbs would be missing at
// its edge.
void forEachCell(const std::function<void(Hex)>& visit) {
    for (int r = -11; r <= 3; ++r) {
        for (int q = -7; q <= 22; ++q) visit({q, r});
    }
}

void drawRoad(MeshBuilder& mesh) {
    forEachCell([&](Hex cell) {
        if (isRoad(cell)) drawCell(mesh, cell, palette::kTarmac);
    });
}

void drawCurbs(MeshBuilder& mesh) {
    forEachCell([&](Hex cell) {
        SideSet sides = 0;
        // One bit for each side that touches road: road on sides 0 and 3 gives 9. Only cells that
        // aren't road themselves get a curb.
        for (int side = 0; side < 6; ++side) sides |= isRoad(cell + kHexSteps[side]) << side;
        if (sides && !isRoad(cell)) drawCurb(mesh, cell, sides, Verge::Gravel);
    });
}

void drawProps(MeshBuilder& mesh) {
    // A fixed seed gives the same scenery each time. All props draw from this one generator in
    // turn, so adding or moving a call can change those after it.
    Random random(4);
    const auto place = [&](void (*draw)(MeshBuilder&, Random&), Vec3 position, float yaw, float scale = 1) {
        mesh.within({position, euler(0, yaw, 0), Vec3(scale)}, [&] { draw(mesh, random); });
    };
    // The gantry is stretched to span the road. The banner is drawn in a separate step at normal
    // scale, which keeps it from being stretched too.
    mesh.within({kGantryPlace, euler(0, 90, 0), {1.6f, 1, 1}}, [&] { drawGantry(mesh); });
    mesh.at(kGantryPlace, 90, [&] { drawBanner(mesh, {0, 2.28f, -0.1f}, 2.5f, 0); });
    place(drawGrandstand, {7.5f, 0, -5.2f}, 160);
    place(drawGrandstand, {8, 0, 4.2f}, 25);
    place(drawTyreWall, {2.4f, 0, -2.5f}, 180);
    place(drawHoardings, {2.6f, 0, 2.7f}, 0);
    place(drawFlags, {2.8f, 0, -3.3f}, 150);
    place(drawTower, {15, 0, 0.5f}, 80);
    for (int tree = 0; tree < 60; ++tree) {
        const float heading = random.range(30.f, 190.f);
        const float distance = random.range(18.f, 34.f);
        // Farther trees are also larger, from about 1.1 times at 18 to 2.1 times at 34. The
        // heading times 7 merely varies how they are turned.
        place(drawTree, headingVector(heading) * distance, heading * 7, distance / 16);
    }
}

class DriftingCamera final : public Component {
    // Sets the pose at once, so that the camera is in place before its first late update.
    void onCreate() override { drift(); }
    void onLateUpdate() override { drift(); }

    void drift() {
        const auto time = static_cast<float>(realTime());
        // Swings 6 degrees to either side of 297, taking about 39 seconds for a full sway. The
        // height moves at another rate, so the path doesn't visibly repeat.
        const float heading = 297 + 6 * std::sin(time * 0.16f);
        object().setPosition(headingVector(heading) * 1.68f + kUp * (0.5f + 0.04f * std::sin(time * 0.11f)));
        // Looking past the car on its left leaves that half of the picture to the menu.
        object().setAngles({7, heading - 180 - 18, 0});
    }
};

// The car is turned to 270 degrees, along the road, and lifted slightly off the tarmac. Steering
// turns just the two front wheels.
void addCar(Object& parent, const std::string& livery, Hex cell, float steering) {
    Object& car = parent.addChild("Car").setLocalPose({centerOf(cell) + kUp * 0.015f, euler(0, 270, 0)});
    const CarParts parts = buildCar(car, {.livery = livery, .rolls = false});
    parts.frontLeft.root->setLocalAngles({0, steering, 0});
    parts.frontRight.root->setLocalAngles({0, steering, 0});
}

}  // namespace

Object& addMenuBackdrop() {
    Object& backdrop = createObject("Backdrop");
    auto& air = backdrop.add<Environment>(sunnyDay());
    air.toSun = {-0.6f, 0.7f, 0.35f};
    air.shadowRange = 8;
    addGrass().setParent(backdrop);
    // Road and curbs lie almost flat and cast no shadow; the props keep the default.
    show(backdrop.addChild("Road"), sharedMesh("menu road", drawRoad), {mattMaterial()}, Shadow::None);
    show(backdrop.addChild("Curbs"), sharedMesh("menu curbs", drawCurbs), {curbMaterial()}, Shadow::None);
    show(backdrop.addChild("Props"), sharedMesh("menu props", drawProps), propMaterials());
    addCar(backdrop, "red", {0, 0}, -12);
    addCar(backdrop, "cyan", {2, -1}, 0);
    addCar(backdrop, "Yellow", {2, 0}, 8);
    addCar(backdrop, "purple", {4, -1}, 0);

    Object& eye = backdrop.addChild("Main Camera", kMainCameraTag);
    auto& camera = eye.add<Camera>();
    camera.fieldOfView = 42;
    camera.narrowestAspect = 16.f / 9;
    eye.add<DriftingCamera>();
    return backdrop;
}

}  // namespace vx
