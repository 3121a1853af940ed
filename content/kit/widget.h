// A widget is the recipe of one UI element and its children. The functions of kit.h make widgets, the modifiers below
// adjust them, and `mount` builds the objects. One widget is exactly one object: the children listed in a call are its
// children 0, 1, 2 and so on, and no decoration adds any.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "content/kit/theme.h"
#include "engine/ui/ui.h"

namespace vx::kit {

class Widget;
using Widgets = std::vector<Widget>;
using Action = std::function<void()>;

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Widget {
public:
    explicit Widget(std::string name) : name_(std::move(name)) {}

    Object& mount(Object& parent) const;
    /// For rows that game code makes at run time. Fields that the recipe binds must outlive the prefab.
    Prefab prefab() const;

    Widget& name(std::string objectName);
    Widget& tag(std::string objectTag);
    Widget& hidden(bool hide = true);
    Widget& add(Widget child);
    Widget& add(Widgets children);
    /// Runs on the object once it has been made: the way to whatever no modifier covers.
    Widget& with(std::function<void(Object&)> step);

    /// Runs on the shown object before it is drawn or pointed at: for looks that follow the game's state, never for
    /// rules. It may hide children, but not the object itself.
    Widget& everyFrame(std::function<void(Object&)> update);
    /// Keeps the first text on or below the element equal to what `text` gives.
    Widget& liveText(std::function<std::string()> text);

    /// Points `field` at the object, or at the first `T` on or below it: `button(...).bind(menu.playButton)`.
    template <class T>
    Widget& bind(Ref<T>& field) {
        return with([&field](Object& object) { field = part<T>(object); });
    }
    /// Appends the object, or the first `T` on or below it, to `fields`: for like parts that game code drives in turn,
    /// such as the rows of a table or a row of lamps, so that it never counts its way to one among their siblings.
    template <class T>
    Widget& bindInto(std::vector<Ref<T>>& fields) {
        return with([&fields](Object& object) { fields.push_back(part<T>(object)); });
    }
    /// Adjusts the first `T` on or below the object: `.edit<Text>([](Text& text) { text.lineSpacing = 2; })`.
    template <class T, class Change>
    Widget& edit(Change change) {
        return with([change](Object& object) { change(*part<T>(object)); });
    }

    // Size. Without one, an element is as large as its content, or as its layout stretches it.
    Widget& size(float width, float height);
    Widget& width(float width);
    Widget& height(float height);
    Widget& minSize(float width, float height);
    /// Takes a share of what is left of its row or column.
    Widget& flex(float share = 1);
    Widget& alignSelf(Align align);
    /// Shifts it from wherever it would lie. Call it after `at`.
    Widget& offset(float right, float up);

    // Place. These take the element out of its parent's row or column.
    /// At a side or corner of the parent, `inset` away from its edges.
    Widget& at(Anchor anchor, float inset = 0);
    Widget& at(Anchor anchor, float insetX, float insetY);
    Widget& fill(float inset = 0);
    /// Along the whole of one side of the parent.
    Widget& dock(Anchor side, float inset = 0);

    // Of a row, column, grid, panel or list.
    Widget& gap(float gap);
    Widget& padding(float all);
    Widget& padding(float horizontal, float vertical);
    /// Across the row or column.
    Widget& align(Align align);
    /// Along it.
    Widget& justify(Align justify);
    /// Lines up the last child first.
    Widget& reversed();

    // Of the first text on or below the element.
    Widget& textColor(Color color);
    Widget& fontSize(float size);
    Widget& font(Font font);
    Widget& bold() { return font(Font::Bold); }
    Widget& capitals(bool on = true);
    Widget& textAlign(Align align);
    Widget& centered() { return textAlign(Align::Center); }
    /// One line, cut short with an ellipsis.
    Widget& oneLine();
    /// One line, made smaller until it fits.
    Widget& shrinkToFit();
    /// For text from other players: tags are not read.
    Widget& plain();
    /// For text straight over the world.
    Widget& shadowed();

    // Of the element's own image, which these add if there is none.
    Widget& background(Color color);
    Widget& border(Color color);
    Widget& radius(float radius);
    /// Fades the background out to the right or downwards.
    Widget& fadeOut(Gradient direction);

    Widget& opacity(float opacity);
    Widget& clipped();
    /// Presses go through to what lies beneath.
    Widget& passThrough();
    Widget& disabled();
    /// Binds a button's handler. Any other element becomes a button.
    Widget& onClick(Action action);
    /// Esc presses the button while it is shown and nothing covers it: for the way back of a screen, and the safe
    /// answer of a question.
    Widget& answersEscape();
    /// Enter presses the button while it is shown and nothing covers it: for the only answer of a message box.
    Widget& answersEnter();
    /// For a button that throws away what is in progress: Esc does not press it, even as the only button of its panel.
    Widget& byPointerOnly();
    /// Binds the change of a toggle, slider, drop-down or field.
    Widget& onChange(Action action);
    /// Binds Enter in every field on or below the element.
    Widget& onSubmit(Action action);

private:
    template <class T>
    static Ref<T> part(Object& object) {
        if constexpr (std::is_same_v<T, Object>) {
            return object;
        } else {
            const std::vector<Ref<T>> found = object.findAllBelow<T>();
            if (found.empty()) throwMissing(("\"" + object.path() + "\" lacks a part").c_str(), typeid(T));
            return found.front();
        }
    }
    void build(Object& object) const;
    Widget& editRect(std::function<void(UiRect&)> change);
    Widget& editImage(std::function<void(Image&)> change);
    Widget& editLayout(std::function<void(Layout&)> change);

    std::string name_;
    std::vector<std::function<void(Object&)>> steps_;
};

/// A handler that calls a method of a component: `call(menu, &Menu::open, "shop")`.
template <class Target, class Method, class... Arguments>
Action call(Target& target, Method method, Arguments... arguments) {
    return [weak = Ref<Target>(target), method, arguments...] { std::invoke(method, *weak, arguments...); };
}

/// Handlers that show and hide what `field` points at when they run, so it may be bound later. It must be a field of a
/// component that lives as long as the control.
Action show(const Ref<Object>& field);
Action hide(const Ref<Object>& field);

/// Shows a dialog above all else on its screen: it becomes the last child of the root of its tree.
void showAboveAll(Object& dialog);

}  // namespace vx::kit
