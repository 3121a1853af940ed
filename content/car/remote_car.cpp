/*
 * Builds the prefabs through which another racer is seen: the car itself, a box of information for
 * the screen, and a hexagon that lies on the road behind the car. The first and last each pair a
 * name with a function that fills an empty object, while the box is described with kit widgets and
 * turned into a prefab at the end. The label and the hexagon's texts start empty, and only their
 * place, font and size limits are settled here. The hexagon hands its rim and texts over through
 * the fields of `Info_Hex`, whereas the car relies on the order of its children.
 */
#include "content/car/remote_car.h"

#include "content/kit/kit.h"
#include "content/models/car_model.h"
#include "content/models/shared.h"
#include "engine/render/text_3d.h"
#include "game/online/race/info_hex.h"
#include "game/track/layers.h"

namespace vx {
namespace {

void addNameLabel(Object& car) {
    Text3D& label = car.addChild("Name").setLocalPosition({0, 0.42f, 0}).add<Text3D>("", 0.085f);
    label.rich = false;
    label.facesCamera = true;
    label.fitInto = {0.7f, 0.2f};
}

/// Upright and facing -z, like the texts on it.
MeshRenderer& addHexagon(Object& parent, const std::string& name, float radius, float depth, Color color) {
    // The shape has radius 1, so one shared mesh serves both hexagons and each is scaled to its
    // own radius. The rim's 0.24 and the face's 0.21 leave a border of 0.03 at the corners.
    const MeshRef shape = sharedMesh("info hexagon", [](MeshBuilder& mesh) {
        mesh.within({kZero, euler(-90, 0, 0)}, [&] { mesh.polygon(regularPolygon(kZero, 1, 6, 30)); });
    });
    Object& face = parent.addChild(name).setLocalPosition({0, 0, depth}).setLocalScale(radius);
    return show(face, shape, {sharedMaterial({.name = name, .color = color, .unlit = true})}, Shadow::None);
}

}  // namespace

Prefab remoteCar() {
    return {"Opponent", [](Object& car) {
                car.tag = "robo";
                // The label and then the anchor are added before the car's parts, which keeps them
                // at child 0 and child 1 however many parts follow.
                addNameLabel(car);
                car.addChild("CameraAnchor").setLocalPosition({0, 1.05f, -1.65f}).setLocalAngles({21, 0, 0});
                buildCar(car, {.paintwork = Paintwork::TeamColor});
                car.add<Collider>(Sphere{kCarRadius}, kRivalLayer, kRemoteCarWatches);
            }};
}

Prefab remoteCarInfoBox() {
    using namespace kit;
    // The racer's colour may be any, so it is shaded until white text can be read on it.
    const Widget popup = column({label().name("Text").fontSize(20).plain().shadowed()})
                             .name("Popup")
                             .padding(14, 8)
                             .background(kWhite)
                             .border(kWhite)
                             .radius(10)
                             .edit<Image>([](Image& image) { image.tint = {0.55f, 0.55f, 0.55f, 1.3f}; });
    const Widget icon = plate({picture().name("Icon").size(64, 64)}).name("StratPart").hidden();
    return column({popup, icon})
        .name("InfoBox")
        .at(Anchor::BottomLeft)
        .edit<UiRect>([](UiRect& rect) { rect.pivot = {0.5f, 0}; })
        .onClick([] {})
        .prefab();
}

Prefab remoteCarHexagon() {
    return {"InfoHex", [](Object& hex) {
                // Its +z points down at the road, and it lies back, clear of the car's tail.
                constexpr float kSetBack = 0.36f;
                // Subtracts the set-back itself: "Name" at 0.105 ends up at -0.255. The depth of
                // -0.012 puts the texts in front of the face at -0.006, which in turn lies in
                // front of the rim at 0.
                const auto line = [&hex](const char* name, float y, float width) -> Text3D& {
                    Text3D& text =
                        hex.addChild(name).setLocalPosition({0, y - kSetBack, -0.012f}).add<Text3D>("", 0.06f);
                    text.font = Font::Body;
                    text.fitInto = {width, 0.08f};
                    return text;
                };
                Info_Hex& info = hex.add<Info_Hex>();
                info.BaseHex_MeshR = addHexagon(hex, "Rim", 0.24f, 0, kWhite);
                addHexagon(hex, "Face", 0.21f, -0.006f, theme::kInk);
                // Runs while the rim and the face are the only children. After the texts it would
                // move those a second time.
                for (const Ref<Object>& face : hex.children())
                    face->setLocalPosition(face->localPosition() - kUp * kSetBack);
                // The four lines stand 0.07 apart around the hexagon's middle. The outer two get
                // less width, 0.26 against 0.34, because the hexagon tapers there.
                info.PlayerName_TextMesh = line("Name", 0.105f, 0.26f);
                info.Position_TextMesh = line("Position", 0.035f, 0.34f);
                info.Gear_TextMesh = line("Gear", -0.035f, 0.34f);
                info.Fuel_TextMesh = line("Fuel", -0.105f, 0.26f);
            }};
}

}  // namespace vx
