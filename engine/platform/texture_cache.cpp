/*
 * Keeps one copy on the graphics card for each distinct encoded picture, shared by all textures
 * with the same data, and a separate copy for a texture whose pixels are set directly. get()
 * decodes, uploads or redraws only when something has changed. sweep() counts owners to decide
 * which copies can go.
 */
#include "engine/platform/texture_cache.h"

#include "engine/core/log.h"
#include "engine/platform/picture_codec.h"

namespace vx {
namespace {

constexpr float kWidestRedraw = 2048;
// Counted in sweeps: three seconds at 60 frames a second.
constexpr int kFramesKept = 180;

// Adding 127 rounds to nearest: 201 at alpha 128 is 100.9 and becomes 101. It must come before
// halving, so that the colour of clear pixels does not bleed into smaller mipmaps.
void premultiply(Pixels& pixels) {
    std::uint8_t* const end = pixels.rgba.data() + pixels.rgba.size();
    for (std::uint8_t* pixel = pixels.rgba.data(); pixel != end; pixel += 4) {
        if (pixel[3] == 255) continue;
        for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * pixel[3] + 127) / 255;
    }
}

/// The next mipmap. Asking OpenGL for them has a software renderer compile code for a tenth of a second.
Pixels halved(const Pixels& pixels) {
    Pixels half{std::max(pixels.width / 2, 1), std::max(pixels.height / 2, 1)};
    half.rgba.resize(std::size_t{4} * half.width * half.height);
    // A side of one pixel has no neighbour, so the offset of 0 counts the same pixel twice and
    // stays within the data.
    const std::size_t right = pixels.width > 1 ? 4 : 0;
    const std::size_t below = pixels.height > 1 ? 4 * pixels.width : 0;
    std::uint8_t* out = half.rgba.data();
    for (int y = 0; y < half.height; ++y) {
        const std::uint8_t* row = &pixels.rgba[std::size_t{4} * pixels.width * (y * pixels.height / half.height)];
        for (int x = 0; x < half.width; ++x) {
            // Odd sizes are rounded down: a width of 5 becomes 2, averaging columns 0 and 1, then
            // 2 and 3.
            const std::uint8_t* block = row + 4 * (x * pixels.width / half.width);
            for (const std::uint8_t* in = block; in != block + 4; ++in) {
                *out++ = (in[0] + in[right] + in[below] + in[below + right] + 2) / 4;
            }
        }
    }
    return half;
}

}  // namespace

void GpuTexture::upload(Pixels pixels, bool withMipmaps) {
    premultiply(pixels);
    size = {pixels.width, pixels.height};
    hasMipmaps = withMipmaps;
    glBindTexture(GL_TEXTURE_2D, name);
    setTextureSampling(withMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, GL_CLAMP_TO_EDGE);
    for (int level = 0;; ++level, pixels = halved(pixels)) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.rgba.data());
        // The chain must go down to a single pixel, four bytes, or the texture is incomplete for
        // mipmap filtering.
        if (!withMipmaps || pixels.rgba.size() <= 4) return;
    }
}

void GpuTexture::bind(GLint wrapping, bool shrunk) const {
    glBindTexture(GL_TEXTURE_2D, name);
    // Sampling belongs to the texture, which several users may share, so each bind sets it again.
    setTextureSampling(shrunk && hasMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, wrapping);
}

const GpuTexture& TextureCache::get(const TextureRef& texture, float shownWidth) {
    Entry& entry = entries_[texture.get()];
    // The key is an address that a later texture may reuse; a fresh entry also resets the revision
    // to 0.
    if (entry.owner.expired()) entry = {texture};
    if (texture->source() != Texture::Source::Pixels) {
        if (!entry.copy) entry.copy = decode(*texture);
    } else if (entry.revision != texture->revision()) {
        // Until its first pixels the texture may have shared a copy with others.
        if (entry.revision == 0) entry.copy = std::make_shared<Copy>();
        // A picture that has changed will change again, too often to be worth mipmaps.
        entry.copy->gpu.upload(texture->pixels(), texture->revision() == 1);
        entry.revision = texture->revision();
    }

    Copy& copy = *entry.copy;
    const float wanted = std::min(shownWidth, kWidestRedraw);
    // The margin avoids redrawing for small growth: a copy 200 wide stays for 215 but is redrawn
    // for 240. If that fails, the old copy remains. The upload reuses the same object, so
    // references handed out earlier stay valid.
    if (!copy.vectorSource.empty() && wanted > copy.gpu.size.x * 1.1f && copy.gpu.size.y < kLargestPicture) {
        if (auto pixels = decodePicture(copy.vectorSource, roundToInt(wanted))) copy.gpu.upload(*pixels);
    }
    return copy.gpu;
}

std::shared_ptr<TextureCache::Copy> TextureCache::decode(const Texture& texture) {
    // Failures are remembered too, as one clear pixel, so a damaged picture is not decoded and
    // reported at each call.
    if (const auto known = byContent_.find(texture.data()); known != byContent_.end()) return known->second;

    auto copy = std::make_shared<Copy>();
    std::string bytes = encodedBytes(texture);
    std::optional<Pixels> pixels = decodePicture(bytes);
    if (pixels) {
        if (isVectorPicture(bytes)) copy->vectorSource = std::move(bytes);
    } else if (texture.source() == Texture::Source::Asset) {
        logError("cannot read the picture " + texture.data());
    } else {
        logWarning("a picture is damaged");
    }
    copy->gpu.upload(std::move(pixels).value_or(Pixels{1, 1, {0, 0, 0, 0}}));
    return byContent_[texture.data()] = copy;
}

void TextureCache::sweep() {
    // Entries go first, since they hold the copies. A use count of 1 then means that only
    // byContent_ is left.
    std::erase_if(entries_, [](const auto& entry) { return entry.second.owner.expired(); });
    for (auto& [content, copy] : byContent_) copy->framesUnowned = copy.use_count() > 1 ? 0 : copy->framesUnowned + 1;
    std::erase_if(byContent_, [](const auto& entry) {
        // Other pictures go at the first sweep without an owner, vector pictures at the 181st in a
        // row.
        return entry.second->framesUnowned > (entry.second->vectorSource.empty() ? 0 : kFramesKept);
    });
}

}  // namespace vx
