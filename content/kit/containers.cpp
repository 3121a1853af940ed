/*
 * Describes the containers and frames that hold other widgets. Rows, columns, grids and stacks
 * come from `container`, and the panels, sheets and dialogs are mostly columns with other spacing
 * and surfaces. A `Widget` is only a description: objects come into being when `canvas` mounts it,
 * and steps given with `with` then work on the finished element. Two graphics draw decoration on
 * an element without a child of their own, so the indices of its children stay as the caller gave
 * them.
 */
#include "content/kit/kit.h"
#include "content/sounds/sounds.h"
#include "engine/audio/audio_source.h"

namespace vx::kit {
namespace {

using namespace theme;

constexpr Color kSheetTop = Color::hex(0x141D30);
constexpr Color kScrim = kInk.withAlpha(0.78f);

// `kGap` is just the default, which a later `gap` in the chain replaces.
Widget container(std::string name, Layout::Kind kind, Widgets children) {
    return Widget(std::move(name))
        .with([kind](Object& object) { object.add<Layout>(kind).gap = kGap; })
        .add(std::move(children));
}

/// Makes its source when it is first needed in a scene.
struct ClickSound {
    Ref<AudioSource> source;

    void play() {
        // Tested at each click, so a source that is gone is replaced by a new one.
        if (!source) {
            source = createObject("Click sound").add<AudioSource>(soundClip(Sound::Click));
            source->playsWhileHeld = true;
        }
        source->play();
    }
};

// Its opaque background replaces the slightly transparent one from `panel`. It returns a reference
// to its argument, so the result must be copied within the same expression.
Widget& lifted(Widget&& surface) {
    return surface.background(kPanel).edit<Image>([](Image& image) {
        image.shadowColor = kBlack.withAlpha(0.45f);
        image.shadowBlur = 48;
    });
}

/// Dims the whole screen from inside a dialog's own element, so that the dialog needs no child for it.
class Backdrop final : public Graphic {
public:
    // Takes the presses outside the dialog's box too, so they do not reach what lies beneath.
    Backdrop() { blocksPointer = true; }

