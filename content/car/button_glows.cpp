/*
 * Adds pulsing rings to the buttons of the lesson car's dashboard, and matching frames to their
 * on-screen twins in the top view. The glows start switched off and are stored in the fields of
 * `LessonDisplay` and `LessonCar`. The frames look at those glows every frame, so switching a glow
 * on lights its twin too. Rings and frames take their rhythm from the same clock and move in step.
 */
#include "content/car/button_glows.h"

#include <algorithm>
#include <cmath>

#include "content/car/dashboard_art.h"
#include "content/kit/kit.h"
#include "content/models/shared.h"
#include "game/race/car/lesson_car.h"
#include "game/race/control/lesson_display.h"

namespace vx {
namespace {

using theme::kGold;

// In the units of the gear's parent object, like the radius of a dashboard button.
constexpr float kGearGlowRadius = 34;

/// From 0 to 1, about once a second. Glows go on pulsing while a hint holds the game still.
float pulse() { return static_cast<float>(std::fmod(realTime() * 1.1, 1)); }

/// A ring that spreads from a glow and fades.
class GlowRipple final : public Component {
    // Halfway through a pulse the ring is 1.275 times as large as its glow and half transparent.
    // At the end it is invisible, which hides the jump back to the start.
    void onLateUpdate() override {
        object().setLocalScale(1 + 0.55f * pulse());
        object().get<MeshRenderer>().material().color = kGold.withAlpha(1 - pulse());
    }
};

/// A hexagonal ring around a face of radius 1, seen along +z.
void drawRing(MeshBuilder& mesh) {
    // Tilts the flat shapes, so that the ring faces along z.
    mesh.within({.rotation = euler(-90, 0, 0)}, [&] {
        // A faint disc fills the inside, up to the ring's inner edge at 0.95.
        mesh.color(kWhite.withAlpha(0.14f)).polygon(regularPolygon(kZero, 0.95f, 6, 30));
        mesh.color(kWhite).skin({regularPolygon(kZero, 1.14f, 6, 30), regularPolygon(kZero, 0.95f, 6, 30)},
                                Shading::Flat);
    });
}

// The mesh is shared by all glows and has a radius of about 1, so the scale sets the real size.
// Each ring gets a material of its own, which lets the ripple fade without its glow. The ripple is
// a child and goes on and off with the glow.
Object& addGlow(Object& parent, const std::string& name, float radius) {
    const auto addRing = [](Object& ring) {
        show(ring, sharedMesh("glow ring", drawRing),
             {makeMaterial({.color = kGold, .unlit = true, .transparent = true, .doubleSided = true})}, Shadow::None);
    };
    // Set off along negative z by the button's height and a little more, so that the ring does not
    // sink into the button.
    Object& glow = parent.addChild(name).setLocalPosition({0, 0, -dashboard::kButtonHeight - 2}).setLocalScale(radius);
    addRing(glow);
    Object& ripple = glow.addChild("Ripple");
    addRing(ripple);
    ripple.add<GlowRipple>();
    return glow.setActive(false);
}

/// A frame over an on-screen button, which is seen while one of `glows` is on.
void addTwin(Object& button, std::vector<Ref<Object>> glows) {
    const Image& face = button.get<Image>();
    kit::box(kClear)
        .name("Glow")
        .fill(-8)
        .passThrough()
        .border(kGold)
        .edit<Image>([&face](Image& frame) {
            frame.outline = face.outline;
            // The frame reaches 8 units beyond the button on each side, so its corners need 8 more
            // to run parallel to the button's.
            frame.radius = face.radius + 8;
        })
        .everyFrame([glows](Object& frame) {
            const bool lit = std::ranges::any_of(glows, [](const Ref<Object>& glow) { return glow->activeSelf(); });
            frame.get<UiRect>().opacity = lit ? 1 : 0;
            // Thins from 12 to 6 during a pulse, and is 9 halfway.
            frame.get<Image>().borderWidth = 12 - 6 * pulse();
        })
        .mount(button);
}

}  // namespace

// Expects the car's dashboard to be built already, as the glows hang beside its buttons.
void addButtonGlows(LessonDisplay& display, LessonCar& car) {
    const TopViewPanel& view = display.topView;
    for (const dashboard::Button& button : dashboard::kButtons) {
        const std::string name(button.name);
        Ref<Object>* glow = display.glowField(name);
        // The display has no field for some buttons, and these get no glow.
        if (!glow) continue;
        *glow = addGlow(*(car.*button.field)->parent(), "Glow_" + name, button.radius);
        // A button need not have a twin, and the top view panel may be missing altogether.
        const Ref<Object> twin = view.TopView_Pannel ? view.TopView_Pannel->findDescendant("Top " + name) : nullptr;
        if (twin) addTwin(*twin, {*glow});
    }
    // Has no ring of its own. It serves as a switch that lights the frame below.
    display.Glow_Cockpit = display.object().addChild("Glow_Cockpit").setActive(false);
    // One frame for two glows: it shows while either of them is on.
    if (view.TV_Cockpit_Btn) addTwin(*view.TV_Cockpit_Btn, {display.Glow_Cockpit, display.Glow_TV});
    car.GearGlow_21 = addGlow(car.Steering_GO->child("Gear"), "GearGlow_21", kGearGlowRadius);
}

}  // namespace vx
