/*
 * Makes texts, icons, pictures and small composite pieces as Widget recipes; no object exists
 * until one is mounted. The text pieces grow from `label`, which adds the Text that later
 * modifiers edit. Modifiers run in call order, so a later size, colour or font replaces the one
 * set by the function beneath, as `title` does with the size of `heading`.
 */
#include "content/kit/kit.h"

namespace vx::kit {
namespace {

using namespace theme;

/// Turns in real time, so it also turns while the game is held.
class Spin final : public Component {
    void onUpdate() override { object().rotate({0, 0, -300 * kFrameTime}); }
};

// The ring reaches 45 of the 48 units from the centre (radius 40 plus half the stroke of 10), so
// the box does not cut it. Its two colours repeat kLine and kAccent as text and do not follow a
// change of the theme.
constexpr const char* kSpinnerArt =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" fill="none" stroke-width="10">
<circle cx="48" cy="48" r="40" stroke="#2C3A54"/>
<path d="M48 8 A40 40 0 0 1 88 48" stroke="#FF3B30" stroke-linecap="round"/></svg>)svg";

}  // namespace

Widget label(std::string text) {
    return Widget("Text").with([text](Object& object) {
        Text& shown = object.add<Text>();
        shown.text = text;
        shown.size = kBodySize;
        shown.color = kText;
    });
}

Widget title(std::string text) { return heading(std::move(text)).name("Title").fontSize(kTitleSize); }

Widget heading(std::string text) {
    return label(std::move(text)).name("Heading").font(Font::Title).fontSize(kHeadingSize).capitals().shrinkToFit();
}

Widget note(std::string text) { return label(std::move(text)).fontSize(kSmallSize).textColor(kMuted); }

Widget caption(std::string text) { return note(std::move(text)).fontSize(20).bold().capitals().shrinkToFit(); }

Widget figure(std::string text, float size) {
    return label(std::move(text)).font(Font::Title).fontSize(size).textColor(kGold).shrinkToFit();
}

Widget icon(std::string name, float size, Color color) {
    return label(std::move(name))
        .name("Icon")
        .font(Font::Icons)
        .fontSize(size)
        .textColor(color)
        .centered()
        .shrinkToFit();
}

Widget box(Color color) { return Widget("Image").background(color); }

// A regular hexagon is 0.866 (half the root of 3) times as high as it is wide from corner to
// corner: a width of 32 gives 27.7. `background` comes before `edit`, which throws without an
// Image and could otherwise pick a child's.
Widget hexagon(Color color, float width, Widgets children) {
    return row(std::move(children))
        .name("Hexagon")
        .justify(Align::Center)
        .size(width, width * 0.866f)
        .background(color)
        .edit<Image>([](Image& image) { image.outline = Outline::Hexagon; });
}

Widget picture(TextureRef texture) {
    return box(kWhite).name("Picture").edit<Image>([texture](Image& image) {
        image.texture = texture;
        image.keepAspect = true;
    });
}

// `bar` is set when the recipe is mounted, so it must still exist then. The bar starts empty.
Widget progressBar(Ref<Image>& bar, Color color) {
    const Widget filled =
        box(color).name("Bar").fill().radius(8).bind(bar).edit<Image>([](Image& image) { image.fill.amount = 0; });
    return box(kLine).name("Progress").height(16).radius(8).add(filled);
}

Widget spinner(float size) {
    return picture(Texture::fromSvg(kSpinnerArt)).name("Spinner").size(size, size).with([](Object& object) {
        object.add<Spin>();
    });
}

Widget logo(float height) {
    // Dividing by 0.866 cancels the factor in `hexagon`: for a height of 100 the badge is 115.5
    // wide and 100 high.
    return row({hexagon(kAccent, height / 0.866f, {title("V").fontSize(height * 0.72f).offset(-height * 0.05f, 0)}),
                title("Vorlix").fontSize(height * 0.98f)})
        .name("Logo")
        .gap(height / 4)
        .height(height * 1.2f);
}

// The value is child 0, so `liveText`, `bind<Text>` and the text modifiers reach it rather than
// the name. `reversed` still lines up the name first.
Widget statRow(std::string name, std::string value) {
    return row({label(std::move(value)).name("Value").bold().textAlign(Align::End),
                label(name).textColor(kMuted).oneLine().flex()})
        .name(name)
        .reversed()
        .minSize(0, 44);
}

Widget statTile(std::string name, std::string value, Color color) {
    return card({figure(std::move(value), 52).name("Value").textColor(color), caption(name)}).name(name).reversed();
}

// The radius is half the height, which makes the ends round.
Widget chip(std::string text, Color color) {
    return row({caption(text).textColor(color)})
        .name(text)
        .padding(kGap, 0)
        .height(40)
        .justify(Align::Center)
        .background(color.withAlpha(0.16f))
        .radius(20);
}

Widget creditsPlate(std::string text) {
    return plate({label(std::move(text)).bold().shrinkToFit(), hexagon(kGold, 32)}).name("Credits").reversed();
}

}  // namespace vx::kit
