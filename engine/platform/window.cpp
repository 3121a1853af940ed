/*
 * Opens an SDL window with an OpenGL ES 3 context, passes its events to the input and shows the
 * frames its renderer draws. Construction goes in strict steps, video subsystem, window, context,
 * renderer, because each needs the one before. Polling refreshes the size in pixels that drawing
 * then uses, and marks a redraw when the desktop may have lost the picture. Presenting draws,
 * serves waiting captures from that frame and then swaps.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "engine/platform/input_feed.h"
#include "engine/platform/picture_codec.h"
#include "engine/platform/renderer.h"

namespace vx {
namespace {

constexpr PixelSize kSmallestWindow{320, 240};
constexpr int kLongestSide = 8192;

[[noreturn]] void failWith(const std::string& problem) { throw std::runtime_error(problem + ": " + SDL_GetError()); }

/// Software GL would start a drawing thread for every core. A frame of ours is small: past a few threads each one
/// adds more waiting and handing out of work than drawing, and the whole process's processor time grows while the
/// frame rate hardly does. A number the player has set stands. Read when the first window is opened.
constexpr const char* kSoftwareDrawingThreads = "8";

// The returned pointer holds null but still runs its deleter, which closes the video subsystem
// when the last copy goes.
std::shared_ptr<void> startVideo(bool offscreen) {
    setenv("LP_NUM_THREADS", kSoftwareDrawingThreads, 0);
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // The game's input makes a pointer of the first finger itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (offscreen) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    // Left to itself, SDL would settle for a window that nobody can see.
    const bool chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (!chosen && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        throw std::runtime_error("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    // SDL tries the drivers in the order listed, so X11 comes first even on a Wayland desktop,
    // with Wayland as the fallback.
    if (!chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) failWith("cannot open the display");
    return {nullptr, [](void*) { SDL_QuitSubSystem(SDL_INIT_VIDEO); }};
}

// SDL reads the GL attributes when it creates the window and its context, so they are set first.
std::shared_ptr<SDL_Window> openWindow(const WindowOptions& options) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // A window larger than the screen would be centred off its edges: it shrinks to the screen instead.
    PixelSize size = options.size;
    PixelSize corner{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
    SDL_Rect usable{};
    // Offscreen, or when the display gives no usable bounds, the wished size and SDL's own
    // centring stand.
    if (!options.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const WindowPlace place = placeOnScreen(size, {usable.x, usable.y}, {usable.w, usable.h});
        size = place.size;
        corner = place.corner;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), corner.x, corner.y, size.x, size.y, flags);
    if (!window) failWith("cannot open a window");
    SDL_SetWindowMinimumSize(window, kSmallestWindow.x, kSmallestWindow.y);
    return {window, SDL_DestroyWindow};
}

std::shared_ptr<void> makeContext(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) failWith("the display does not offer OpenGL ES 3");
    SDL_GL_SetSwapInterval(1);
    return {context, SDL_GL_DeleteContext};
}

bool losesThePicture(Uint8 happening) {
    switch (happening) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return true;
        default: return false;
    }
}

}  // namespace

// Each axis is cut and centred by itself: 1280x720 wished on a free 1200x1000 at (0, 40) gives
// 1200x720 at (0, 180).
WindowPlace placeOnScreen(glm::ivec2 wished, glm::ivec2 freeCorner, glm::ivec2 freeSize) {
    const glm::ivec2 size = glm::min(wished, freeSize);
    return {freeCorner + (freeSize - size) / 2, size};
}

Window::Window(const WindowOptions& options)
    : video_(startVideo(options.offscreen)),
      window_(openWindow(options)),
      context_(makeContext(window_.get())),
      renderer_(std::make_unique<Renderer>()),
      offscreen_(options.offscreen) {
    measure();
}

Window::~Window() = default;

// In pixels, which on a dense screen are more than the window's points. Neither side is ever less
// than 1.
void Window::measure() {
    SDL_GL_GetDrawableSize(window_.get(), &size_.x, &size_.y);
    size_ = glm::max(size_, 1);
}

void Window::pollEvents() {
    SDL_PumpEvents();
    // After the pump, so that a resize that has just arrived already counts for the events below.
    measure();
    PixelSize points;
    SDL_GetWindowSize(window_.get(), &points.x, &points.y);
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) input().feedCloseRequest();
        if (event.type == SDL_WINDOWEVENT && losesThePicture(event.window.event)) redrawDue_ = true;
        // SDL gives pointer positions in points, so both sizes go along: 1280 points over 2560
        // pixels is a factor of 2.
        feedInput(input(), event, glm::max(points, 1), size_);
    }
}

void Window::present() {
    // The flag is cleared as it is read. A waiting capture also forces a draw, or a still picture
    // would leave it unwritten.
    const bool always = std::exchange(redrawDue_, false) || !captures_.empty();
    if (!renderer_->draw(size_, quality(), always)) return;
    // Before the swap, after which the back buffer's content is undefined.
    if (!captures_.empty()) writeCaptures();
    offscreen_ ? glFinish() : SDL_GL_SwapWindow(window_.get());
    ++framesDrawn_;
}

Pixels Window::snapshot() {
    renderer_->draw(size_, quality());
    return renderer_->readFrame(size_);
}

void Window::writeCaptures() {
    const Pixels frame = renderer_->readFrame(size_);
    // The list is emptied first, so a file that fails is logged once and not tried again with the
    // next frame.
    for (const std::filesystem::path& file : std::exchange(captures_, {})) {
        try {
            writePng(frame, file);
        } catch (const std::runtime_error& failure) {
            logWarning(failure.what());
        }
    }
}

bool Window::isMinimised() const { return SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED; }

void Window::setIcon(const Texture& picture) {
    if (const std::optional<Pixels> pixels = decodePicture(encodedBytes(picture))) {
        SDL_SetWindowIcon(window_.get(), surfaceOver(*pixels).get());
    }
}

float Window::textWidth(std::string_view text, Font font, float fontSize) {
    return renderer_->fonts().advance(text, font) * fontSize;
}

std::string Window::clipboard() const {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::setClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void Window::setTextInput(bool active) {
    // With a real keyboard it stays on, so that nothing typed just after a click is lost.
    if (SDL_HasScreenKeyboardSupport()) active ? SDL_StartTextInput() : SDL_StopTextInput();
}

void Window::setKeepAwake(bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

std::optional<PixelSize> parseWindowSize(std::string_view text) {
    // Zeros stay where no number can be read or it overflows, and then fail the range check.
    PixelSize size{0, 0};
    const char* const end = text.data() + text.size();
    const char* const cross = std::from_chars(text.data(), end, size.x).ptr;
    // The first number must end at the x and the second at the end of the text: "1280" and
    // "1280x720p" are refused.
    if (cross == end || *cross != 'x' || std::from_chars(cross + 1, end, size.y).ptr != end) return {};
    // Both sides must lie between 320x240 and 8192x8192; 300x600 is refused for its width.
    if (size != glm::clamp(size, kSmallestWindow, PixelSize(kLongestSide))) return {};
    return size;
}

}  // namespace vx
