#include "engine/platform/texture_cache.h"

#include "engine/core/log.h"
#include "engine/platform/picture_codec.h"

namespace vx {
namespace {

constexpr float kWidestRedraw = 2048;

void premultiply(Pixels& pixels) {
    std::uint8_t* const end = pixels.rgba.data() + pixels.rgba.size();
    for (std::uint8_t* pixel = pixels.rgba.data(); pixel != end; pixel += 4) {
        if (pixel[3] == 255) continue;
        for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * pixel[3] + 127) / 255;
    }
}

}  // namespace

void GpuTexture::upload(Pixels pixels) {
    premultiply(pixels);
    size = {pixels.width, pixels.height};
    hasMipmaps = false;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
}

void GpuTexture::bind(GLint wrapping, bool shrunk) {
    glBindTexture(GL_TEXTURE_2D, name);
    if (shrunk && !std::exchange(hasMipmaps, true)) glGenerateMipmap(GL_TEXTURE_2D);
    setTextureSampling(shrunk ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, wrapping);
}

GpuTexture& TextureCache::get(const TextureRef& texture, float shownWidth) {
    Entry& entry = entries_[texture.get()];
    if (entry.owner.expired()) entry = {texture};
    if (texture->source() != Texture::Source::Pixels) {
        if (!entry.copy) entry.copy = decode(*texture);
    } else if (entry.revision != texture->revision()) {
        // Until its first pixels the texture may have shared a copy with others.
        if (entry.revision == 0) entry.copy = std::make_shared<Copy>();
        entry.copy->gpu.upload(texture->pixels());
        entry.revision = texture->revision();
    }

    Copy& copy = *entry.copy;
    const float wanted = std::min(shownWidth, kWidestRedraw);
    if (!copy.vectorSource.empty() && wanted > copy.gpu.size.x * 1.1f && copy.gpu.size.y < kLargestPicture) {
        if (auto pixels = decodePicture(copy.vectorSource, roundToInt(wanted))) copy.gpu.upload(*pixels);
    }
    return copy.gpu;
}

std::shared_ptr<TextureCache::Copy> TextureCache::decode(const Texture& texture) {
    std::weak_ptr<Copy>& known = byContent_[texture.data()];
    if (auto copy = known.lock()) return copy;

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
    known = copy;
    return copy;
}

void TextureCache::sweep() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.owner.expired(); });
    std::erase_if(byContent_, [](const auto& entry) { return entry.second.expired(); });
}

}  // namespace vx
