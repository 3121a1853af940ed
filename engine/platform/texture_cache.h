// The graphics card's copies of textures. Their colours are multiplied by alpha, and their top row is at v = 0.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/gl.h"
#include "engine/render/texture.h"

namespace vx {

struct GpuTexture {
    GlTexture name;
    PixelSize size{0, 0};
    bool hasMipmaps = false;

    void upload(Pixels pixels, bool withMipmaps = true);
    /// Mipmaps are read only for a picture that may be shown `shrunk`.
    void bind(GLint wrapping, bool shrunk) const;
};

class TextureCache {
public:
    /// A vector picture is drawn afresh when it is narrower than `shownWidth` pixels. A damaged picture is clear.
    const GpuTexture& get(const TextureRef& texture, float shownWidth = 0);
    /// Once a frame: frees the copies of textures that are gone. A vector picture is slow to draw, so its copy waits
    /// out a loading screen, in case the next scene shows it too.
    void sweep();

private:
    struct Copy {
        GpuTexture gpu;
        /// Empty unless the picture can be drawn at another size.
        std::string vectorSource;
        int framesUnowned = 0;
    };
    struct Entry {
        std::weak_ptr<Texture> owner;
        std::shared_ptr<Copy> copy;
        std::uint64_t revision = 0;
    };

    std::shared_ptr<Copy> decode(const Texture& texture);

    std::unordered_map<const Texture*, Entry> entries_;
    std::unordered_map<std::string, std::shared_ptr<Copy>> byContent_;
};

}  // namespace vx
