/*
 * Describes the buttons in layers: `pressable` gives any widget its surface, border and action,
 * `button` puts a label in it, and most of the others restyle the result. Later calls in a chain
 * override earlier ones, which is how a link gets a clear background on top of the raised one.
 * Texts that also name the element are copied, and only those used once are moved.
 */
#include "content/kit/kit.h"

namespace vx::kit {
namespace {

using namespace theme;

// Returns a reference to the very widget it was given, often a temporary. The result has to be
// used up or copied within the same expression, as the callers do by returning it as a `Widget`.
Widget& pressable(Widget&& widget, Color color, Action action) {
    return widget.background(color)
        .border(kLine)
        .radius(kRadius)
        .onClick(std::move(action))
        .edit<Image>([](Image& image) { image.activeBorderColor = kSelection; });
}

// Has to run after the edit in `pressable`, whose active border colour it replaces.
void markAsMain(Image& image) {
    image.color = image.borderColor = kAccent;
    image.activeBorderColor = Color::hex(0xFF9A93);
}

}  // namespace

Widget button(std::string text, Action action) {
    return pressable(row({label(text).name("Label").bold().centered().shrinkToFit()}), kRaised, std::move(action))
        .name(text)
        .gap(12)
        .padding(28, 0)
        .minSize(kControlHeight, kControlHeight)
        .justify(Align::Center);
}

Widget primaryButton(std::string text, Action action) {
    return button(std::move(text), std::move(action)).edit<Image>(markAsMain);
}

Widget okButton(Action action) { return primaryButton("OK", std::move(action)).answersEscape().answersEnter(); }

// Enter is left out on purpose of the keys it answers, unlike in `okButton`, so a dialog can give
// that key to its main action.
Widget cancelButton(Action action) { return button("Cancel", std::move(action)).answersEscape(); }

Widget closeButton(Action action) { return button("Close", std::move(action)).answersEscape(); }

// The icon is added after the label and only drawn before it, so code that takes the label as
// child 0 works for this button too.
Widget button(std::string iconName, std::string text, Action action) {
    return button(std::move(text), std::move(action)).add(icon(std::move(iconName), 32)).reversed();
}

Widget iconButton(std::string iconName, std::string name, Action action) {
    return pressable(row({icon(std::move(iconName))}), kRaised, std::move(action))
        .name(std::move(name))
        .size(kControlHeight, kControlHeight)
        .justify(Align::Center);
}

Widget linkButton(std::string text, Action action) {
    return button(std::move(text), std::move(action))
        .textColor(kSelection)
        .fontSize(24)
        .padding(kGap, 0)
        .background(kClear)
        .edit<Image>([](Image& image) { image.borderWidth = 0; });
}

Widget menuButton(std::string text, std::string description, Action action, bool primary) {
    const Color soft = primary ? kText : kMuted;
    const Widgets parts{heading(text).name("Label").fontSize(36),
                        note(std::move(description)).textColor(soft).shrinkToFit(),
                        icon("chevron_right", 56, soft).at(Anchor::Right, 32)};
    return pressable(column(parts), kPanel, std::move(action))
        .name(text)
        .gap(2)
        .minSize(0, 104)
        .justify(Align::Center)
        .edit<Layout>([](Layout& layout) { layout.padding = {.left = 56, .right = 88}; })
        .edit<Image>([primary](Image& image) {
            // Replaces the rounded corners from `pressable` by a slant. The main button's colours
            // come last, over the panel's.
            image.radius = 0;
            image.slant = 24;
            if (primary) markAsMain(image);
        });
}

Widget cardButton(std::string name, Widgets children, Action action) {
    return pressable(card(std::move(children)), kRaised, std::move(action)).name(std::move(name));
}

Widget tabs(Widgets tabButtons) {
    return row(std::move(tabButtons)).name("Tabs").gap(6).padding(6).background(kInk).border(kLine).radius(kRadius + 4);
}

Widget tab(std::string text, Action action) {
    // `flex()` lets the tabs share the strip, and a long label shrinks to fit its share, as
    // `button` asks for.
    return button(std::move(text), std::move(action))
        .flex()
        .padding(kGap, 0)
        .background(kClear)
        .edit<Image>([](Image& image) { image.borderWidth = 0; });
}

}  // namespace vx::kit
