/*
 * Describes the controls that take input. Each function first lays out plain widgets, then adds
 * the control in a `with` step and points it at its parts by their index. The order of the
 * children is therefore part of the wiring: whoever adds or moves one has to change the indices as
 * well. Starting values are set last and silently, when the parts that show them are already
 * known.
 */
#include "content/kit/kit.h"

namespace vx::kit {
namespace {

using namespace theme;

constexpr float kWellPadding = 24;

/// The sunken box of a field or drop-down.
Widget well(std::string name, Widgets children) {
    return row(std::move(children))
        .name(std::move(name))
        .padding(kWellPadding, 0)
        .minSize(200, kControlHeight)
        .background(kInk)
        .border(kLine)
        .radius(12)
        .edit<Image>([](Image& image) { image.activeBorderColor = kSelection; });
}

Widget optionRow() {
    return row({label().plain().oneLine().flex(), icon("check", 32, kSelection)})
        .name("Option")
        .padding(kGap, 0)
        .height(60)
        .background(kClear)
        .radius(8)
        .onClick({});
}

Widget optionList() {
    // Without a gap the options, each 60 high, lie directly against each other.
    return stack({scroll(column().gap(0))})
        .name("Options")
        .padding(kGapSmall)
        .background(kRaised)
        .border(kSelection)
        .radius(12);
}

}  // namespace

Widget field(std::string placeholder) {
    // The typed text may run beyond its own box, and the window around it clips what sticks out,
    // so a long entry stays on one line within the field.
    const Widget typed = label().plain().fill().edit<Text>([](Text& text) { text.overflow = Text::Overflow::Visible; });
    const Widget window =
        Widget("Window")
            .flex()
            .alignSelf(Align::Stretch)
            .clipped()
            .add({
                typed,
                label(placeholder).name("Placeholder").textColor(kMuted.withAlpha(0.7f)).oneLine().fill(),
                box(kSelection).name("Caret").at(Anchor::Left).size(0, 36),
            });
    return well(placeholder, {window}).with([](Object& object) {
        InputField& input = object.add<InputField>();
        // Child 0 is the window, and its children are the text, the placeholder and the caret, in
        // the order given above.
        input.label = object.child(0).child(0).get<Text>();
        input.placeholder = object.child(0).child(1);
        input.caret = object.child(0).child(2).get<UiRect>();
    });
}

Widget passwordField(std::string placeholder) {
    // Can edit the `InputField` because `field` has already added it by then.
    return field(std::move(placeholder)).edit<InputField>([](InputField& input) { input.masked = true; });
}

Widget labelled(std::string text, Widget control) {
    return column({caption(text), std::move(control)}).name(text).gap(kGapSmall);
}

Widget toggle(std::string text, bool on) {
    const Widget mark =
        row({icon("check", 34, kInk)}).name("Mark").fill().justify(Align::Center).background(kSelection);
    // The mark fills the box, so it repeats the radius of 10, or its corners would stick out of
    // the rounded ones. It starts hidden.
    const Widget tickBox =
        box(kInk).name("Box").size(44, 44).border(kMuted).radius(10).add(Widget(mark).radius(10).hidden());
    // The label is child 0 but is drawn after the box, as the row is reversed. The mark is thus
    // found at child 1, child 0.
    return row({label(text).name("Label"), tickBox})
        .name(text)
        .reversed()
        .padding(12, 0)
        .minSize(0, kControlHeight)
        .background(kClear)
        .radius(12)
        .with([on](Object& object) {
            Toggle& control = object.add<Toggle>();
            control.mark = object.child(1).child(0);
            // Needs `mark` to be set, since that is what shows the state.
            control.setOnSilently(on);
        });
}

Widget toggleGroup(Widgets toggles) {
    return row(std::move(toggles)).name("Toggles").with([](Object& object) { object.add<ToggleGroup>(); });
}

Widget slider(std::string name, float value) {
    const Widget track = box(kLine).name("Track").height(12).radius(6).flex().add({
        box(kSelection).name("Bar").fill().radius(6),
        box(kText).name("Handle").size(40, 40).radius(20),
    });
    // The padding of 24 leaves room for half of the handle, 20, when it stands at either end of
    // the track.
    return row({track}).name(std::move(name)).padding(24, 0).minSize(200, kControlHeight).with([value](Object& object) {
        Slider& control = object.add<Slider>();
        control.bar = object.child(0).child(0).get<Image>();
        control.handle = object.child(0).child(1).get<UiRect>();
        // Comes after the bar and the handle are assigned, because they show the value.
        control.setValueSilently(value);
    });
}

Widget dropdown(std::string name, std::vector<std::string> options) {
    return well(std::move(name), {label().plain().oneLine().flex(), icon("expand_more", 36, kMuted)})
        .with([options](Object& object) {
            Dropdown& control = object.add<Dropdown>();
            control.caption = object.child(0).get<Text>();
            // The list and its rows are handed over as prefabs, so the element itself holds just
            // the caption and the arrow.
            control.list = optionList().prefab();
            control.row = optionRow().prefab();
            control.setOptions(options);
        });
}

}  // namespace vx::kit
