/*
 * Queues incoming events as closures and replays them when a frame begins, until one returns
 * false. That event and those behind it wait for the next frame, which keeps their order. Buttons
 * and touches share changed_, which admits one press or release a frame, while each key guards its
 * own switch. The resulting state goes to the overlay first and then to the object grabbed in the
 * world, and a close request that nobody held back becomes a quit at the end of the frame.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace vx {
namespace {

// A repeat changes nothing here, so pressed and released mark real changes only.
void flip(Input::Switch& state, bool down) {
    if (state.held == down) return;
    state.held = down;
    (down ? state.pressed : state.released) = true;
}

// The reference is tested again on each round, because a callback may do away with the object.
void tell(const Ref<Object>& object, void (PointerHandler::*callback)()) {
    // By index, since a handler may add components.
    for (std::size_t i = 0; object && i < object->components().size(); ++i) {
        Component& component = *object->components()[i];
        auto* handler = dynamic_cast<PointerHandler*>(&component);
        if (handler && component.isLive()) guarded("a pointer callback", [&] { (handler->*callback)(); });
    }
}

}  // namespace

void Input::feedKey(Key key, bool down) {
    queue_.push_back([this, key, down] {
        Switch& state = keys_.at(static_cast<int>(key));
        // A key that already changed in this frame waits before changing again, so a quick tap
        // shows pressed in one frame and released in a later one. Repeats pass, since held equals
        // down.
        if (state.held != down && (state.pressed || state.released)) return false;
        // A modifier must still be held when the keys that it went with are read.
        if (!down && key >= Key::LeftShift && !keystrokes_.empty()) return false;
        flip(state, down);
        if (down) keystrokes_.push_back({.key = key});
        return true;
    });
}

void Input::feedText(std::string text) {
    queue_.push_back([this, text = std::move(text)] {
        keystrokes_.push_back({.text = text});
        return true;
    });
}

void Input::feedPointer(Vec2 position) {
    queue_.push_back([this, position] { return movePointer(position); });
}

void Input::feedButton(MouseButton button, bool down) {
    queue_.push_back([this, button, down] {
        // The primary button becomes a touch, and changeTouch flips its switch.
        if (button == MouseButton::Primary) return changeTouch(kMouseFinger, pointer_, down);
        if (changed_) return false;
        flip(buttons_.at(static_cast<int>(button)), down);
        return changed_ = true;
    });
}

void Input::feedWheel(float notches) {
    queue_.push_back([this, notches] {
        wheel_ += notches;
        return true;
    });
}

void Input::feedCloseRequest() {
    queue_.push_back([this] { return closeRequested_ = true; });
}

void Input::feedTouch(int finger, Vec2 position, bool down) {
    queue_.push_back([this, finger, position, down] { return changeTouch(finger, position, down); });
}

bool Input::movePointer(Vec2 position) {
    // A press or release is delivered where it happened.
    if (changed_) return false;
    pointer_ = position;
    // The mouse has a touch only while its button is down; hovering moves just the pointer.
    if (!touches_.empty() && touches_.front().finger == kMouseFinger) changeTouch(kMouseFinger, position, true);
    return true;
}

bool Input::changeTouch(int finger, Vec2 position, bool down) {
    if (changed_) return false;
    auto touch = std::ranges::find(touches_, finger, &Touch::finger);
    if (touch == touches_.end()) {
        // Lifting an unknown finger is consumed without effect; returning false would block the
        // queue for good.
        if (!down) return true;
        // Here touch is the end of the list, so fingers stay in the order in which they landed.
        touch = touches_.insert(touch, {finger, position, TouchPhase::Began});
    } else if (!down) {
        *touch = {finger, position, TouchPhase::Ended};
    } else if (touch->position != position) {
        *touch = {finger, position, TouchPhase::Moved};
    }
    changed_ = touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended;
    // Only the earliest touch still listed drives the pointer and the primary button.
    if (touch == touches_.begin()) {
        pointer_ = position;
        if (changed_) flip(buttons_[static_cast<int>(MouseButton::Primary)], down);
    }
    return true;
}

// Clearing must come before the queue is drained, since the events write this frame's state. Ended
// touches are dropped here, after one frame of being visible.
void Input::beginFrame() {
    for (Switch& state : keys_) state.pressed = state.released = false;
    for (Switch& state : buttons_) state.pressed = state.released = false;
    std::erase_if(touches_, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : touches_) touch.phase = TouchPhase::Stationary;
    keystrokes_.clear();
    wheel_ = 0;
    changed_ = false;
    closeRequested_ = closeKept_ = false;
    while (!queue_.empty() && queue_.front()()) queue_.pop_front();
}

void Input::endFrame() {
    // Waiting until now gives everything in the frame the chance to call keepOpen().
    if (closeRequested_ && !closeKept_) runtime().requestQuit();
}

void Input::deliverPointer() {
    const Switch& primary = button(MouseButton::Primary);
    // Asked first: a handler may close the very panel that was pressed.
    const bool reachesWorld = primary.pressed && !pointerOverOverlay();
    if (overlay_) overlay_->handleInput();
    if (reachesWorld) {
        // The object stays grabbed until the release, so drags reach it even when the pointer has
        // left it.
        grabbed_ = pressableAt(pointer_);
        tell(grabbed_, &PointerHandler::onPointerDown);
    } else if (primary.released) {
        // The grab is emptied before the handlers run, so no later drag can reach the old object.
        tell(std::exchange(grabbed_, {}), &PointerHandler::onPointerUp);
    } else if (primary.held) {
        tell(grabbed_, &PointerHandler::onPointerDrag);
    }
}

Ref<Object> pressableAt(Vec2 pixel) {
    const std::vector<Ref<Camera>> cameras = Camera::all();
    // Cameras are tried from the last to the first. One with a background hides those before it
    // and ends the search.
    for (auto top = cameras.rbegin(); top != cameras.rend(); ++top) {
        const Camera& camera = **top;
        if (!camera.pixelRect().contains(pixel)) continue;
        for (const RayHit& hit : raycastAll(camera.screenRay(pixel))) {
            // A hit without a handler is passed over and does not block the hits after it.
            if (hit.object->find<PointerHandler>()) return hit.object;
        }
        if (camera.background != Camera::Background::None) break;
    }
    return {};
}

namespace {

/// Keys go to a field or list that takes them, and to no play that is held.
bool reachesPlay() { return !input().overlayTakesKeys() && !playHeld(); }

}  // namespace

bool keyPressed(Key key) { return input().key(key).pressed && reachesPlay(); }
bool keyHeld(Key key) { return input().key(key).held && reachesPlay(); }
// A release during held play goes unreported, so callers cannot count on one for each press.
bool keyReleased(Key key) { return input().key(key).released && reachesPlay(); }

}  // namespace vx
