/*
 * Drives the element trees of the canvases: it finds what lies under the pointer, passes presses,
 * drags and keys on, and draws. A press picks the control that is held until the release, though a
 * drag may pass it to a scroll view; keys go to the focused control or else to a button that
 * answers them. Hit tests walk the children backwards and drawing walks them forwards, so what is
 * drawn last is hit first. Hit tests read the placements of the last layout, which is why input
 * and drawing lay out before they ask.
 */
#include "engine/ui/ui.h"

#include <algorithm>
#include <utility>

#include "engine/render/display.h"
#include "engine/ui/layout_pass.h"

namespace vx {
namespace {

// In canvas units.
constexpr float kDragThreshold = 16;
constexpr float kWheelStep = 120;

constexpr float kHoverFadeSeconds = 0.08f;
constexpr float kDisabledOpacity = 0.38f;

// The box is tested only after the children, so a child that sticks out of its parent is still
// found. An element that is not solid yields nothing, and the search goes on with what lies
// beneath it.
Ref<Object> topmostAt(Object& element, Vec2 pixel) {
    const UiRect* rect = element.activeSelf() ? element.find<UiRect>().get() : nullptr;
    if (!rect || rect->ignoresPointer || !rect->placement.clip.contains(pixel)) return {};
    const std::vector<Object*>& children = element.childList();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Ref<Object> found = topmostAt(**child, pixel)) return found;
    }
    const Ref<Graphic> graphic = element.find<Graphic>();
    if (!rect->placement.contains(pixel) && !(graphic && graphic->coversScreen())) return {};
    const bool solid = (graphic && graphic->enabled() && graphic->blocksPointer) || element.find<Control>();
    return solid ? &element : nullptr;
}

// Gathers in drawing order, so the topmost button comes last.
void collectAnsweringButtons(const Object& element, bool Button::* answers, std::vector<Ref<Button>>& found) {
    if (!element.activeSelf()) return;
    const Ref<Button> button = element.find<Button>();
    if (button && (*button).*answers) found.push_back(button);
    for (const Object* child : element.childList()) collectAnsweringButtons(*child, answers, found);
}

bool reaches(const Rect& area, const Rect& screen) {
    return area.min.x <= screen.min.x && area.min.y <= screen.min.y && area.max.x >= screen.max.x &&
           area.max.y >= screen.max.y;
}

/// The topmost shown element that swallows presses all over the screen: the scrim of an open question, message or
/// hint, or else a screen.
const Object* coveringLayer(const Object& element, const Rect& screen) {
    const UiRect* rect = element.activeSelf() ? element.find<UiRect>().get() : nullptr;
    // Descendants are confined by this clip too, so none of them can cover the screen if it does
    // not reach.
    if (!rect || rect->ignoresPointer || !reaches(rect->placement.clip, screen)) return nullptr;
    const std::vector<Object*>& children = element.childList();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (const Object* found = coveringLayer(**child, screen)) return found;
    }
    const Ref<Graphic> graphic = element.find<Graphic>();
    if (!graphic || !graphic->enabled() || !graphic->blocksPointer) return nullptr;
    return graphic->coversScreen() || reaches(rect->placement.box(), screen) ? &element : nullptr;
}

/// What can be pressed or set there; a scroll view only carries the others.
void collectUsableControls(const Object& element, std::vector<Ref<Control>>& found) {
    if (!element.activeSelf()) return;
    const Ref<Control> control = element.find<Control>();
    if (control && control->usable() && control->respondsVisibly()) found.push_back(control);
    for (const Object* child : element.childList()) collectUsableControls(*child, found);
}

/// The nearest view around an element that has anywhere to scroll to.
Ref<ScrollView> scrollerOf(Ref<Object> element) {
    for (; element; element = element->parent()) {
        const Ref<ScrollView> view = element->find<ScrollView>();
        if (view && view->usable() && view->range() > 0) return view;
    }
    return {};
}

}  // namespace

Ui::Ui() { input().setOverlay(this); }

std::vector<Ref<Canvas>> Ui::canvases() const {
    // A sorted copy, so `canvases_` keeps the order of attachment, on which the stable sort relies
    // for canvases of equal order.
    std::vector<Ref<Canvas>> live = canvases_;
    std::erase_if(live, [](const Ref<Canvas>& canvas) { return !canvas || !canvas->isLive(); });
    std::ranges::stable_sort(live, {}, [](const Ref<Canvas>& canvas) { return canvas->order; });
    return live;
}

