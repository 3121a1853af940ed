/*
 * Measures text at one large size and renders it at the size asked for, keeping faces, widths and
 * pictures in caches. Faces and widths are dropped all together once their cache is over its
 * limit, while pictures go one by one in sweep when they have not been asked for lately.
 */
#include "engine/platform/fonts.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <stdexcept>

#include "engine/platform/picture_codec.h"

namespace vx {
namespace {

// Faces open at whole points only; at this resolution a point is a quarter of a pixel.
constexpr int kDotsPerInch = 18;
constexpr int kMeasuringPixels = 512;
constexpr float kLargestPixelSize = 600;
constexpr std::size_t kMostFaces = 96;
constexpr std::size_t kMostAdvances = 20000;
constexpr std::uint64_t kFramesKept = 30;

const char* fileOf(Font font) {
    switch (font) {
        case Font::Body: return "opentype/inter/Inter-Medium.otf";
        case Font::Bold: return "opentype/inter/Inter-Bold.otf";
        case Font::Italic: return "opentype/inter/Inter-MediumItalic.otf";
        case Font::BoldItalic: return "opentype/inter/Inter-ExtraBoldItalic.otf";
        case Font::Title: return "opentype/inter/InterDisplay-BlackItalic.otf";
        case Font::Digits: return "truetype/play/Play-Bold.ttf";
        case Font::Icons: return "truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
    }
    throw std::invalid_argument("no such font");
}

int widthOf(TTF_Font* face, const std::string& text) {
    int width = 0;
    TTF_SizeUTF8(face, text.c_str(), &width, nullptr);
    return width;
}

}  // namespace

void Fonts::CloseFace::operator()(TTF_Font* face) const { TTF_CloseFont(face); }

Fonts::Fonts() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot draw text: ") + TTF_GetError());
    // Opens these now so that a missing file fails at construction. The size is the one advance
    // measures with, so that face is reused.
    for (Font font : {Font::Body, Font::Digits, Font::Icons}) face(font, kMeasuringPixels * 4);
}

Fonts::~Fonts() {
    // Faces must be closed before TTF_Quit, but members are destroyed only after this body.
    faces_.clear();
    TTF_Quit();
}

TTF_Font* Fonts::face(Font font, int quarterPixels) {
    // This closes every open face, so a returned pointer holds only until the next call.
    if (faces_.size() > kMostFaces) faces_.clear();
    auto& face = faces_[{font, quarterPixels}];
    if (face) return face.get();
    const std::string file = std::string("/usr/share/fonts/") + fileOf(font);
    // Quarter pixels are passed as points: at 72 points to the inch, 50 points at 18 dots per inch
    // are 12.5 pixels.
    face.reset(TTF_OpenFontDPI(file.c_str(), quarterPixels, kDotsPerInch, kDotsPerInch));
    if (!face) throw std::runtime_error("cannot open the font " + file);
    // Small letters that snap to whole pixels are unevenly spaced.
    const bool small = quarterPixels < 64 * 4 && font != Font::Icons;
    TTF_SetFontHinting(face.get(), small ? TTF_HINTING_LIGHT_SUBPIXEL : TTF_HINTING_NONE);
    return face.get();
}

float Fonts::advance(std::string_view text, Font font) {
    if (text.empty()) return 0;
    if (font == Font::Icons) return 1;
    if (advances_.size() > kMostAdvances) advances_.clear();
    const auto [known, isNew] = advances_.try_emplace(fmt::format("{}{}", static_cast<int>(font), text));
    if (isNew) {
        // Between two bars, so that what an italic letter overhangs does not count.
        TTF_Font* large = face(font, kMeasuringPixels * 4);
        // The bars and spaces are in both strings and cancel out. Widths of 900 and 580 leave 320
        // pixels, or 0.625 em.
        const int pixels = widthOf(large, fmt::format("| {} |", text)) - widthOf(large, "|  |");
        known->second = static_cast<float>(pixels) / kMeasuringPixels;
    }
    return known->second;
}

const TextPicture& Fonts::picture(std::string_view text, Font font, float pixelSize) {
    // Sizes that round to the same quarter share a picture: 12.6 gives 50, as does 12.5.
    const int quarterPixels = roundToInt(std::clamp(pixelSize, 1.f, kLargestPixelSize) * 4);
    const auto [kept, isNew] =
        pictures_.try_emplace(fmt::format("{}{} {}", static_cast<int>(font), quarterPixels, text));
    if (isNew) kept->second.picture = draw(std::string(text), font, quarterPixels);
    kept->second.lastShown = frame_;
    // The reference survives later insertions, but ends when sweep erases the entry.
    return kept->second.picture;
}

TextPicture Fonts::draw(const std::string& text, Font font, int quarterPixels) {
    TTF_Font* sized = face(font, quarterPixels);
    std::optional<Pixels> pixels = takePixels(TTF_RenderUTF8_Blended(sized, text.c_str(), {255, 255, 255, 255}));
    // The empty picture is cached too, so text with nothing to show is not rendered again on each
    // call.
    if (!pixels) return {};
    // Read before the pixels are moved away below.
    const Vec2 size(pixels->width, pixels->height);
    return {Texture::fromPixels(std::move(*pixels)), size, size.y - TTF_FontAscent(sized)};
}

void Fonts::sweep() {
    ++frame_;
    // A picture last shown in frame 10 survives the sweep to frame 40 and goes at 41.
    std::erase_if(pictures_, [this](const auto& kept) { return frame_ - kept.second.lastShown > kFramesKept; });
}

}  // namespace vx
