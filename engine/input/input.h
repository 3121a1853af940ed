// Keys, pointer, touches and typed text. The platform, or a test, feeds events at any time; each frame takes in as
// many as it can without losing one, so a press and its release always fall in different frames.
// Positions are screen pixels from the bottom left. The primary mouse button is also touch 0, and the first finger is
// also the pointer.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/input/pointer_handler.h"
#include "engine/scene/runtime.h"

namespace vx {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int finger = 0;
    Vec2 position{0};
    TouchPhase phase = TouchPhase::Began;
};

/// A key that went down or repeats, or else some text: what a text field needs, in the order in which it came.
struct Keystroke {
    Key key = Key::Count;
    std::string text;
};

/// What lies over the world and is offered the input first.
class InputOverlay {
public:
    virtual void handleInput() = 0;
    virtual bool coversPointer() = 0;
    virtual bool takesKeys() const = 0;

protected:
    ~InputOverlay() = default;
};

class Input final : public System {
public:
    struct Switch {
        bool held = false;
        /// These two last one frame.
        bool pressed = false;
        bool released = false;
    };

    /// Feeding a held key as down again is a repeat.
    void feedKey(Key key, bool down);
    void feedText(std::string text);
    void feedPointer(Vec2 position);
    void feedButton(MouseButton button, bool down);
    /// Positive is away from the player.
    void feedWheel(float notches);
    /// `down` is true from the finger's landing through all its moves.
    void feedTouch(int finger, Vec2 position, bool down);
    /// The window's close button, or the desktop asking the game to quit. The game quits at the end of that frame,
    /// unless something that the player would lose by it keeps it open and asks first.
    void feedCloseRequest();
    /// Whether everything fed has been taken in.
    bool idle() const { return queue_.empty(); }

    const Switch& key(Key key) const { return keys_[static_cast<int>(key)]; }
    const Switch& button(MouseButton button) const { return buttons_[static_cast<int>(button)]; }
    Vec2 pointer() const { return pointer_; }
    float wheel() const { return wheel_; }
    const std::vector<Touch>& touches() const { return touches_; }
    const std::vector<Keystroke>& keystrokes() const { return keystrokes_; }

    /// For this frame.
    bool closeRequested() const { return closeRequested_; }
    /// Keeps the game open after this frame's close request.
    void keepOpen() { closeKept_ = true; }

    void setOverlay(InputOverlay* overlay) { overlay_ = overlay; }
    bool overlayTakesKeys() const { return overlay_ && overlay_->takesKeys(); }
    bool pointerOverOverlay() const { return overlay_ && overlay_->coversPointer(); }

private:
    /// Takes one event in, or returns false to keep it for the next frame.
    using Pending = std::function<bool()>;

    static constexpr int kMouseFinger = -1;

    void beginFrame() override;
    void deliverPointer() override;
    void endFrame() override;
    bool movePointer(Vec2 position);
    bool changeTouch(int finger, Vec2 position, bool down);

    std::deque<Pending> queue_;
    std::array<Switch, static_cast<int>(Key::Count)> keys_;
    std::array<Switch, static_cast<int>(MouseButton::Count)> buttons_;
    std::vector<Touch> touches_;
    std::vector<Keystroke> keystrokes_;
    Vec2 pointer_{-1};
    float wheel_ = 0;
    /// A button or finger has gone down or up in this frame.
    bool changed_ = false;
    bool closeRequested_ = false;
    bool closeKept_ = false;
    InputOverlay* overlay_ = nullptr;
    Ref<Object> grabbed_;
};

inline Input& input() { return runtime().get<Input>(); }

// What game code asks. No key counts while the player types into a field, or while play is held.
bool keyPressed(Key key);
bool keyHeld(Key key);
bool keyReleased(Key key);
inline bool mousePressed(MouseButton button = MouseButton::Primary) { return input().button(button).pressed; }
inline bool mouseHeld(MouseButton button = MouseButton::Primary) { return input().button(button).held; }
inline bool mouseReleased(MouseButton button = MouseButton::Primary) { return input().button(button).released; }
inline Vec2 pointerPosition() { return input().pointer(); }

}  // namespace vx
