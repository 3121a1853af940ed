/*
 * Edits one line of text by keyboard, clipboard and pointer. Keystrokes arrive in typed(), which
 * sends text to insert() and keys to edit(); changes from both end in replace(), which edits the
 * string in place, moves the caret and fires onChange. The layout pass calls prepareLayout(),
 * which turns text, caret and selection into what the label and caret show. The caret is a byte
 * index that must stay on a character boundary, so steps go through the utf8 helpers.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/render/display.h"
#include "engine/ui/ui.h"
#include "engine/ui/utf8.h"

namespace vx {
namespace {

constexpr std::string_view kMaskDot = "•";
constexpr float kCaretWidth = 3;
constexpr double kBlinkSeconds = 1;

bool either(Key left, Key right) { return input().key(left).held || input().key(right).held; }

/// The shown fields that a press would reach, or that a scroll view could bring within reach.
std::vector<Ref<InputField>> reachableFields() {
    ui().layOut();
    std::vector<Ref<InputField>> fields;
    for (const Ref<Canvas>& canvas : ui().canvases()) {
        std::ranges::copy(canvas->object().findAllBelow<InputField>(), std::back_inserter(fields));
    }
    std::erase_if(fields, [](const Ref<InputField>& field) {
        if (!field->usable()) return true;
        const Placement& placed = field->object().get<UiRect>().placement;
        // A field that is clipped away stays in the list, as moveFocus() can scroll to it.
        if (!placed.clip.contains(placed.box().center())) return false;
        const Ref<Object> top = ui().elementAt(placed.box().center());
        return !top || !top->isWithin(field->object());
    });
    return fields;
}

}  // namespace

void InputField::setText(std::string text) {
    if (text == text_) return;
    setTextSilently(std::move(text));
    onChange.fire(text_);
}

void InputField::setTextSilently(std::string text) {
    text_ = std::move(text);
    caret_ = text_.size();
    allSelected_ = false;
}

std::string InputField::shown(std::size_t bytes) const {
    std::string start = text_.substr(0, bytes);
    if (!masked) return start;
    std::string dots;
    for (std::size_t left = utf8::length(start); left > 0; --left) dots += kMaskDot;
    return dots;
}

float InputField::widthOf(std::size_t bytes) const {
    return display().textWidth(shown(bytes), label->font, label->size);
}

void InputField::prepareLayout() {
    const bool focused = ui().focused() == this;
    label->text = shown(text_.size());
    if (placeholder) placeholder->setActive(text_.empty());
    // This size is from the last pass, as the current one has not placed the window yet.
    const float window = label->object().parent()->get<UiRect>().placement.size.x;
    const float caretX = focused ? widthOf(caret_) : 0;
    // Keeps the caret in the window: at 120 in a window of 100 the text moves by 100 - 3 - 120 =
    // -23, and the caret stands at 97.
    const float shift = focused ? std::min(0.f, window - kCaretWidth - caretX) : 0;
    label->object().get<UiRect>().position.x = shift;
    if (!caret) return;
    // Widened over the whole text, the caret is the selection.
    const bool selection = allSelected_ && !text_.empty();
    caret->position.x = selection ? 0 : caretX + shift;
    caret->size.x = selection ? caretX + shift : kCaretWidth;
    // Counted from the last key or press, so the caret is lit for the half second after each.
    const bool lit = std::fmod(realTime() - editedAt_, kBlinkSeconds) < kBlinkSeconds / 2;
    caret->opacity = !focused ? 0 : selection ? 0.35f : lit ? 1 : 0;
}

void InputField::pressed(Vec2 pixel) {
    const float x = label->object().get<UiRect>().placement.toLocal(pixel).x;
    caret_ = 0;
    // Passes a character when the press is beyond its middle: with edges at 10 and 18, a press at
    // 15 goes behind it and one at 13 before it.
    while (caret_ < text_.size() && (widthOf(caret_) + widthOf(utf8::next(text_, caret_))) / 2 < x) {
        caret_ = utf8::next(text_, caret_);
    }
    allSelected_ = false;
    editedAt_ = realTime();
}

void InputField::typed(const Keystroke& stroke) {
    editedAt_ = realTime();
    if (!stroke.text.empty()) return insert(stroke.text);
    if (!either(Key::LeftControl, Key::RightControl)) return edit(stroke.key);
    if (stroke.key == Key::V) insert(display().clipboard());
    if (stroke.key == Key::C && allSelected_ && !masked) display().setClipboard(text_);
    if (stroke.key == Key::A) selectAll();
}

void InputField::edit(Key key) {
    const auto moveTo = [this](std::size_t place) {
        caret_ = place;
        allSelected_ = false;
    };
    switch (key) {
        case Key::Left: return moveTo(utf8::previous(text_, caret_));
        case Key::Right: return moveTo(utf8::next(text_, caret_));
        case Key::Home: return moveTo(0);
        case Key::End: return moveTo(text_.size());
        case Key::Backspace: return replace(utf8::previous(text_, caret_), caret_, "");
        case Key::Delete: return replace(caret_, utf8::next(text_, caret_), "");
        case Key::Tab: return moveFocus();
        case Key::Escape: return ui().focus({});
        // The focus goes first, so that a handler can give it to a field again.
        case Key::Enter: ui().focus({}); return onSubmit.fire();
        default: return;
    }
}

void InputField::selectAll() {
    caret_ = text_.size();
    allSelected_ = true;
}

void InputField::insert(std::string_view typedText) {
    std::string accepted(typedText);
    // Drops line breaks and other control characters. The unsigned type matters: where char is
    // signed, the bytes of letters beyond ASCII would be negative and so count as below a space.
    std::erase_if(accepted, [this](unsigned char c) { return c < ' ' || (digitsOnly && (c < '0' || c > '9')); });
    // A selection is about to be replaced, so it takes up no room.
    int room = limit - (allSelected_ ? 0 : static_cast<int>(utf8::length(text_)));
    std::size_t end = 0;
    for (; room > 0 && end < accepted.size(); --room) end = utf8::next(accepted, end);
    // When nothing is accepted, a selection stays as it is.
    if (end > 0) replace(caret_, caret_, std::string_view(accepted).substr(0, end));
}

void InputField::replace(std::size_t from, std::size_t to, std::string_view with) {
    // A selection overrides the given range, so Backspace, Delete and typing all clear it.
    if (std::exchange(allSelected_, false)) {
        from = 0;
        to = text_.size();
    }
    if (from == to && with.empty()) return;
    text_.replace(from, to - from, with);
    caret_ = from + with.size();
    onChange.fire(text_);
}

void InputField::moveFocus() {
    const std::vector<Ref<InputField>> fields = reachableFields();
    if (fields.empty()) return;
    const bool back = either(Key::LeftShift, Key::RightShift);
    const auto count = std::ssize(fields);
    auto index = std::ranges::find(fields, ui().focused().as<InputField>()) - fields.begin();
    // Chosen so that the step below lands on the first field going forward, (count - 1 + 1) %
    // count = 0, and on the last going back.
    if (index == count) index = back ? 0 : count - 1;
    InputField& next = *fields[(index + (back ? count - 1 : 1)) % count];
    next.selectAll();
    ui().focus(next);
    if (const Ref<ScrollView> view = next.object().findAbove<ScrollView>()) view->reveal(next.object());
}

}  // namespace vx
