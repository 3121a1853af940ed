/*
 * Turns encoded pictures into plain RGBA rows and writes such rows out as PNG. Decoding picks a
 * loader by the first byte, and every surface then goes through `takePixels`, which checks its
 * size, converts its format and packs its rows.
 */
#include "engine/platform/picture_codec.h"

#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "engine/core/assets.h"
#include "engine/store/files.h"

namespace vx {
namespace {

/// No graphics card takes more.
constexpr int kLongestSide = 16384;

}  // namespace

std::string encodedBytes(const Texture& texture) {
    if (texture.source() == Texture::Source::Encoded) return texture.data();
    // Any source but `Encoded` is taken to hold an asset's path; a file that cannot be read gives
    // empty bytes.
    return readFile(assetPath(texture.data())).value_or("");
}

// PNG files begin with 0x89 and JPEG files with 0xff. Anything else counts as vector, even empty
// bytes, so `decodePicture` tests `looksLikePicture` first.
bool isVectorPicture(std::string_view bytes) { return !bytes.starts_with("\x89") && !bytes.starts_with("\xff"); }

std::optional<Pixels> decodePicture(std::string_view bytes, int width) {
    if (!looksLikePicture(bytes)) return {};
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 leaves the stream open for the close below. A `width` of 0 lets a vector picture keep
    // its own size.
    SDL_Surface* surface = !isVectorPicture(bytes) ? IMG_Load_RW(stream, 0)
                                                   : IMG_LoadSizedSVG_RW(stream, width, width ? kLargestPicture : 0);
    SDL_RWclose(stream);
    return takePixels(surface);
}

std::optional<Pixels> takePixels(SDL_Surface* surface) {
    // Takes ownership at once, so the surface is freed on the early returns too.
    Surface rgba(surface, SDL_FreeSurface);
    if (!surface || std::max(surface->w, surface->h) > kLongestSide) return {};
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!rgba || rgba->w == 0 || rgba->h == 0) return {};
    const std::size_t rowBytes = std::size_t{4} * rgba->w;
    Pixels pixels{rgba->w, rgba->h, std::vector<std::uint8_t>(rowBytes * rgba->h)};
    for (std::size_t row = 0; row < static_cast<std::size_t>(rgba->h); ++row) {
        // Copied row by row because SDL may pad its rows: `pitch` can exceed the width times 4.
        std::memcpy(&pixels.rgba[row * rowBytes], static_cast<const char*>(rgba->pixels) + row * rgba->pitch, rowBytes);
    }
    return pixels;
}

// The surface borrows the pixels without copying, so they must outlive it.
Surface surfaceOver(const Pixels& pixels) {
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width,
                                                      pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32),
                   SDL_FreeSurface);
}

void writePng(const Pixels& pixels, const std::filesystem::path& file) {
    const Surface surface = surfaceOver(pixels);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
    }
}

}  // namespace vx
