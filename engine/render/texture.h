// A texture is a picture that is decoded only when it is first drawn, so a game without a window never pays for it.
// Texture coordinates run from (0, 0) at the picture's bottom left to (1, 1) at its top right.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

/// sRGB with straight alpha, four bytes a pixel, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class Texture;
using TextureRef = std::shared_ptr<Texture>;

class Texture {
public:
    enum class Source { Asset, Encoded, Pixels };

    /// A PNG, JPEG or SVG file, by its path below the asset folder.
    static TextureRef fromAsset(std::string path);
    /// Drawn at the width and height that the text states. Equal texts share their copy on the graphics card.
    static TextureRef fromSvg(std::string svg);
    /// Downloaded bytes. None when they do not start like a PNG, JPEG or SVG picture.
    static TextureRef fromBytes(std::string bytes);
    static TextureRef fromPixels(Pixels pixels);

    Texture(Source source, std::string data) : source_(source), data_(std::move(data)) {}

    /// For callers that tell textures apart by name.
    std::string name;

    /// Replaces the picture wherever it is shown.
    void setPixels(Pixels pixels);

    Source source() const { return source_; }
    /// The asset's path, or the encoded picture.
    const std::string& data() const { return data_; }
    const Pixels& pixels() const { return pixels_; }
    /// Rises with every `setPixels`.
    std::uint64_t revision() const { return revision_; }

private:
    Source source_;
    std::string data_;
    Pixels pixels_;
    std::uint64_t revision_ = 0;
};

/// Whether the bytes start like a PNG, JPEG or SVG picture.
bool looksLikePicture(std::string_view bytes);

}  // namespace vx
