#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/render/texture.h"

struct SDL_Surface;

namespace vx {

inline constexpr int kLargestPicture = 4096;

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

/// Of an asset or an encoded picture. Empty when the asset is missing.
std::string encodedBytes(const Texture& texture);
bool isVectorPicture(std::string_view bytes);
/// PNG, JPEG or SVG; none when the bytes are damaged. An SVG is drawn `width` pixels wide, or at its own size for 0.
std::optional<Pixels> decodePicture(std::string_view bytes, int width = 0);
/// Frees the surface. None for no surface.
std::optional<Pixels> takePixels(SDL_Surface* surface);
/// It borrows the pixels.
Surface surfaceOver(const Pixels& pixels);
/// Throws when the file cannot be written.
void writePng(const Pixels& pixels, const std::filesystem::path& file);

}  // namespace vx