    // A natural size of 0 keeps the dimming out of the layout, so the dialog is sized by its
    // content alone.
    float naturalWidth() const override { return 0; }
    float naturalHeight(float) const override { return 0; }
    bool coversScreen() const override { return true; }
    void draw(const Brush& brush) const override {
        // The rectangle to fill is the clip area, not the dialog's own box, so the dialog's
        // transform is taken off while it is drawn. It has to be put back for whatever is drawn
        // next.
        const Transform2D own = std::exchange(brush.list.state.transform, {});
        brush.list.add(DrawShape{.rect = object().get<UiRect>().placement.clip, .color = kScrim});
        brush.list.state.transform = own;
    }
};

/// Faint track cells that fade out from a screen's top right corner.
class Honeycomb final : public Graphic {
public:
    float naturalWidth() const override { return 0; }
    float naturalHeight(float) const override { return 0; }
    void draw(const Brush& brush) const override {
        // 0.866 is the height of a regular hexagon that is 1 wide, and columns 0.75 of a width
        // apart make the cells interlock.
        constexpr Vec2 kCell{168, 168 * 0.866f};
        constexpr int kColumns = 8, kRows = 5;
        for (int column = 0; column < kColumns; ++column) {
            for (int line = 0; line < kRows; ++line) {
                const Vec2 place{column * 0.75f, line + column % 2 * 0.5f};
                const float strength = 1 - glm::length(place / Vec2(kColumns * 0.75f, kRows));
                if (strength <= 0) continue;
                // The factor 0.94 leaves a thin gap between neighbours.
                const Rect cell = Rect::around((brush.size - place * kCell) * brush.scale, kCell * 0.94f * brush.scale);
                brush.list.add(
                    DrawShape{.rect = cell, .outline = Outline::Hexagon, .color = kLine.withAlpha(0.42f * strength)});
            }
        }
    }
};

}  // namespace

Object& canvas(std::string name, const Widgets& children, int order) {
    // Set again by each canvas, which does no harm: the handler is the same and keeps its sound in
    // one class-wide object.
    ui().onAnyClick = [] { classWide<ClickSound>().play(); };
    Object& root = createObject(std::move(name));
    root.add<Canvas>(order);
    for (const Widget& child : children) child.mount(root);
    return root;
}

Widget row(Widgets children) { return container("Row", Layout::Kind::Row, std::move(children)).align(Align::Center); }

Widget column(Widgets children) { return container("Column", Layout::Kind::Column, std::move(children)); }

Widget grid(int columns, Widgets children) {
    return container("Grid", Layout::Kind::Grid, std::move(children)).edit<Layout>([columns](Layout& layout) {
        layout.columns = columns;
    });
}

Widget stack(Widgets children) { return container("Stack", Layout::Kind::Stack, std::move(children)); }

Widget layer(std::string name, Widgets children) { return Widget(std::move(name)).fill().add(std::move(children)); }

Widget spacer() { return Widget("Spacer").flex(); }

// Thin both ways and stretched across its parent, so it is a lying line in a column and a standing
// one in a row.
Widget divider() { return box(kLine).name("Divider").minSize(kBorder, kBorder).alignSelf(Align::Stretch); }

Widget panel(Widgets children) {
    return column(std::move(children))
        .name("Panel")
        .padding(kGapLarge)
        .background(kPanel.withAlpha(0.96f))
        .border(kLine)
        .radius(kRadius * 1.5f);
}

Widget card(Widgets children) {
    return column(std::move(children)).name("Card").gap(kGapSmall).padding(24).background(kRaised).radius(kRadius);
}

Widget plate(Widgets children) {
    return row(std::move(children))
        .name("Plate")
        .padding(24, kGapSmall)
        .minSize(0, 64)
        .background(kPanel.withAlpha(0.92f))
        .border(kLine)
        .radius(kRadius);
}

Widget screen(std::string title, Action back, Widgets children, Widgets extras) {
    // `back` is copied into the button, not moved, because `hidden` still has to test it. A hidden
    // button remains child 0, so the title's index never changes. `kit::title` is written in full
    // since the parameter has the same name.
    const Widget header =
        row({iconButton("arrow_back", "Back", back).answersEscape().hidden(!back), kit::title(title).flex()})
            .name("Header")
            .gap(24)
            .minSize(0, kControlHeight)
            .add(std::move(extras));
    return sheet(title, {header}).add(std::move(children));
}

Widget backButton(Action back) {
    return iconButton("arrow_back", "Back", std::move(back))
        .answersEscape()
        .at(Anchor::TopLeft, kScreenMargin, kScreenTop);
}

Widget sheet(std::string name, Widgets children) {
    return column(std::move(children))
        .name(std::move(name))
        .fill()
        .gap(kGapLarge)
        .padding(kScreenMargin, kScreenTop)
        .background(kSheetTop)
        .edit<Image>([](Image& image) {
            image.gradient = Gradient::TopToBottom;
            // `fade` is a factor for each channel that turns the top colour into `kInk` at the
            // bottom. It divides by `kSheetTop`, so no channel of that colour may be 0.
            image.fade = {kInk.r / kSheetTop.r, kInk.g / kSheetTop.g, kInk.b / kSheetTop.b};
        })
        .with([](Object& object) { object.add<Honeycomb>(); });
}

Widget overlay(std::string name, Widgets children) {
    return column(std::move(children))
        .name(std::move(name))
        .fill()
        .padding(kEdgeMargin)
        .align(Align::Center)
        .justify(Align::Center)
        .background(kScrim);
}

Widget dialog(std::string title, Widgets children, float width) {
    // One Esc closes a dialog, also while one of its fields has the focus.
    const Widget box =
        lifted(panel({heading(title)})).name("Box").add(std::move(children)).gap(24).padding(48).width(width);
    // Comes after the children were added, so the search finds the fields among them. The box is
    // copied because it is const.
    return overlay(title, {Widget(box).with([](Object& object) {
                       for (const Ref<InputField>& field : object.findAllBelow<InputField>())
                           field->escapeGoesOn = true;
                   })});
}

Widget flatDialog(std::string name, Widgets children, float width) {
    return Widget(std::move(name))
        .with([](Object& object) { object.add<Backdrop>(); })
        .at(Anchor::Center)
        .width(width)
        .gap(24)
        .padding(48)
        .background(kPanel)
        .border(kLine)
        .radius(kRadius * 1.5f)
        .add(std::move(children));
}

Widget actions(Widgets buttons) {
    // Gives short labels such as "OK" the same least width as their neighbours.
    for (Widget& action : buttons) action.minSize(200, kControlHeight);
    return row(std::move(buttons)).name("Actions").justify(Align::End);
}

Widget loadingOverlay(std::string text) {
    // The gap of 24 replaces the default that `overlay` takes over from `column`.
    return overlay("Loading", {spinner(96), heading(std::move(text)).centered()}).gap(24);
}

}  // namespace vx::kit
