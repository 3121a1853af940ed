// What the game asks of the screen. Start-up installs a window as the runtime's `Display`; a runtime without one gets
// the null display.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font.h"

namespace vx {

inline constexpr std::array<std::string_view, 6> kQualityNames{"Very Low", "Low",       "Medium",
                                                               "High",     "Very High", "Ultra"};
inline constexpr int kDefaultQuality = 2;

class Display {
public:
    virtual ~Display() = default;

    /// In pixels.
    virtual Vec2 size() const = 0;
    /// The advance of one line of plain UTF-8 text, in the unit of `fontSize`, to which it is proportional.
    virtual float textWidth(std::string_view text, Font font, float fontSize) = 0;
    /// Writes the next frame as a PNG file.
    virtual void capture(const std::filesystem::path& file) = 0;

    virtual std::string clipboard() const = 0;
    virtual void setClipboard(const std::string& text) = 0;
    /// Whether a field is taking typed text.
    virtual void setTextInput(bool /*active*/) {}
    virtual void setKeepAwake(bool /*awake*/) {}

    /// An index into `kQualityNames`.
    int quality() const { return quality_; }
    /// Clamps the level.
    void setQuality(int level);

    /// The most frames drawn in a second. The game itself always takes 60 steps.
    int targetFrameRate = 60;
    /// The real time between the last two frames that were shown.
    double lastFrameSeconds = 1.0 / 60;

private:
    int quality_ = kDefaultQuality;
};

/// Draws nothing, and estimates text widths from a table.
class NullDisplay : public Display {
public:
    explicit NullDisplay(Vec2 size = {1280, 720}) : size_(size) {}

    void setSize(Vec2 size) { size_ = size; }
    /// The files that were asked for; none is written.
    const std::vector<std::filesystem::path>& captures() const { return captures_; }

    Vec2 size() const override { return size_; }
    float textWidth(std::string_view text, Font font, float fontSize) override;
    void capture(const std::filesystem::path& file) override { captures_.push_back(file); }
    std::string clipboard() const override { return clipboard_; }
    void setClipboard(const std::string& text) override { clipboard_ = text; }

private:
    Vec2 size_;
    std::string clipboard_;
    std::vector<std::filesystem::path> captures_;
};

Display& display();
inline Vec2 screenSize() { return display().size(); }

}  // namespace vx
