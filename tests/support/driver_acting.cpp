// How the driver works the pointer and the keys.
#include <fmt/format.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

/// Fractions of a control's box at which a player would aim, the middle first.
constexpr Vec2 kAims[] = {{0.5f, 0.5f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.75f}};

/// Where a press reaches a target, or why none does.
struct Reach {
    std::optional<Vec2> pixel;
    // Stands when no aim point or camera shows the target. It means something only while `pixel`
    // is empty.
    std::string obstacle = "it is off screen";
};

/// The control that a press on the element works: its own, the one inside it, or the one around it.
Ref<Control> controlOf(const Object& element) {
    if (Ref<Control> own = element.find<Control>()) return own;
    std::vector<Ref<Control>> inside = element.findAllBelow<Control>();
    std::erase_if(inside, [](const Ref<Control>& control) { return !control->isLive(); });
    // A row of two children, a text and then the rest, stands for the one live control in it, so a
    // setting can be named by its row.
    if (inside.size() == 1 && element.childCount() == 2 && element.child(0).find<Text>()) return inside.front();
    const Ref<Control> around = element.findAbove<Control>();
    return around && around->respondsVisibly() ? around : nullptr;
}

// Tries the aims in turn, on the box of the control rather than of the element. On a control of
// 200 x 40 the second aim is (50, 20), so one whose middle is covered may still be reached at its
// side.
Reach reachInUi(const Object& element) {
    const Ref<Control> control = controlOf(element);
    if (!control) return {.obstacle = "it is no control"};
    if (!control->usable()) return {.obstacle = "it is disabled"};
    const Placement& placed = control->object().get<UiRect>().placement;
    Reach reach;
    for (const Vec2 aim : kAims) {
        const Vec2 pixel = placed.toScreen(placed.size * aim);
        if (!placed.contains(pixel)) continue;
        const Ref<Object> top = ui().elementAt(pixel);
        // The topmost element may be a label or an icon on the control, so it is the controls that
        // are compared.
        if (top && top->findAbove<Control>() == control) return {pixel};
        reach.obstacle = top ? "it is covered by " + top->path() : "it takes no presses";
    }
    return reach;
}

// Aims at the centre of the collider alone, through each camera in turn.
Reach reachInWorld(const Object& object) {
    const Ref<Collider> collider = object.find<Collider>();
    if (!object.find<PointerHandler>() || !collider || !collider->isLive()) return {.obstacle = "it takes no presses"};
    Reach reach;
    for (const Ref<Camera>& camera : Camera::all()) {
        const Vec3 point = camera->worldToScreen(collider->center());
        // A point with z of zero or less is not in front of the camera, though its x and y may
        // still fall on the screen.
        if (point.z <= 0 || !camera->pixelRect().contains(Vec2(point))) continue;
        // The UI is asked first, as it takes a press before the world does.
        Ref<Object> top = ui().elementAt(Vec2(point));
        if (!top) top = pressableAt(Vec2(point));
        if (top == &object) return {Vec2(point)};
        if (top) reach.obstacle = "it is covered by " + top->path();
    }
    return reach;
}

/// As last laid out.
Reach reachOf(const Ref<Object>& target) {
    if (!target) return {.obstacle = "it does not exist"};
    if (!target->isActive()) return {.obstacle = "it is hidden"};
    return target->find<UiRect>() ? reachInUi(*target) : reachInWorld(*target);
}

Reach reachAfterScrolling(const Ref<Object>& target) {
    ui().layOut();
    const bool inUi = target && target->isActive() && target->find<UiRect>();
    // Goes outward from the parent, so an inner scroll view brings the target into its own window
    // before an outer one moves that window. Each reveal shifts content, so the layout is redone
    // before the next placement is read.
    for (Ref<Object> outer = inUi ? target->parent() : nullptr; outer; outer = outer->parent()) {
        if (const Ref<ScrollView> view = outer->find<ScrollView>()) {
            view->reveal(*target);
            ui().layOut();
        }
    }
    return reachOf(target);
}

}  // namespace

Ref<Object> Driver::firstPressable(const std::string& target) {
    for (const Ref<Object>& match : matches(target)) {
        if (canPress(match)) return match;
    }
    return {};
}

Object& Driver::findPressable(const std::string& target) {
    if (const Ref<Object> found = firstPressable(target)) return *found;
    // `find` throws its own message when nothing matches; otherwise the reason given is that of
    // the first match.
    fail(fmt::format("cannot press \"{}\": {}", target, reachAfterScrolling(find(target)).obstacle));
}

bool Driver::canPress(const std::string& target) { return static_cast<bool>(firstPressable(target)); }

// Not a mere question: it scrolls the target into view, and leaves it there even when the answer
// is no.
bool Driver::canPress(const Ref<Object>& target) {
    use();
    return reachAfterScrolling(target).pixel.has_value();
}

