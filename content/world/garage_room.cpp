/*
 * Builds the workshop in which a car is shown: fixed scenery, glowing lights, a round table, and a
 * camera that looks down on it. The drawing functions fill shared meshes around the table's centre
 * at the origin, and addGarageRoom hangs them under one "Workshop" object. Parts that move, the
 * lamps and the wall strip, are children of their own, so the rest can stay still. The caller gets
 * the empty turntable object to carry the car, and the camera's object.
 */
#include "content/world/garage_room.h"

#include "content/models/palette.h"
#include "content/models/shared.h"
#include "content/world/props.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/scene/scene.h"
#include "game/menu/display_effects.h"
#include "game/track/lattice.h"

namespace vx {
namespace {

using namespace palette;

// The turntable's top is at y = 0, and the camera looks along +z.
constexpr float kFloor = -0.035f;
// The front face of the wall panels: they are 0.1 deep and centred 0.05 behind this.
constexpr float kBackWall = 1.15f;
constexpr float kTableRadius = 0.56f;

void drawFloor(MeshBuilder& mesh) {
    constexpr float kTile = 0.3f;
    mesh.color(kInk).patch({0, kFloor - 0.002f, 0}, {12, 8});
    for (int r = -6; r <= 5; ++r) {
        for (int column = -11; column <= 11; ++column) {
            // Taking r / 2 off the column undoes the lattice's slant, so the rows form a rectangle
            // with odd rows half a tile aside. The factor stretches the lattice to a pitch of
            // kTile.
            const Vec3 center = offsetOf({column - r / 2, r}) * (kTile / kCellPitch) + kUp * kFloor;
            mesh.color(Color::hex(0x44526C).mixed(Color::hex(0x151D2D), std::min(1.f, glm::length(center) / 2.2f)));
            // Tiles that touch would need a radius of about 0.577 * kTile. At 0.56 a narrow joint
            // stays open, and the dark patch below shows through it.
            mesh.polygon(regularPolygon(center, kTile * 0.56f, 6));
        }
    }
}

void drawToolChest(MeshBuilder& mesh, float x) {
    // Half the height of 0.28 above the floor, so the chest stands on it.
    const Vec3 center{x, kFloor + 0.14f, kBackWall - 0.12f};
    mesh.color(kCurbRed).bevelledBox(center, {0.36f, 0.28f, 0.18f}, 0.012f);
    mesh.color(kCarbon).box(center + kUp * 0.145f, {0.37f, 0.012f, 0.19f});
    for (const float y : {-0.08f, -0.02f, 0.04f, 0.09f}) {
        // The chest's front is at -0.09; a handle reaches from -0.088 to -0.096, so it is rooted
        // in the front and stands out by 0.006.
        mesh.color(kConcrete).box(center + Vec3(0, y, -0.092f), {0.28f, 0.01f, 0.008f});
    }
}

void drawRoom(MeshBuilder& mesh) {
    drawFloor(mesh);
    // Fifteen panels, from -4.2 to 4.2. The bound lies past the last one, so rounding in the float
    // sum cannot drop it. Each is 0.01 narrower than the step, and the dark box behind fills the
    // gaps.
    for (float x = -4.2f; x < 4.3f; x += 0.6f) {
        mesh.color(kPanel.mixed(kInk, std::min(1.f, std::abs(x) / 3)))
            .box({x, 1, kBackWall + 0.05f}, {0.59f, 2.2f, 0.1f});
    }
    mesh.color(kInk).box({0, 1, kBackWall + 0.1f}, {9, 2.2f, 0.1f});
    drawBanner(mesh, {0, 0.24f, kBackWall - 0.01f}, 0.8f, 0);
    mesh.bothSides([&] {
        drawToolChest(mesh, 0.85f);
        drawToolChest(mesh, 1.24f);
        drawTyreStack(mesh, {1.15f, kFloor, 0.55f}, 0.075f, 3, kGold);
        drawTyreStack(mesh, {1.3f, kFloor, 0.66f}, 0.075f, 4, kSkyBlue);
    });
}

void drawLights(MeshBuilder& mesh) {
    mesh.color(kSkyBlue).lathe({{kTableRadius + 0.03f, kFloor + 0.002f}, {kTableRadius + 0.012f, kFloor + 0.014f}}, 48);
    mesh.bothSides([&] {
        for (const float x : {0.6f, 1.5f, 2.4f})
            mesh.color(kPaint).picture({x, 0.8f, kBackWall - 0.01f}, {0.018f, 0.76f});
    });
}

void drawTableLamps(MeshBuilder& mesh) {
    // Twelve lamps at 30 degrees close the circle. It is centred on the origin, so turning the
    // object moves them around the table.
    for (int lamp = 0; lamp < 12; ++lamp) {
        const Vec3 center = headingVector(30.f * lamp) * (kTableRadius + 0.065f) + kUp * (kFloor + 0.002f);
        mesh.color(kSkyBlue).polygon(regularPolygon(center, 0.016f, 6));
    }
}

void drawWallStrip(MeshBuilder& mesh) {
    mesh.color(kAccent);
    // The strips leave the middle free from -0.5 to 0.5. The texture repeats 16 times over a
    // length of 4, so one light and its gap take 0.25, of which 40/64 is bright.
    for (const float x : {-2.5f, 2.5f}) mesh.picture({x, 0.12f, kBackWall - 0.01f}, {4, 0.014f}, {0, 0}, {16, 1});
}

/// Lamps that circle the turntable, and a light that runs along the wall.
void addRunningLights(Object& room) {
    Object& lamps = room.addChild("Table lamps");
    show(lamps, sharedMesh("turntable lamps", drawTableLamps), {glowingMaterial()}, Shadow::None);
    lamps.add<AD_CAR_Rotate>().speed = 6;

    const TextureRef pulse = Texture::fromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="4"><path d="M0 0h64v4H0z" fill="#777"/>)"
        R"(<path d="M0 0h40v4H0z" fill="#fff"/></svg>)");
    Object& strip = room.addChild("Wall strip");
    show(strip, sharedMesh("workshop strip", drawWallStrip), {makeMaterial({.texture = pulse, .unlit = true})},
         Shadow::None);
    strip.add<scrolling>();
}

void drawTable(MeshBuilder& mesh) {
    mesh.color(kCarbon).lathe({{kTableRadius + 0.015f, kFloor}, {kTableRadius, 0}}, 48);
    mesh.color(kConcrete).lathe({{kTableRadius, 0}, {kTableRadius - 0.025f, 0}}, 48);
    mesh.color(Color::hex(0x66748C)).polygon(regularPolygon(kZero, kTableRadius - 0.025f, 48));
}

Atmosphere workshopLight() {
    // The light comes from the camera's side, as z is negative, and so falls on what the camera
    // sees.
    return {.toSun = {-0.3f, 1, -0.45f},
            .sunlight = {0.62f, 0.6f, 0.56f},
            .skyLight = {0.55f, 0.58f, 0.66f},
            .groundLight = {0.36f, 0.42f, 0.52f},
            .zenith = Color::hex(0xC9D8EE),
            .horizon = Color::hex(0x4A5C7E),
            .haze = kInk,
            .shadowRange = 4};
}

}  // namespace

GarageRoom addGarageRoom() {
    Object& room = createObject("Workshop");
    room.add<Environment>(workshopLight());
    show(room.addChild("Room"), sharedMesh("workshop", drawRoom), propMaterials());
    show(room.addChild("Lights"), sharedMesh("workshop lights", drawLights), {glowingMaterial()}, Shadow::None);
    show(room.addChild("Table"), sharedMesh("turntable", drawTable), {mattMaterial()}, Shadow::None);
    addRunningLights(room);
    // An empty object apart from the drawn table, which is round and need not turn with the car.
    Object& turntable = room.addChild("Turntable").setLocalPose({kUp * 0.015f, euler(0, 235, 0)});

    // Tilted down by 22 degrees from a height of 0.62, the view's centre meets the table's level
    // 0.62 / tan 22, about 1.53, ahead, at z = -0.42. That is in front of the table's middle,
    // which therefore appears above the centre of the picture.
    Object& eye = room.addChild("Camera", "Untagged").setLocalPose({{0, 0.62f, -1.95f}, euler(22, 0, 0)});
    auto& camera = eye.add<Camera>();
    camera.fieldOfView = 36;
    camera.background = Camera::Background::Color;
    return {turntable, eye};
}

}  // namespace vx
