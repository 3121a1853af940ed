/*
 * Provides the parts of the screen over a build site: the turn plate, hints, the race button and
 * the overview map. None of them stores the state of the game. They take conditions and cues as
 * functions, ask them again in each frame and set colours, texts and visibility from the answers.
 * Whatever those functions refer to must therefore live as long as the widgets.
 */
#include "content/screens/building_hud.h"

#include <algorithm>

#include "content/screens/race/each_frame.h"
#include "engine/render/display.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

// In canvas units. Both the frame and the camera's picture are sized by it, which keeps them on
// top of each other.
constexpr Vec2 kMapSize{448, 320};
constexpr Rect kWholeScreen{{0, 0}, {1, 1}};

Rect cornerViewport() {
    // The share of the screen that one canvas unit covers. On a screen of 1920 by 1080 at scale 1,
    // the map takes 448 / 1920 = 0.233 of the width and 320 / 1080 = 0.296 of the height. The
    // viewport counts y upwards from the bottom edge.
    const Vec2 unit = Canvas::scaleOn(screenSize()) / screenSize();
    const Vec2 corner{1 - kEdgeMargin * unit.x, kEdgeMargin * unit.y};
    return {corner - Vec2(kMapSize.x * unit.x, 0), corner + Vec2(0, kMapSize.y * unit.y)};
}

}  // namespace

Widget turnPlate(Ref<Text>& txtTurn, Ref<Text>& txtTimer, TurnCues cues) {
    const auto colorOfTurn = [cues] { return cues.isMine() ? kGo : kMuted; };
    const Widget badge =
        hexagon(kMuted, 76, {icon("hourglass_top", 40, kInk).at(Anchor::Center)}).everyFrame([=](Object& shape) {
            // Child 0 is the icon given to the hexagon above; its text is the symbol's name.
            shape.get<Image>().color = colorOfTurn();
            shape.child(0).get<Text>().text = cues.isMine() ? "back_hand" : "hourglass_top";
        });
    const Widget bar = box(kMuted).height(8).radius(4).everyFrame([=](Object& strip) {
        strip.get<Image>().color = colorOfTurn();
        // The clamp keeps the bar within its ends when the clock overshoots: a share of -0.02 is
        // drawn as 0.
        strip.get<Image>().fill.amount = std::clamp(cues.timeLeft(), 0.f, 1.f);
    });
    const Widget texts = column({heading("Turn: AI").name("txtTurn").plain().oneLine().bind(txtTurn),
                                 label().name("txtTimer").bold().oneLine().bind(txtTimer), bar});
    return plate({badge, Widget(texts).gap(6).flex()})
        .name("Turn")
        .gap(20)
        .padding(20, kGap)
        .width(520)
        .passThrough()
        .everyFrame([cues](Object& frame) { frame.get<Image>().borderColor = cues.isMine() ? kGo : kLine; });
}

Widget hintPlate(std::string iconName, Color color, std::string text) {
    return plate({icon(std::move(iconName), 36, color), label(std::move(text)).bold()}).name("Hint").passThrough();
}

Widget undoHint() { return hintPlate("touch_app", kGo, "Tap a green piece to undo back to it. It costs your turn"); }

Widget deadEndHint() { return hintPlate("block", kAccent, "Dead end: no cell is free, so a piece has to go"); }

Widget hintWhile(std::function<bool()> condition, Widget hint) {
    // The stack is what gets switched, not the hint inside it. A hint that is also bound to a
    // builder's field thus keeps its own active state.
    return shownWhile(std::move(condition), stack({std::move(hint)}).at(Anchor::Bottom, 0, kEdgeMargin));
}

Widget completionPlate() {
    return plate({icon("sports_score", 44, kGo), heading("Track complete")}).height(kControlHeight);
}

Widget raceButton(std::string text, Action action) {
    return primaryButton(std::move(text), std::move(action))
        .font(Font::Title)
        .fontSize(kHeadingSize)
        .capitals()
        .size(320, 104)
        .at(Anchor::BottomRight, kEdgeMargin)
        .hidden();
}

Widget overviewMap(Ref<Camera> camera, std::function<bool()> isComplete) {
    const auto follow = [=, opened = 0.f](Object& frame) mutable {
        // Grows by 2.5 per second, so the map needs 0.4 seconds to open. It falls back to 0 at
        // once when the track is no longer complete, as after an undo.
        opened = isComplete() ? moveTowards(opened, 1, 2.5f * kFrameTime) : 0;
        const float eased = glm::smoothstep(0.f, 1.f, opened);
        const Rect corner = cornerViewport();
        // At 0 the picture lies in the corner, at 1 it fills the screen. The easing is slow at
        // both ends: a quarter of the way in time gives 0.156 of the way in space.
        camera->viewport = {glm::mix(corner.min, kWholeScreen.min, eased),
                            glm::mix(corner.max, kWholeScreen.max, eased)};
        // Two cameras with shadows would redraw the one shadow map twice a frame.
        camera->showsShadows = opened == 1;
        // The main camera casts the shadows until the map is fully open, and then draws no layers,
        // because the map covers it. Closing the map gives both back.
        if (const Ref<Camera> beneath = Camera::main()) {
            beneath->showsShadows = opened < 1;
            beneath->layers = opened < 1 ? kAllLayers : 0;
        }
        // Made transparent instead of inactive, so that this function keeps running and can bring
        // the frame back.
        frame.get<UiRect>().opacity = opened > 0 ? 0 : 1;
    };
    return box(kClear)
        .name("Overview")
        .size(kMapSize.x, kMapSize.y)
        .at(Anchor::BottomRight, kEdgeMargin)
        .edit<Image>([](Image& frame) {
            frame.borderWidth = 6;
            frame.borderColor = kPanel;
        })
        .passThrough()
        .with(eachFrame(follow));
}

Widget shownWhile(std::function<bool()> condition, Widget content) {
    // Sits on the holder and switches the child, so it goes on running while the content is
    // inactive. It sets the state in each frame, so any other `setActive` on the content lasts
    // until the next one. The content starts hidden and cannot flash up before the first check.
    const auto follow = [condition](Object& holder) { holder.child(0).setActive(condition()); };
    return layer("Holder", {content.hidden()}).with(eachFrame(follow));
}

}  // namespace vx