void Ui::layOut() {
    for (const Ref<Canvas>& canvas : canvases()) layOutCanvas(canvas->object(), screenSize());
}

Ref<Object> Ui::elementAt(Vec2 pixel) const {
    const std::vector<Ref<Canvas>> all = canvases();
    for (auto canvas = all.rbegin(); canvas != all.rend(); ++canvas) {
        if (Ref<Object> found = topmostAt((*canvas)->object(), pixel)) return found;
    }
    return {};
}

Ref<Control> Ui::controlAt(Vec2 pixel) const {
    const Ref<Object> element = elementAt(pixel);
    return element ? element->findAbove<Control>() : nullptr;
}

void Ui::focus(const Ref<Control>& control) {
    focused_ = control;
    display().setTextInput(static_cast<bool>(control));
}

bool Ui::takesKeys() const { return focused_ && focused_->usable() && focused_->takesKeys(); }

bool Ui::coversPointer() {
    layOut();
    return static_cast<bool>(elementAt(pointerPosition()));
}

void Ui::handleInput() {
    const Input& in = input();
    const Input::Switch& primary = in.button(MouseButton::Primary);
    if (primary.pressed || in.wheel() != 0 || (held_ && primary.released)) layOut();
    if (primary.pressed) {
        press(in.pointer());
    } else if (held_ && primary.held) {
        drag(in.pointer());
    } else if (held_) {
        release(in.pointer());
    }
    if (in.wheel() != 0) turnWheel(in.pointer(), in.wheel());
    // Before the keys are handed on, so that Esc in a field only leaves the field, unless the field hands it on.
    for (const auto& [key, answers] :
         {std::pair{Key::Escape, &Button::answersEscape}, {Key::Enter, &Button::answersEnter}}) {
        if (!in.key(key).pressed) continue;
        if (takesKeys()) {
            const Ref<InputField> field = focused_->object().find<InputField>();
            // Enter, and Esc without `escapeGoesOn`, stay with the focused control and press no
            // button.
            if (key != Key::Escape || !field || !field->escapeGoesOn) continue;
            focus({});
        }
        // Repeated for each key, because a click for Esc may have changed what Enter meets.
        layOut();
        if (const Ref<Button> answer = answeringButton(answers)) {
            click(*answer);
        } else if (const Ref<Button> only = onlyButtonOnTop()) {
            click(*only);
        }
    }
    for (const Keystroke& stroke : in.keystrokes()) {
        // Asked anew at each stroke, since typing one can move or end the focus.
        if (takesKeys()) {
            focused_->typed(stroke);
        } else if (stroke.key == Key::Tab) {
            InputField::moveFocus();
        }
    }
}

void Ui::press(Vec2 pixel) {
    held_ = controlAt(pixel);
    // A disabled control cannot be held, but a list can still be dragged by it.
    if (held_ && !held_->usable()) held_ = scrollerOf(held_->object());
    pressedAt_ = pixel;
    focus(held_ && held_->takesKeys() ? held_ : nullptr);
    if (held_) held_->pressed(pixel);
}

void Ui::drag(Vec2 pixel) {
    // On a 1280 x 720 screen the scale is 2/3, so the pointer must move more than about 10.7
    // pixels.
    const bool moved = glm::distance(pixel, pressedAt_) > kDragThreshold * Canvas::scaleOn(screenSize());
    if (const Ref<ScrollView> view = moved && !held_->keepsDrag() ? scrollerOf(held_->object()) : nullptr) {
        // The control is let go without a click. The view is pressed where the press began, so its
        // drag starts from there and not from the end of the threshold.
        std::exchange(held_, view)->released();
        if (held_) held_->pressed(pressedAt_);
    }
    if (held_ && held_->usable()) held_->dragged(pixel);
}

void Ui::release(Vec2 pixel) {
    // Cleared first, so that nothing counts as held while the handlers run.
    const Ref<Control> control = std::exchange(held_, {});
    // Found out before `released`, whose code may change what lies there.
    const bool over = controlAt(pixel) == control;
    control->released();
    if (!over || !control || !control->usable()) return;
    click(*control);
}

