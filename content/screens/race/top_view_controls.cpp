/*
 * Builds the controls of the top view: a dock of hexagonal buttons, a switch for the controls and
 * a button back to the cockpit. Every press reaches the same method, TopView_Control_Btn, which
 * tells them apart by the string it is given: a dock button's name, "show" or "TV". The dock, the
 * switch and the cockpit button start hidden and are bound to fields of the display's topView,
 * through which the rest of the race can show them.
 */
#include "content/screens/race/arrows.h"
#include "content/screens/race/controls.h"
#include "game/race/control/race_display.h"
#include "game/race/control/strat_parts.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

// One entry of the dock. `name` picks the sign, names the widget and is the command sent on a
// press, so changing it changes all three; `key` is only the caption beneath.
struct DockButton {
    std::string name;
    std::string key;
    Color color;
    /// The display's field for it, if the car hides it at times.
    Ref<Object>* button = nullptr;
};

/// Each button has a slot of its own, so that hiding one moves no other.
Widget slot(RaceDisplay& display, const DockButton& entry) {
    // "SP" is written out as letters; the other names are looked up as pictures, so a new entry
    // needs a sign known to buttonSign.
    const Widget face =
        entry.name == "SP" ? label("SP").bold().fontSize(34) : picture(buttonSign(entry.name)).size(60, 60);
    const Widget hint = caption(entry.key).name("Key").at(Anchor::Bottom, 0, -30);
    Widget key = hexagon(kInk.mixed(entry.color, 0.2f), 124, {Widget(face).at(Anchor::Center), hint})
                     .name("Top " + entry.name)
                     .border(entry.color)
                     .edit<Image>([](Image& image) { image.borderWidth = 3; })
                     .at(Anchor::Top)
                     .onClick(call(display, &RaceDisplay::TopView_Control_Btn, entry.name));
    // Only entries with a field are bound. For "B", "S" and "SP" the pointer stays null, and the
    // button cannot be hidden through the panel's fields.
    if (entry.button) key.bind(*entry.button);
    // The faint hexagon is a sibling of the button and not its parent, so it stays to mark the
    // empty slot when the button is hidden. The fixed size keeps the neighbours in place.
    return stack({hexagon(kInk.withAlpha(0.5f), 124).at(Anchor::Top), key}).size(124, 136);
}

Widget dock(RaceDisplay& display) {
    // The entries point at fields of this panel, which belongs to the display, so binding through
    // them fills the display's own fields and not copies.
    TopViewPanel& view = display.topView;
    std::vector<DockButton> buttons{
        {"B", "F", kAccent},
        {"L2", "A", kSelection, &view.L2_Button},
        {"L1", "Q", kSelection, &view.L1_Button},
        {"F", "W", kSelection, &view.F1_Button},
        {"R1", "E", kSelection, &view.R1_Button},
        {"R2", "D", kSelection, &view.R2_Button},
        {"S", "R", kGo},
    };
    // Asked once, while the dock is built: the StratParts must exist by then, or the dock goes
    // without this button for good.
    if (StratParts::self()) buttons.push_back({"SP", "Tab", kGold});
    Widget strip = plate().name("TopView_Pannel").padding(24, 14).gap(12);
    for (const DockButton& entry : buttons) strip.add(slot(display, entry));
    return strip.at(Anchor::Bottom, 0, kEdgeMargin).hidden().bind(view.TopView_Pannel);
}

}  // namespace

Widget topViewControls(RaceDisplay& display) {
    TopViewPanel& view = display.topView;
    view.TV_iPhone_Pos = {-kEdgeMargin, kEdgeMargin};
    view.TV_ipad_Pos = {-kEdgeMargin, kScreenMargin};
    // One widget fills two fields, as the button to show or hide and as the label to write on. Its
    // text and the hint's start empty and are left to the owner of those fields. The hint floats
    // above the button and lets the pointer through, so it takes no presses meant for what lies
    // beneath.
    const Widget controlsSwitch = button("", call(display, &RaceDisplay::TopView_Control_Btn, "show"))
                                      .name("ActivateControl_Btn")
                                      .fontSize(kSmallSize)
                                      .size(192, 88)
                                      .at(Anchor::BottomLeft, kEdgeMargin)
                                      .hidden()
                                      .bind(view.ActivateControl_Btn)
                                      .bind(view.switchLabel)
                                      .add(note("")
                                               .name("Hint")
                                               .textColor(kText)
                                               .shadowed()
                                               .passThrough()
                                               .size(240, 56)
                                               .at(Anchor::TopLeft, 0, -64)
                                               .edit<Text>([](Text& text) { text.verticalAlign = Align::End; })
                                               .bind(view.switchHint));
    const Widget cockpit =
        button("sports_motorsports", "Cockpit", call(display, &RaceDisplay::TopView_Control_Btn, "TV"))
            .height(88)
            .at(Anchor::BottomRight)
            .hidden()
            .bind(view.TV_Cockpit_Btn);
    return layer("Top view", {dock(display), controlsSwitch, cockpit});
}

}  // namespace vx
