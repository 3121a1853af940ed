// The typefaces: measuring text, and drawing it into textures that are kept for as long as they are shown.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"

struct _TTF_Font;

namespace vx {

/// One line of white text.
struct TextPicture {
    /// None when there is nothing to see.
    TextureRef texture;
    Vec2 size{0, 0};
    /// Pixels from the picture's bottom up to the baseline.
    float baseline = 0;
};

class Fonts {
public:
    /// Throws when the fonts are not installed.
    Fonts();
    ~Fonts();

    /// In ems.
    float advance(std::string_view text, Font font);
    const TextPicture& picture(std::string_view text, Font font, float pixelSize);
    /// Once a frame: forgets what has not been shown for a while.
    void sweep();

private:
    struct CloseFace {
        void operator()(_TTF_Font* face) const;
    };
    struct Kept {
        TextPicture picture;
        std::uint64_t lastShown = 0;
    };

    _TTF_Font* face(Font font, int quarterPixels);
    TextPicture draw(const std::string& text, Font font, int quarterPixels);

    std::map<std::pair<Font, int>, std::unique_ptr<_TTF_Font, CloseFace>> faces_;
    std::unordered_map<std::string, float> advances_;
    std::unordered_map<std::string, Kept> pictures_;
    std::uint64_t frame_ = 0;
};

}  // namespace vx
