/*
 * Supplies the strat parts with what they need on screen: a prefab for their buttons, icons, curb
 * textures, a sound, and two callbacks that place and lift a button. The panel itself holds only
 * empty areas and a notice; the prefab is handed over in refButton for the buttons to be made
 * from. The callbacks work on the areas that the returned layer binds, so that layer must be built
 * before a button is lifted.
 */
#include <cmath>

#include "content/screens/race/controls.h"
#include "content/screens/race/each_frame.h"
#include "content/sounds/sounds.h"
#include "content/world/art.h"
#include "engine/audio/audio_source.h"
#include "game/race/control/strat_part_button.h"
#include "game/race/control/strat_parts.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

// The StratPartButton is added here, and a click is bound to its Pressed. markSelection fetches
// that component each frame, so a card without it could not be marked.
void makeButton(Object& card) {
    card.add<Button>().onClick.bind(call(card.add<StratPartButton>(), &StratPartButton::Pressed));
    UiRect& rect = card.get<UiRect>();
    rect.anchorMin = rect.anchorMax = Vec2(0);
}

/// Over the dashboard the buttons follow an arc; in the top view their row places them.
Vec2 placeButton(Object& button, bool inTopView, std::size_t index) {
    UiRect& rect = button.get<UiRect>();
    // Set again at each placing, since liftOnto leaves the anchors at the middle of the layer.
    rect.anchorMin = rect.anchorMax = Vec2(0);
    if (inTopView) return Vec2(0);
    const auto i = static_cast<float>(index);
    // Steps of 202 across and 22 degrees along a sine: index 0 lies at (150, 100), index 1 at
    // about (352, 175), and index 4, at 88 degrees, near the top at (958, 300). From index 5 on
    // the arc sinks again.
    return {i * 202 + 150, std::sin(glm::radians(i * 22)) * 200 + 100};
}

/// Anchors a button to the middle of `layer`, where it stays for the moment.
void liftOnto(Object& layer, Object& button) {
    const Placement& room = layer.get<UiRect>().placement;
    UiRect& rect = button.get<UiRect>();
    rect.anchorMin = rect.anchorMax = Vec2(0.5f);
    // Positions count from the anchor, now the middle, so half the layer's size is taken off: in a
    // layer of 1920 by 1080, a local centre of (500, 300) becomes (-460, -240). The button's box
    // is read before setParent, while it still tells where the button was.
    rect.position = room.toLocal(rect.placement.box().center()) - room.size / 2.f;
    button.setParent(layer, false);
}

void markSelection(Object& card) {
    const bool selected = card.get<StratPartButton>().isSelected;
    Image& face = card.get<Image>();
    face.borderColor = selected ? kGold : kLine;
    face.borderWidth = selected ? 2 * kBorder : kBorder;
}

Prefab partButton() {
    return box(kPanel)
        .name("StratPart")
        .size(176, 168)
        .radius(kRadius)
        .border(kLine)
        .add({picture().name("img").size(96, 96).at(Anchor::Top, 0, 20),
              box(kGold).size(36, 36).radius(18).at(Anchor::TopRight, kGapSmall),
              label().name("num").bold().textColor(kInk).centered().size(36, 36).at(Anchor::TopRight, kGapSmall),
              caption("").name("key").at(Anchor::TopLeft, 14, 12),
              label()
                  .name("title")
                  .bold()
                  .fontSize(kSmallSize)
                  .centered()
                  .shrinkToFit()
                  .width(156)
                  .at(Anchor::Bottom, 0, 14)})
        .with(makeButton)
        .with(eachFrame(markSelection))
        .prefab();
}

Widget emptyNotice() {
    // The check sits on the holder, which stays active, and not on the plate that it shows and
    // hides.
    return layer("Empty", {plate({note("No strat parts to use")}).at(Anchor::Bottom, 0, 320).hidden()})
        .with(eachFrame([](Object& holder) { holder.child(0).setActive(StratParts::self()->isOpenButEmpty()); }));
}

}  // namespace

Widget stratPartPanel(StratParts& parts) {
    parts.refButton = partButton();
    parts.icons = stratPartIcons();
    parts.weatherIcons = {{1, raceIcon("rain")}, {2, raceIcon("cloud")}, {3, raceIcon("sun")}};
    parts.curbs.tileTexture = removedCurbTexture();
    parts.curbs.boundTexture = curbTexture();
    parts.selectSound = parts.object().add<AudioSource>(soundClip(Sound::StratPart));
    parts.placeButton = placeButton;
    // buttonsArea is bound only by the layer returned below, so it is looked up when a button is
    // lifted and not now. Its parent is that whole layer, which takes the button out of the arc.
    parts.liftButton = [&parts](Object& button) { liftOnto(*parts.buttonsArea->parent(), button); };

    return layer(
        "Strat parts",
        {layer("buttonsArea").at(Anchor::Bottom, 0, 96).size(Canvas::kLeastSize.x, 400).bind(parts.buttonsArea),
         row().name("topViewArea").at(Anchor::Bottom, 0, 216).bind(parts.topViewArea), emptyNotice()});
}

}  // namespace vx
