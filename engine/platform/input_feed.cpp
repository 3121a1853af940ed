/*
 * Translates SDL's events into the engine's own keys, buttons and positions. Mouse points and
 * finger fractions both pass through one conversion, so they reach the input in the same pixels,
 * with y counted upwards from the bottom. Keys and buttons without a counterpart are dropped.
 */
#include "engine/platform/input_feed.h"

#include <SDL.h>

#include <optional>

namespace vx {
namespace {

// Relies on the letters from `Key::A` and the digits from `Key::Digit0` standing in unbroken order
// in `Key`; a key inserted among them would shift those after it.
Key keyAfter(Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); }

std::optional<Key> keyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return keyAfter(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return keyAfter(Key::Digit0, code - SDLK_0);
    // SDL numbers the keypad's 0 after its 9, so this range starts at 1 and the switch below takes
    // the 0.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return keyAfter(Key::Digit1, code - SDLK_KP_1);
    switch (code) {
        case SDLK_KP_0: return Key::Digit0;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_TAB: return Key::Tab;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return {};
    }
}

std::optional<MouseButton> buttonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Primary;
        case SDL_BUTTON_RIGHT: return MouseButton::Secondary;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return {};
    }
}

}  // namespace

void feedInput(Input& input, const SDL_Event& event, Vec2 points, Vec2 pixels) {
    // SDL counts y down from the top, so it is turned over here.
    const auto fromFraction = [pixels](Vec2 fraction) { return Vec2(fraction.x, 1 - fraction.y) * pixels; };
    // The half aims at the middle of a point. In a window 800 points and 1600 pixels wide, x = 0
    // becomes 0.5 / 800 * 1600 = 1, midway across the two pixels that the point covers.
    const auto fromPoint = [&](int x, int y) { return fromFraction((Vec2(x, y) + 0.5f) / points); };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const auto key = keyOf(event.key.keysym.sym)) input.feedKey(*key, event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT: input.feedText(event.text.text); break;
        case SDL_MOUSEMOTION: input.feedPointer(fromPoint(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The pointer moves first, so that the press or release is fed with the pointer
            // already at its place.
            input.feedPointer(fromPoint(event.button.x, event.button.y));
            if (const auto button = buttonOf(event.button.button)) input.feedButton(*button, event.button.state);
            break;
        case SDL_MOUSEWHEEL: input.feedWheel(event.wheel.preciseY); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // A touch pad reports its fingers too.
            if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) break;
            // SDL gives a finger's place as a fraction of the window, so it needs no division by
            // `points`.
            input.feedTouch(static_cast<int>(event.tfinger.fingerId), fromFraction({event.tfinger.x, event.tfinger.y}),
                            event.type != SDL_FINGERUP);
            break;
        default: break;
    }
}

}  // namespace vx