// The pixel holds for the layout of this moment; a frame stepped before it is used may move the
// target.
Vec2 Driver::pixelOf(const Ref<Object>& target) {
    use();
    const Reach reach = reachAfterScrolling(target);
    if (!reach.pixel) fail(fmt::format("cannot press \"{}\": {}", target ? target->path() : "", reach.obstacle));
    return *reach.pixel;
}

// Does not check that the point is on screen or in front of the camera.
Vec2 Driver::pixelOf(Vec3 world) {
    use();
    return Vec2(Camera::main()->worldToScreen(world));
}

std::vector<Ref<Object>> Driver::pressable() {
    use().get<Ui>().layOut();
    std::vector<Ref<Object>> all;
    for (const auto& object : use().scene().objects()) {
        if (!object->life().alive() || !object->isActive()) continue;
        const Ref<Control> control = object->find<Control>();
        // Where an object has a control, the control alone decides, even beside a pointer handler.
        const bool operable = control ? control->respondsVisibly() : static_cast<bool>(object->find<PointerHandler>());
        if (operable && reachOf(*object).pixel) all.emplace_back(*object);
    }
    return all;
}

void Driver::press(const std::string& target) { press(Ref<Object>(findPressable(target))); }

void Driver::press(const Ref<Object>& target) { click(pixelOf(target)); }

void Driver::pressWhenReady(const std::string& target, float limit) {
    waitUntil([&] { return canPress(target); }, fmt::format("\"{}\" to be pressable", target), limit);
    // Looks the target up again, so the press goes by the layout after the last step.
    press(target);
}

// Steps at least once, then until the fed input is used up. Every pointer or key call therefore
// moves the game on by a frame or more, and with it all drivers on the same server.
void Driver::settleInput() {
    do {
        step();
    } while (!input().idle());
}

void Driver::click(Vec2 pixel) {
    pointerDown(pixel);
    pointerUp();
}

void Driver::drag(Vec2 from, Vec2 to, int frames) {
    pointerDown(from);
    // With 4 frames from x = 0 to 100 the pointer stops at 25, 50, 75 and 100, so the release
    // falls exactly on `to`. With no frames it is released at `from`.
    for (int frame = 1; frame <= frames; ++frame) pointerTo(glm::mix(from, to, static_cast<float>(frame) / frames));
    pointerUp();
}

void Driver::pointerTo(Vec2 pixel) {
    use().get<Input>().feedPointer(pixel);
    settleInput();
}

void Driver::pointerDown(Vec2 pixel) {
    // The position goes in before the button, so the press starts at the new pixel.
    use().get<Input>().feedPointer(pixel);
    input().feedButton(MouseButton::Primary, true);
    settleInput();
}

void Driver::pointerUp() {
    use().get<Input>().feedButton(MouseButton::Primary, false);
    settleInput();
}

void Driver::turnWheel(Vec2 pixel, float notches) {
    use().get<Input>().feedPointer(pixel);
    input().feedWheel(notches);
    settleInput();
}

// `value` is a fraction of the track, the parent of the handle: 0.25 on a track 400 wide aims at x
// = 100, at half its height.
void Driver::slide(const std::string& slider, float value) {
    Object& target = findPressable(slider);
    const Ref<UiRect> handle = controlOf(target).as<Slider>()->handle;
    const Placement track = handle->object().parent()->get<UiRect>().placement;
    drag(pixelOf(target), track.toScreen(track.size * Vec2(value, 0.5f)), 1);
}

void Driver::choose(const std::string& dropdown, const std::string& option) {
    press(dropdown);
    // The option is looked up only now, after the frames of the first press have let the list
    // open.
    press(option);
}

void Driver::tap(Key key) {
    keyDown(key);
    keyUp(key);
}

void Driver::keyDown(Key key) {
    use().get<Input>().feedKey(key, true);
    settleInput();
}

void Driver::keyUp(Key key) {
    use().get<Input>().feedKey(key, false);
    settleInput();
}

void Driver::type(const std::string& text) {
    use().get<Input>().feedText(text);
    settleInput();
}

void Driver::fill(const std::string& field, const std::string& text) {
    std::vector<Ref<Object>> fields = matches(field);
    // Other things may bear the same name, so only matches that work an input field and can be
    // pressed are kept.
    std::erase_if(fields,
                  [&](const Ref<Object>& match) { return !controlOf(*match).as<InputField>() || !canPress(match); });
    if (fields.empty()) fail(fmt::format("no field called \"{}\" can be pressed", field));
    press(fields.front());
    // Selects the old text, so that what is typed replaces it. Empty text would type nothing,
    // hence the Backspace below.
    keyDown(Key::LeftControl);
    tap(Key::A);
    keyUp(Key::LeftControl);
    if (text.empty()) return tap(Key::Backspace);
    type(text);
}

}  // namespace vx
