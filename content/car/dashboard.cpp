/*
 * Assembles the steering wheel from the meshes, textures and layout table of the dashboard art, as
 * a tree that hangs below the mount. Materials come first, since the buttons take theirs from the
 * car; then the wheel's plate, and on it the buttons, lights and read-outs, so that whatever turns
 * the wheel carries them along. Negative z points to the driver, which is why texts and button
 * faces have negative depths. The results leave through fields of the car and of the built record.
 */
#include "content/car/dashboard.h"

#include "content/car/dashboard_art.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_3d.h"

namespace vx {
namespace {

using namespace dashboard;

void addShape(Object& object, MeshRef mesh, MaterialRef material) {
    MeshRenderer& renderer = object.add<MeshRenderer>(std::move(mesh), std::move(material));
    renderer.castsShadow = renderer.receivesShadow = false;
}

MaterialRef glowing(Color color) { return makeMaterial({.color = color, .unlit = true}); }

Object& addText(Object& parent, std::string name, Vec3 position, std::string text, float size, Color color,
                Font font = Font::Bold) {
    Object& object = parent.addChild(std::move(name)).setLocalPosition(position);
    object.add<Text3D>(std::move(text), size, color, font);
    return object;
}

// The holder stands at the button's centre and bears the writing, while the child bears mesh,
// collider and button component. Whatever moves the child alone leaves its key and caption where
// they are.
void addButton(Object& wheel, int index, const CarClasses& classes, CarCore& car) {
    const Button& layout = kButtons[index];
    const std::string name(layout.name);
    Object& holder = wheel.addChild(name + "_Holder").setLocalPosition({layout.center, 0});
    Object& button = holder.addChild(name);
    addShape(button, buttonMesh(index), car.Button_Mat);
    // Seen at a slant, a ball would reach over the next button.
    button.add<Collider>(Box{{layout.radius * 1.9f, layout.radius * 1.75f, 1}, {0, 0, -kButtonHeight}});
    classes.button(button).Button_Name = name;
    // The mirrors have no field in the car, so their entry holds a null member pointer, which must
    // not be followed.
    if (layout.field) car.*layout.field = button;

    // Half a unit before the raised face, at -7.5, so that the writing is not buried in the
    // button.
    const float face = -kButtonHeight - 0.5f;
    const Color keyColor = layout.color.mixed(theme::kText, 0.55f);
    addText(holder, "Key", {0, -layout.radius * 0.52f, face}, layout.key, layout.caption ? 8.5f : 12, keyColor);
    if (layout.caption) addText(holder, "Caption", {0, 5, face}, layout.caption, 20, theme::kText, Font::Title);
}

void addLights(Object& wheel, CarCore& car) {
    // Indexed by light number, so the order here must match the order of the lamps, with the
    // time-out light in the last place.
    const std::array fields{&car.MI_Btn_0, &car.MI_Btn_1, &car.MI_Btn_2, &car.MI_Btn_3,
                            &car.MI_Btn_4, &car.MI_Btn_5, &car.MI_Btn_6};
    const MeshRef lamp = lightMesh();
    for (int light = 0; light <= kTimeOutLight; ++light) {
        // Lights 0 to 2 are green-for-go, the rest of the turn lights gold, and the time-out light
        // has the accent colour.
        const Color color = light < 3 ? theme::kGo : light < kTimeOutLight ? theme::kGold : theme::kAccent;
        Object& object = wheel.addChild("MI_Btn_" + std::to_string(light)).setLocalPosition({lightCenter(light), 0});
        addShape(object, lamp, glowing(color));
        *fields[light] = object.setActive(light != kTimeOutLight);
    }
}

void addReadouts(Object& wheel, PlayerCar& built) {
    const float middle = kScreen.center().y;
    // Returns the figure and not its label, because the figure is what the race display has to
    // rewrite.
    const auto addFigure = [&](const std::string& name, const char* label, float x, const char* text) -> Object& {
        addText(wheel, name + "Label", {x, middle + 15, -1}, label, 10.5f, theme::kMuted);
        return addText(wheel, name, {x, middle - 7, -1}, text, 27, theme::kText, Font::Digits);
    };
    built.speedText = addFigure("Speed", "SPEED", -66, "0");
    built.fuelText = addFigure("Fuel", "FUEL", 66, "55");
    built.gearText = addText(wheel, "Gear", {-1, middle, -1}, "1", 52, theme::kGold, Font::Title);
}

}  // namespace

void buildDashboard(Object& mount, const CarClasses& classes, PlayerCar& built) {
    CarCore& car = *built.car;
    car.NormalGearButton_Texture = faceTexture(false);
    car.RearGearButton_Texture = faceTexture(true);
    // One material serves the whole set of buttons: each mesh picks its own face out of the shared
    // texture. It must exist before the buttons are added.
    car.Button_Mat = makeMaterial({.texture = car.NormalGearButton_Texture, .unlit = true});
    car.Button_Mat_Pressed =
        makeMaterial({.color = {1.9f, 1.9f, 1.9f}, .texture = car.NormalGearButton_Texture, .unlit = true});

    // The column leans against the wheel's tilt, so the wheel faces the driver squarely.
    Object& column = mount.addChild("Column").setLocalAngles({-kSteeringTilt, 0, 0});
    Object& wheel = column.addChild("Steering").setLocalAngles({kSteeringTilt, 0, 0});
    car.Steering_GO = wheel;
    addShape(wheel, plateMesh(), makeMaterial({.texture = plateTexture(), .unlit = true}));
    for (int index = 0; index < std::ssize(kButtons); ++index) addButton(wheel, index, classes, car);
    addLights(wheel, car);
    addReadouts(wheel, built);
}

Object& addWrongTyreNotice(Object& mount) {
    // The plate ends at 178, so the centre lies at 200 and the banner, 30 high, spans 185 to 215,
    // clear of the wheel at rest.
    Object& notice = mount.addChild("wrong_tyer_txt").setLocalPosition({0, kPlate.max.y + 22, 0});
    addShape(notice, bannerMesh({400, 30}), glowing(theme::kGold));
    addText(notice, "Text", {0, 0, -1}, "WRONG TYRES FOR THE WEATHER: TOP GEAR 3", 15, theme::kInk, Font::Title);
    return notice.setActive(false);
}

}  // namespace vx
