// The real display: a window that draws the current runtime and feeds it keys, pointer and touches. A process has at
// most one at a time, which several runtimes may share.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/display.h"
#include "engine/render/texture.h"

struct SDL_Window;

namespace vx {

class Renderer;

struct WindowOptions {
    std::string title;
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    /// Draws into memory, and needs no desktop.
    bool offscreen = false;
};

/// Where a window opens on a screen whose free part starts at `freeCorner` and is `freeSize` large: as large as wished
/// but never larger than that part, and centred on it.
struct WindowPlace {
    glm::ivec2 corner;
    glm::ivec2 size;
};
WindowPlace placeOnScreen(glm::ivec2 wished, glm::ivec2 freeCorner, glm::ivec2 freeSize);

class Window final : public Display {
public:
    /// Throws when there is no display, or it cannot draw.
    explicit Window(const WindowOptions& options);
    ~Window() override;

    /// Hands what the player did to the current runtime. Closing the window asks it to quit.
    void pollEvents();
    /// Draws and shows the current runtime's frame, unless it would look like the last one shown, or shows slow motion
    /// sooner than its rate asks.
    void present();
    /// Draws that frame and gives it back.
    Pixels snapshot();
    bool isMinimised() const;
    /// How many frames were drawn and shown since the window opened.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    void setIcon(const Texture& picture);

    Vec2 size() const override { return size_; }
    float textWidth(std::string_view text, Font font, float fontSize) override;
    void capture(const std::filesystem::path& file) override { captures_.push_back(file); }
    std::string clipboard() const override;
    void setClipboard(const std::string& text) override;
    void setTextInput(bool active) override;
    void setKeepAwake(bool awake) override;

private:
    void measure();
    void writeCaptures();

    // Each lets go of its part of SDL, in the reverse of this order.
    std::shared_ptr<void> video_;
    std::shared_ptr<SDL_Window> window_;
    std::shared_ptr<void> context_;
    std::unique_ptr<Renderer> renderer_;

    glm::ivec2 size_{1, 1};
    std::vector<std::filesystem::path> captures_;
    bool offscreen_;
    std::uint64_t framesDrawn_ = 0;
    /// The desktop has lost the picture, or the window's shape has changed.
    bool redrawDue_ = true;
};

/// Reads "1280x720". None for anything else, or for a size that no window can have.
std::optional<glm::ivec2> parseWindowSize(std::string_view text);

}  // namespace vx
