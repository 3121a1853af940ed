// The runtime's UI: it lays the canvases out, draws them, and hands pointer and keys to their controls.
// Including this header brings every element and control with it.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace vx {

class Ui final : private InputOverlay {
public:
    Ui();

    /// Called at every click of a control, for its sound.
    std::function<void()> onAnyClick;

    /// Brings the `placement` of every shown element up to date.
    void layOut();
    void draw(DrawList& list);
    /// The topmost element that would swallow a press, as last laid out.
    Ref<Object> elementAt(Vec2 pixel) const;
    /// The live ones, from the bottom to the top.
    std::vector<Ref<Canvas>> canvases() const;

    Ref<Control> focused() const { return focused_; }
    void focus(const Ref<Control>& control);

private:
    friend class Canvas;

    void handleInput() override;
    bool coversPointer() override;
    bool takesKeys() const override;
    Ref<Control> controlAt(Vec2 pixel) const;
    void press(Vec2 pixel);
    void drag(Vec2 pixel);
    void release(Vec2 pixel);
    void turnWheel(Vec2 pixel, float notches);
    /// The topmost shown button that answers a key (`answersEscape` or `answersEnter`) and that a press at its middle
    /// would reach.
    Ref<Button> answeringButton(bool Button::* answers) const;
    /// The one thing to press on the topmost layer that covers the screen, such as a hint's or a notice's only button,
    /// which answers Esc and Enter where no button answers them, unless it is kept to the pointer
    /// (`Button::byPointerOnly`).
    Ref<Button> onlyButtonOnTop() const;
    void click(Control& control);
    float highlightOf(const Control& control) const;
    void drawElement(const Object& element, DrawList& list, float scale) const;

    std::vector<Ref<Canvas>> canvases_;
    Ref<Control> hovered_;
    Ref<Control> held_;
    Ref<Control> focused_;
    Vec2 pressedAt_{0};
    double hoveredAt_ = 0;
};

inline Ui& ui() { return runtime().get<Ui>(); }

}  // namespace vx
