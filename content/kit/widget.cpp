/*
 * Records what each modifier asks for as a step and replays the steps, in call order, on the
 * object that `mount` or a prefab supplies. Apart from `name`, every modifier ends in `with`, so
 * order matters: the last write to a property wins, and a step that looks for a part needs an
 * earlier step to have made it. Children are mounted from within their parent's steps, so a whole
 * tree is built by one call on its root.
 */
#include "content/kit/widget.h"

#include <memory>

namespace vx::kit {
namespace {

// Looks at the object itself, whereas `part` also searches below it and throws when it finds
// nothing.
template <class T>
T& ensure(Object& object) {
    const Ref<T> found = object.find<T>();
    return found ? *found : object.add<T>();
}

// Relies on the order of Anchor, three to a row from the top left. Right is 5, which gives x = 2 *
// 0.5 = 1 and, by whole-number division, y = 1 - 1 * 0.5 = 0.5. So y is 1 at the top.
Vec2 pointOf(Anchor anchor) {
    const int index = static_cast<int>(anchor);
    return {index % 3 * 0.5f, 1 - index / 3 * 0.5f};
}

class Updater final : public Presenter {
public:
    explicit Updater(std::function<void(Object&)> update) : update_(std::move(update)) {}

private:
    void prepareLayout() override { update_(object()); }

