// One line of text that the player types. Tab moves to the next field, Enter submits, Ctrl+V pastes and Ctrl+A selects
// all. Setting it from code fires `onChange` only when the text changes.
#pragma once

#include <string>

#include "engine/ui/control.h"
#include "engine/ui/text.h"

namespace vx {

class InputField final : public Control {
public:
    Event<const std::string&> onChange;
    Event<> onSubmit;
    /// Shows the text. Its parent is the window through which it is seen.
    Ref<Text> label;
    /// Shown while the field is empty.
    Ref<Object> placeholder;
    /// Anchored at the left of the label's parent, and moved by the field.
    Ref<UiRect> caret;
    bool masked = false;
    bool digitsOnly = false;
    /// In characters.
    int limit = 200;
    /// Esc leaves the field and is then answered as though no field had the focus, as it is in a dialog, which one
    /// Esc closes. Otherwise Esc only leaves the field, and what is around it stays.
    bool escapeGoesOn = false;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void setTextSilently(std::string text);

    /// Gives the focus to the next field within reach, or with Shift to the one before. From no field, to the first or
    /// last.
    static void moveFocus();

private:
    void prepareLayout() override;
    void pressed(Vec2 pixel) override;
    bool takesKeys() const override { return true; }
    void typed(const Keystroke& stroke) override;
    void edit(Key key);
    void selectAll();
    void insert(std::string_view typedText);
    void replace(std::size_t from, std::size_t to, std::string_view with);
    std::string shown(std::size_t bytes) const;
    float widthOf(std::size_t bytes) const;

    std::string text_;
    /// A byte index into `text_`.
    std::size_t caret_ = 0;
    bool allSelected_ = false;
    double editedAt_ = 0;
};

}  // namespace vx
