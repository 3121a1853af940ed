// What the driver sees on the screen.
#include <fmt/format.h>

#include <algorithm>

#include "engine/render/text_3d.h"
#include "engine/ui/rich_text.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

/// Pixels by which a box may overhang.
constexpr float kTolerance = 1.5f;

/// Empty for a component that shows no words.
std::string wordsOf(const Component& component) {
    const auto* caption = dynamic_cast<const Caption*>(&component);
    if (!caption || !component.isLive()) return {};
    const auto* flat = dynamic_cast<const Text*>(&component);
    // A caption is taken to be either a `Text` or a `Text3D`; the cast to a reference throws
    // `std::bad_cast` for any other kind, so a new kind needs a case here.
    const Font font = flat ? flat->font : dynamic_cast<const Text3D&>(component).font;
    if (font == Font::Icons) return {};
    // Only rich captions lose their tags; in a plain one, angle brackets are part of the words.
    return caption->rich ? withoutTags(caption->text) : caption->text;
}

// Goes depth first, an object before its children, which sets the order of `texts` and `textOf`.
// An inactive object hides all below it.
void collectTexts(const Object& object, std::vector<std::string>& texts) {
    if (!object.isActive()) return;
    for (const auto& component : object.components()) {
        if (std::string words = wordsOf(*component); !words.empty()) texts.push_back(std::move(words));
    }
    for (const Object* child : object.childList()) collectTexts(*child, texts);
}

/// The words on a control within another are the inner one's alone.
bool bearsWords(const Object& object, const std::string& capitals) {
    // The whole text must match, though in any case: "ok" finds "OK" but not "OK!". The caller
    // passes `capitals` already converted.
    const auto says = [&](const auto& component) { return toCapitals(wordsOf(*component)) == capitals; };
    const auto within = [&](const Object* child) { return !child->find<Control>() && bearsWords(*child, capitals); };
    return std::ranges::any_of(object.components(), says) || std::ranges::any_of(object.childList(), within);
}

bool isLabelled(const Object& object, const std::string& capitals) {
    const bool pressable = object.find<Button>() || object.find<Toggle>() || object.find<PointerHandler>();
    return pressable && bearsWords(object, capitals);
}

bool isNamed(const Object& object, const std::string& capitals) {
    // A cheap test of the last name, which spares most objects the building of their path.
    if (object.name.size() > capitals.size() || !capitals.ends_with(toCapitals(object.name))) return false;
    // The slash put before both makes the match start at a whole name: "OK" fits "Dialog/OK" but
    // not "Dialog/BOOK".
    return toCapitals("/" + object.path()).ends_with("/" + capitals);
}

// The overlap equals `inner` only when nothing sticks out: an overhang of 1 pixel passes, one of 2
// does not.
bool encloses(const Rect& outer, const Rect& inner) { return outer.grown(kTolerance).intersected(inner) == inner; }

/// Neither shifted, turned nor scaled on purpose.
bool staysInPlace(const UiRect& rect) {
    const Pose& pose = rect.object().localPose();
    return rect.position == Vec2(0) && pose.rotation == kNoRotation && pose.scale == kOne;
}

/// `bounds` is the screen, or within a scroll view the content.
void collectFaults(const Object& element, const Rect& bounds, std::vector<std::string>& faults) {
    const UiRect& rect = element.get<UiRect>();
    for (const Object* child : element.childList()) {
        const Ref<UiRect> inner = child->activeSelf() ? child->find<UiRect>() : nullptr;
        if (!inner) continue;
        const Rect box = inner->placement.box();
        // Below a clipping element the child becomes the limit itself: it may be larger than the
        // window, but what it holds must stay within it.
        const Rect& limit = rect.clipsChildren ? box : bounds;
        const bool flows = element.find<Layout>() && !inner->floating && staysInPlace(*inner);
        const bool matters = child->find<Text>() || child->find<Control>();
        // Two separate faults: a text or control outside the limit, or a child placed by a layout
        // that outgrows its parent. Plain decoration outside a layout may overhang.
        if ((matters && !encloses(limit, box)) || (flows && !encloses(rect.placement.box(), box))) {
            // Not searched further, so one misplaced box is not reported again for everything in
            // it.
            faults.push_back(child->path());
        } else {
            collectFaults(*child, limit, faults);
        }
    }
}

}  // namespace

std::vector<std::string> Driver::texts() {
    // Some texts are brought up to date only by a layout.
    use().get<Ui>().layOut();
    std::vector<std::string> texts;
    for (const Object* root : use().scene().roots()) collectTexts(*root, texts);
    return texts;
}

// Minds the case, unlike `matches`, and looks within one text at a time: words split over two
// texts are not found.
bool Driver::sees(const std::string& part) {
    return std::ranges::any_of(texts(), [&](const std::string& text) { return text.find(part) != text.npos; });
}

std::vector<Ref<Object>> Driver::matches(const std::string& target) {
    use().get<Ui>().layOut();
    const std::string capitals = toCapitals(target);
    std::vector<Ref<Object>> found;
    for (const auto& object : use().scene().objects()) {
        if (!object->life().alive() || !object->isActive()) continue;
        // Matches keep the order of the scene's objects, which decides the one that `find` and
        // `firstPressable` take.
        if (isNamed(*object, capitals) || isLabelled(*object, capitals)) found.emplace_back(*object);
    }
    return found;
}

Object& Driver::find(const std::string& target) {
    const std::vector<Ref<Object>> found = matches(target);
    if (found.empty()) fail("nothing called \"" + target + "\" is shown");
    return *found.front();
}

std::string Driver::textOf(const std::string& target) {
    std::vector<std::string> texts;
    collectTexts(find(target), texts);
    return fmt::format("{}", fmt::join(texts, " "));
}

std::vector<std::string> Driver::layoutFaults() {
    use().get<Ui>().layOut();
    std::vector<std::string> faults;
    // Each canvas is measured against the whole screen; texts in the world are not judged.
    for (const Ref<Canvas>& canvas : ui().canvases()) collectFaults(canvas->object(), {{0, 0}, screenSize()}, faults);
    return faults;
}

}  // namespace vx
