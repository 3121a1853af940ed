// The widgets from which every screen is made:
//
//     using namespace kit;
//     canvas("Canvas", {
//         screen("Garage", call(garage, &Garage::leave), {
//             row({
//                 panel({heading("Your parts"), list(garage.parts, "No parts yet").flex()}).flex(),
//                 panel({statRow("Credits", "0").bind(garage.credits), spacer(),
//                        primaryButton("Race", call(garage, &Garage::race))}).width(560),
//             }).align(Align::Stretch).flex(),
//         }),
//     });
//
// Brackets give a widget's children in order. An element is named after its label; `name` renames it.
// Icons are named as in Material Icons: "flag", "local_gas_station", "emoji_events".
#pragma once

#include "content/kit/widget.h"

namespace vx::kit {

/// Builds a top-level canvas. Its children are placed by their anchors, later ones on top.
Object& canvas(std::string name, const Widgets& children = {}, int order = 0);

// Containers

/// Centres its children vertically.
Widget row(Widgets children = {});
/// Stretches its children to its width.
Widget column(Widgets children = {});
Widget grid(int columns, Widgets children = {});
/// Children on top of each other, each filling it unless it has a size or an anchor: the pages of tabs.
Widget stack(Widgets children = {});
/// An invisible sheet over the whole parent, whose children are placed by their anchors.
Widget layer(std::string name, Widgets children = {});
/// Takes up what is left of a row or column.
Widget spacer();
Widget divider();
/// A padded column on a dark surface.
Widget panel(Widgets children = {});
/// A smaller, lighter one, to lie on a panel.
Widget card(Widgets children = {});
/// A compact row on a dark surface, to float over the world.
Widget plate(Widgets children = {});

// Frames

/// A full screen that blocks all beneath: [0 header [0 back button, 1 title, `extras`...], `children`... in a column].
/// Without `back` the button is hidden. Give one child `flex()` to fill the height.
Widget screen(std::string title, Action back, Widgets children, Widgets extras = {});
/// A screen without the header: [`children`... in a column].
Widget sheet(std::string name, Widgets children);
/// The way back, anchored where every screen has it: for a `sheet`, or over the world.
Widget backButton(Action back);
/// Dims and blocks all beneath, and centres `children` in a column without a surface of their own.
Widget overlay(std::string name, Widgets children = {});
/// A modal box: [0 box [0 heading, `children`...]]. End it with `actions`.
Widget dialog(std::string title, Widgets children, float width = 880);
/// A modal box whose parts are the element's own children, for code that reaches them by index: [`children`...].
Widget flatDialog(std::string name, Widgets children, float width = 880);
/// The buttons at the foot of a dialog or form, to the right. The main action goes last.
Widget actions(Widgets buttons);
/// Blocks all beneath: [0 spinner, 1 text].
Widget loadingOverlay(std::string text = "Loading");

// Text

Widget title(std::string text);
Widget heading(std::string text);
Widget label(std::string text = {});
/// Smaller and muted.
Widget note(std::string text = {});
/// Small muted capitals, over a value or a group.
Widget caption(std::string text);
/// A big gold number.
Widget figure(std::string text, float size = 64);
/// A `Text` whose text is the icon's name.
Widget icon(std::string name, float size = 36, Color color = theme::kText);

// Pictures

/// A plain rectangle.
Widget box(Color color);
Widget hexagon(Color color, float width, Widgets children = {});
/// Keeps its proportions. Give it a size.
Widget picture(TextureRef texture = {});
/// [0 bar], an `Image` whose `fill.amount` is the progress. `bar` is pointed at it.
Widget progressBar(Ref<Image>& bar, Color color = theme::kAccent);
Widget spinner(float size = 72);
Widget logo(float height = 96);

// Buttons. Each has its `Image` and `Button` on the element and its label, "Label", as child 0.

Widget button(std::string text, Action action = {});
/// The one main action of a screen.
Widget primaryButton(std::string text, Action action = {});
/// "OK", the only answer of a message box, which Esc and Enter press too.
Widget okButton(Action action);
/// "Cancel", the way out of a dialog, which Esc presses too.
Widget cancelButton(Action action);
/// "Close", the way out of a dialog that only shows something, which Esc presses too.
Widget closeButton(Action action);
/// [0 label, 1 icon], with the icon drawn first.
Widget button(std::string iconName, std::string text, Action action);
/// Square: [0 icon]. `name` is what tests and the element call it.
Widget iconButton(std::string iconName, std::string name, Action action = {});
/// Bare text, for a link.
Widget linkButton(std::string text, Action action = {});
/// Large and slanted: [0 label, 1 description, 2 arrow].
Widget menuButton(std::string text, std::string description, Action action = {}, bool primary = false);
/// A card that can be pressed: [`children`...].
Widget cardButton(std::string name, Widgets children, Action action = {});
/// The strip that holds `tab`s, which share its width.
Widget tabs(Widgets tabButtons);
/// Clear, until the colour of its image is set to mark it as the open one.
Widget tab(std::string text, Action action = {});

// Controls. `bind` finds the control inside.

/// The `InputField` is on the element.
Widget field(std::string placeholder);
Widget passwordField(std::string placeholder);
/// A control under its caption: [0 caption, 1 control].
Widget labelled(std::string text, Widget control);
/// [0 label "Label", 1 box [0 mark]]. Inside `toggleGroup` only one is on.
Widget toggle(std::string text, bool on = false);
Widget toggleGroup(Widgets toggles);
/// [0 track [0 bar, 1 handle]].
Widget slider(std::string name, float value = 0);
/// [0 caption, 1 arrow].
Widget dropdown(std::string name, std::vector<std::string> options = {});

// Lists. Give them a height or `flex()`.

/// Scrolls `content`, a column, grid or (sideways) row: [0 viewport [0 content], 1 scroll bar].
Widget scroll(Widget content);
Widget scrollSideways(Widget content);
/// Scrolls a column that `rows` is pointed at, and says `emptyText` while no row in it is shown:
/// [0 viewport [0 rows], 1 scroll bar, 2 empty text].
Widget list(Ref<Object>& rows, std::string emptyText);

struct TableColumn {
    std::string heading;
    /// Its share of the width.
    float share = 1;
    Align align = Align::Start;
    /// The name of its cell in a `tableRow`, by which game code finds it. Without one the cell is "Text".
    std::string cell = {};
};
using TableColumns = std::vector<TableColumn>;

/// A list under headings: [0 headings, 1 list].
Widget table(const TableColumns& columns, Ref<Object>& rows, std::string emptyText);
/// One line of text for each column, named after the column's `cell`. Use its `prefab()` for the rows of a table.
Widget tableRow(const TableColumns& columns, std::vector<std::string> texts = {});
/// A row whose cells are any widgets, one for each column.
Widget tableRowOf(const TableColumns& columns, Widgets cells);

// Read-outs. The value comes first among the texts, so `bind` on a `Ref<Text>` finds it.

/// A name at the left and a value at the right: [0 value, 1 name].
Widget statRow(std::string name, std::string value = {});
/// A card with a big value under its name: [0 value, 1 name].
Widget statTile(std::string name, std::string value = {}, Color color = theme::kText);
/// A small coloured pill: [0 text].
Widget chip(std::string text, Color color = theme::kSelection);
/// A plate with the credits' coin: [0 text, 1 coin].
Widget creditsPlate(std::string text = {});

}  // namespace vx::kit
