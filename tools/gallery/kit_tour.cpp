// The widget kit on two pages, for whoever builds a screen.
#include "content/kit/kit.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

using namespace kit;

// Lays out the left-hand panel, with at least one of each control and the variants that look
// different, such as disabled, icon and switched-on ones. It sets no width of its own; the tour
// gives it 1080.
Widget buttonsAndControls() {
    return panel({
        tabs({tab("Open tab").background(theme::kLine), tab("Tab")}),
        row({primaryButton("Primary"), button("Plain"), button("Disabled").disabled(), button("flag", "Icon", {}),
             iconButton("close", "Close"), linkButton("Link")}),
        menuButton("Menu button", "With a description"),
        grid(2,
             {labelled("Field", field("Type here")), labelled("Drop-down", dropdown("Choice", {"First", "Second"}))}),
        row({toggle("On", true), toggle("Off"), slider("Slider", 0.3f).flex()}),
        label("Rich <b>bold</b>, <i>italic</i>, <color=lime>lime</color> and <size=36>large</size> text"),
        row({chip("Chip"), chip("Gold", theme::kGold), creditsPlate("295,000 VC"), spinner(56)}),
    });
}

const Tour kKit("kit", [](Gallery& gallery) {
    Driver game(gallery.options({.bare = true}));
    const TableColumns columns{{"Place", 0.5f}, {"Driver", 2}, {"Points", 1, Align::End}};
    // Empty until the table is built inside the canvas, which points it at the object that holds
    // the table's rows. It must not be dereferenced before that.
    Ref<Object> rows;
    Object& root =
        canvas("Canvas", {screen("Widget kit", [] {},
                                 {row({
                                          buttonsAndControls().width(1080),
                                          panel({grid(2, {statTile("Tile", "42"),
                                                          card({statRow("Row", "7"), statRow("Another", "1:07.50")})}),
                                                 table(columns, rows, "No drivers yet").flex()})
                                              .flex(),
                                      })
                                      .gap(24)
                                      .align(Align::Stretch)
                                      .flex()})});
    // The rows are mounted after the canvas, once `rows` is set. They take the same columns as the
    // table so that their cells line up with its headings, and the long name shows how a cell
    // copes with too much text.
    for (int place = 1; place <= 12; ++place) {
        tableRow(columns, {std::to_string(place), "A driver with a very long name", "1,250"}).mount(*rows);
    }
    // Replaces the hint "Type here", so the picture shows a field with text in it.
    game.fill("Field", "Typed text");
    gallery.shoot(game, "widgets");

    // Leaves the table without rows behind the dialog, which is the case its "No drivers yet" text
    // is for.
    destroyChildren(*rows);
    flatDialog("Dialog", {heading("Dialog"), label("It dims and blocks all beneath."),
                          actions({button("Cancel"), primaryButton("OK")})})
        .mount(root);
    // Gives the removed rows and the new dialog a frame to take effect before the picture.
    game.step();
    gallery.shoot(game, "dialog");
});

}  // namespace
}  // namespace vx