void Ui::click(Control& control) {
    if (control.respondsVisibly() && onAnyClick) onAnyClick();
    control.clicked();
}

Ref<Button> Ui::answeringButton(bool Button::* answers) const {
    std::vector<Ref<Button>> found;
    for (const Ref<Canvas>& canvas : canvases()) collectAnsweringButtons(canvas->object(), answers, found);
    for (auto button = found.rbegin(); button != found.rend(); ++button) {
        if (!(*button)->usable()) continue;
        const UiRect& rect = (*button)->object().get<UiRect>();
        // A button that is covered by something else, or whose middle is clipped away, is passed
        // over for the next one down.
        if (rect.opacity > 0 && controlAt(rect.placement.box().center()) == *button) return *button;
    }
    return {};
}

Ref<Button> Ui::onlyButtonOnTop() const {
    const Rect screen{{0, 0}, screenSize()};
    const std::vector<Ref<Canvas>> all = canvases();
    for (auto canvas = all.rbegin(); canvas != all.rend(); ++canvas) {
        const Object* layer = coveringLayer((*canvas)->object(), screen);
        if (!layer) continue;
        std::vector<Ref<Control>> controls;
        collectUsableControls(*layer, controls);
        const Ref<Button> button = controls.size() == 1 ? controls.front()->object().find<Button>() : nullptr;
        // The topmost covering layer decides. With two usable controls, or a button kept to the
        // pointer, the key presses nothing instead of reaching a layer beneath.
        if (!button || button->byPointerOnly) return {};
        const UiRect& rect = button->object().get<UiRect>();
        return rect.opacity > 0 && controlAt(rect.placement.box().center()) == button ? button : nullptr;
    }
    return {};
}

void Ui::turnWheel(Vec2 pixel, float notches) {
    if (const Ref<ScrollView> view = scrollerOf(elementAt(pixel))) view->scrollBy(-notches * kWheelStep);
}

void Ui::draw(DrawList& list) {
    layOut();
    const Ref<Control> hovered = controlAt(pointerPosition());
    // The fade starts anew only when the pointer comes upon another control.
    if (std::exchange(hovered_, hovered) != hovered) hoveredAt_ = realTime();
    for (const Ref<Canvas>& canvas : canvases()) drawElement(canvas->object(), list, Canvas::scaleOn(screenSize()));
}

// Above 0 for hovering, -1 for pressed. After 0.04 of the 0.08 seconds the highlight is 0.5. While
// one control is held, no other lights up, and the held one shows as pressed only with the pointer
// over it.
float Ui::highlightOf(const Control& control) const {
    if (hovered_ != &control || !control.usable() || !control.respondsVisibly()) return 0;
    if (held_) return held_ == &control ? -1 : 0;
    return std::min(1.f, static_cast<float>(realTime() - hoveredAt_) / kHoverFadeSeconds);
}

void Ui::drawElement(const Object& element, DrawList& list, float scale) const {
    const UiRect* rect = element.activeSelf() ? element.find<UiRect>().get() : nullptr;
    if (!rect || rect->opacity <= 0) return;
    const Placement& placed = rect->placement;
    const Control* control = element.find<Control>().get();
    // Put back at the end, so opacity and clip reach this element and its descendants but not its
    // siblings.
    const DrawState outer = list.state;
    list.state.opacity *= rect->opacity * (control && !control->interactable ? kDisabledOpacity : 1);
    // The axes are in pixels to a unit, while graphics draw in lengths already multiplied by
    // `brush.scale`; dividing keeps the scale from counting twice.
    list.state.transform = {placed.xAxis / scale, placed.yAxis / scale, glm::round(placed.origin)};
    // Skips only the element's own graphics; children may lie outside its box.
    if (!placed.box().grown(1).intersected(placed.clip).empty()) {
        const Brush brush{list, placed.size, scale, control ? highlightOf(*control) : 0,
                          control && focused_ == control};
        for (const auto& component : element.components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (graphic && graphic->enabled()) graphic->draw(brush);
        }
    }
    // Set after the element's own graphics, so it confines only the children. For a rolled element
    // the box is the upright rectangle around it.
    if (rect->clipsChildren) list.clipTo(placed.box());
    for (const Object* child : element.childList()) drawElement(*child, list, scale);
    list.state = outer;
}

}  // namespace vx