    std::function<void(Object&)> update_;
};

// The generic lambda drops the new value that the control passes, as an Action takes none.
template <class T>
void bindChange(const Object& object, const Action& action) {
    for (const Ref<T>& control : object.findAllBelow<T>()) control->onChange.bind([action](const auto&) { action(); });
}

}  // namespace

void Widget::build(Object& object) const {
    // Comes before the steps because `editRect` takes the UiRect for granted.
    ensure<UiRect>(object);
    for (const auto& step : steps_) step(object);
}

Object& Widget::mount(Object& parent) const {
    Object& object = parent.addChild(name_);
    runtime().scene().assemble([&] { build(object); });
    return object;
}

// The prefab holds a copy of the recipe, so later changes to this widget do not reach it. The
// copies of the prefab's function share that one recipe.
Prefab Widget::prefab() const {
    return {name_, [recipe = std::make_shared<const Widget>(*this)](Object& root) { recipe->build(root); }};
}

Widget& Widget::with(std::function<void(Object&)> step) {
    steps_.push_back(std::move(step));
    return *this;
}

// Each call adds an Updater of its own, so several updates, and `liveText` too, can work on one
// element.
Widget& Widget::everyFrame(std::function<void(Object&)> update) {
    return with([update](Object& object) { object.add<Updater>(update); });
}

// The Text is looked up once, while building: it must have been added by then, or `part` throws.
// After that the Updater writes to that same Text.
Widget& Widget::liveText(std::function<std::string()> text) {
    return with([text](Object& object) {
        object.add<Updater>([text, shown = part<Text>(object)](Object&) { shown->text = text(); });
    });
}

// Not a step: the name is needed before the steps run, when `mount` creates the object, so it may
// be set at any point in the chain.
Widget& Widget::name(std::string objectName) {
    name_ = std::move(objectName);
    return *this;
}

Widget& Widget::tag(std::string objectTag) {
    return with([objectTag](Object& object) { object.tag = objectTag; });
}

Widget& Widget::hidden(bool hide) {
    return with([hide](Object& object) { object.setActive(!hide); });
}

Widget& Widget::add(Widget child) { return add(Widgets{std::move(child)}); }

// Children are fixed at this call; changing the passed widget afterwards has no effect. They are
// mounted after those of earlier `add` calls, so a step that uses `child(i)` must come later in
// the chain.
Widget& Widget::add(Widgets children) {
    // Shared, so that copying a widget never copies the tree below it.
    return with([shared = std::make_shared<const Widgets>(std::move(children))](Object& object) {
        for (const Widget& child : *shared) child.mount(object);
    });
}

Widget& Widget::editRect(std::function<void(UiRect&)> change) {
    return with([change](Object& object) { change(object.get<UiRect>()); });
}

Widget& Widget::editImage(std::function<void(Image&)> change) {
    return with([change](Object& object) {
        // The new image starts clear, so that a border or radius alone does not paint a
        // background.
        if (!object.find<Image>()) object.add<Image>().color = kClear;
        change(object.get<Image>());
    });
}

// On a scroll view this reaches the layout of its content: `gap` on a list spaces the rows, not
// the viewport and the bar. The ScrollView must have been added by an earlier step.
Widget& Widget::editLayout(std::function<void(Layout&)> change) {
    return with([change](Object& object) {
        const Ref<ScrollView> view = object.find<ScrollView>();
        change(ensure<Layout>(view ? view->content->object() : object));
    });
}

Widget& Widget::size(float width, float height) {
    return editRect([=](UiRect& rect) { rect.size = {width, height}; });
}

Widget& Widget::width(float width) {
    return editRect([=](UiRect& rect) { rect.size.x = width; });
}

Widget& Widget::height(float height) {
    return editRect([=](UiRect& rect) { rect.size.y = height; });
}

Widget& Widget::minSize(float width, float height) {
    return editRect([=](UiRect& rect) { rect.minSize = {width, height}; });
}

Widget& Widget::flex(float share) {
    return editRect([=](UiRect& rect) { rect.flex = share; });
}

Widget& Widget::alignSelf(Align align) {
    return editRect([=](UiRect& rect) { rect.alignSelf = align; });
}

Widget& Widget::at(Anchor anchor, float inset) { return at(anchor, inset, inset); }

// Anchors and pivot share one point, and the last factor turns the inset inwards: 1 at pivot 0, -1
// at pivot 1, and 0 in the middle. TopRight with an inset of 32 gives the position (-32, -32); Top
// gives (0, -32), so the inset has no effect along a centred axis.
Widget& Widget::at(Anchor anchor, float insetX, float insetY) {
    return editRect([=](UiRect& rect) {
        rect.floating = true;
        rect.anchorMin = rect.anchorMax = rect.pivot = pointOf(anchor);
        rect.position = Vec2(insetX, insetY) * (1.f - 2.f * rect.pivot);
    });
}

// Adds to the position, so repeated calls sum up, while a later `at`, `fill` or `dock` overwrites
// it.
Widget& Widget::offset(float right, float up) {
    return editRect([=](UiRect& rect) { rect.position += Vec2(right, up); });
}

Widget& Widget::fill(float inset) {
    return editRect([=](UiRect& rect) {
        rect.floating = true;
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.position = {0, 0};
        rect.margin = {inset, inset, inset, inset};
    });
}

// `at` runs first and puts both anchors on the side; the second step then spreads them along it.
// For Bottom, x runs from 0 to 1 while y stays 0. Left and Right spread along y, every other
// anchor along x.
Widget& Widget::dock(Anchor side, float inset) {
    return at(side, inset).editRect([=](UiRect& rect) {
        const int along = side == Anchor::Left || side == Anchor::Right ? 1 : 0;
        rect.anchorMin[along] = 0;
        rect.anchorMax[along] = 1;
        rect.margin = {inset, inset, inset, inset};
    });
}

Widget& Widget::gap(float gap) {
    return editLayout([=](Layout& layout) { layout.gap = gap; });
}

Widget& Widget::padding(float all) { return padding(all, all); }

Widget& Widget::padding(float horizontal, float vertical) {
    return editLayout([=](Layout& layout) { layout.padding = {horizontal, vertical, horizontal, vertical}; });
}

Widget& Widget::align(Align align) {
    return editLayout([=](Layout& layout) { layout.align = align; });
}

Widget& Widget::justify(Align justify) {
    return editLayout([=](Layout& layout) { layout.justify = justify; });
}

Widget& Widget::reversed() {
    return editLayout([](Layout& layout) { layout.reversed = true; });
}

// Like the other text modifiers, changes one Text, the first found, and throws if there is none
// yet. On a row of several labels the rest keep their look.
Widget& Widget::textColor(Color color) {
    return edit<Text>([=](Text& text) { text.color = color; });
}

Widget& Widget::fontSize(float size) {
    return edit<Text>([=](Text& text) { text.size = size; });
}

// A text has one font, so `bold` replaces Font::Title or Font::Icons instead of thickening it.
Widget& Widget::font(Font font) {
    return edit<Text>([=](Text& text) { text.font = font; });
}

Widget& Widget::capitals(bool on) {
    return edit<Text>([=](Text& text) { text.capitals = on; });
}

Widget& Widget::textAlign(Align align) {
    return edit<Text>([=](Text& text) { text.align = align; });
}

// Shares the overflow setting with `shrinkToFit`, so whichever is called last decides.
Widget& Widget::oneLine() {
    return edit<Text>([](Text& text) { text.overflow = Text::Overflow::Ellipsis; });
}

Widget& Widget::shrinkToFit() {
    return edit<Text>([](Text& text) { text.overflow = Text::Overflow::Shrink; });
}

Widget& Widget::plain() {
    return edit<Text>([](Text& text) { text.rich = false; });
}

Widget& Widget::shadowed() {
    return edit<Text>([](Text& text) { text.shadow = kBlack.withAlpha(0.6f); });
}

Widget& Widget::background(Color color) {
    return editImage([=](Image& image) { image.color = color; });
}

Widget& Widget::border(Color color) {
    return editImage([=](Image& image) {
        image.borderColor = color;
        image.borderWidth = theme::kBorder;
    });
}

Widget& Widget::radius(float radius) {
    return editImage([=](Image& image) { image.radius = radius; });
}

// Also lets the pointer through the image, and a later `background` changes the colour without
// undoing that.
Widget& Widget::fadeOut(Gradient direction) {
    return editImage([=](Image& image) {
        image.gradient = direction;
        image.fade = kWhite.withAlpha(0);
        image.blocksPointer = false;
    });
}

Widget& Widget::opacity(float opacity) {
    return editRect([=](UiRect& rect) { rect.opacity = opacity; });
}

Widget& Widget::clipped() {
    return editRect([](UiRect& rect) { rect.clipsChildren = true; });
}

Widget& Widget::passThrough() {
    return editRect([](UiRect& rect) { rect.ignoresPointer = true; });
}

// Unlike `onClick`, creates nothing: without a control on or below the element, `part` throws.
Widget& Widget::disabled() {
    return edit<Control>([](Control& control) { control.interactable = false; });
}

Widget& Widget::onClick(Action action) {
    return with([action](Object& object) { ensure<Button>(object).onClick.bind(action); });
}

Widget& Widget::answersEscape() {
    return with([](Object& object) { ensure<Button>(object).answersEscape = true; });
}

Widget& Widget::answersEnter() {
    return with([](Object& object) { ensure<Button>(object).answersEnter = true; });
}

Widget& Widget::byPointerOnly() {
    return with([](Object& object) { ensure<Button>(object).byPointerOnly = true; });
}

// Reaches all controls of these four kinds that exist on or below the element when the step runs.
// Children added later in the chain are not bound.
Widget& Widget::onChange(Action action) {
    return with([action](Object& object) {
        bindChange<Toggle>(object, action);
        bindChange<Slider>(object, action);
        bindChange<Dropdown>(object, action);
        bindChange<InputField>(object, action);
    });
}

Widget& Widget::onSubmit(Action action) {
    return with([action](Object& object) {
        for (const Ref<InputField>& field : object.findAllBelow<InputField>()) field->onSubmit.bind(action);
    });
}

// Keeps a reference to the caller's Ref, not a copy. A temporary, such as one converted from an
// Object, would be gone before the control is pressed.
Action show(const Ref<Object>& field) {
    return [&field] { field->setActive(true); };
}

Action hide(const Ref<Object>& field) {
    return [&field] { field->setActive(false); };
}

// The dialog must lie below a root and not be one itself, since it is made a child of the topmost
// object.
void showAboveAll(Object& dialog) {
    Object* root = &dialog;
    while (root->parent()) root = root->parent().get();
    if (dialog.parent().get() != root) dialog.setParent(*root, false);
    // Comes after the change of parent, so that the count includes the dialog: with four children
    // in all, it gets index 3.
    dialog.setSiblingIndex(root->childCount() - 1);
    dialog.setActive(true);
}

}  // namespace vx::kit
