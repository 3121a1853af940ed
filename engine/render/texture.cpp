/*
 * Wraps a path, encoded bytes or raw pixels as a texture without decoding anything; raw pixels
 * must match their stated size, and replacing them raises the revision.
 */
#include "engine/render/texture.h"

#include <filesystem>
#include <stdexcept>

namespace vx {

bool looksLikePicture(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xff\xd8\xff")) return true;
    // An svg tag that begins after the first 1024 bytes goes unnoticed.
    const std::string_view head = bytes.substr(0, 1024);
    // An error page may hold an inline drawing.
    return head.find("<svg") != head.npos && head.find("<html") == head.npos;
}

TextureRef Texture::fromAsset(std::string path) {
    auto texture = std::make_shared<Texture>(Source::Asset, std::move(path));
    // Reads `data_` because `path` has been moved from. "ui/coin.png" gives the name "coin".
    texture->name = std::filesystem::path(texture->data_).stem().string();
    return texture;
}

TextureRef Texture::fromSvg(std::string svg) { return std::make_shared<Texture>(Source::Encoded, std::move(svg)); }

TextureRef Texture::fromBytes(std::string bytes) {
    return looksLikePicture(bytes) ? std::make_shared<Texture>(Source::Encoded, std::move(bytes)) : nullptr;
}

TextureRef Texture::fromPixels(Pixels pixels) {
    auto texture = std::make_shared<Texture>(Source::Pixels, std::string());
    texture->setPixels(std::move(pixels));
    return texture;
}

void Texture::setPixels(Pixels pixels) {
    // Negative sizes are ruled out first, as they would wrap to huge unsigned values, and the
    // leading size_t keeps the product out of int. A 2 by 3 picture needs 24 bytes. A throw leaves
    // the old picture in place.
    if (pixels.width < 0 || pixels.height < 0 || pixels.rgba.size() != std::size_t{4} * pixels.width * pixels.height) {
        throw std::invalid_argument("the pixels do not match their stated size");
    }
    source_ = Source::Pixels;
    data_.clear();
    pixels_ = std::move(pixels);
    ++revision_;
}

}  // namespace vx
