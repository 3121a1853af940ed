// Writes pictures into a silent H.264 file that can be played while it downloads.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace vx {

struct VideoFormat {
    glm::ivec2 size{768, 432};
    int framesPerSecond = 20;
    /// On average. Still pictures take less.
    int mostBitsPerSecond = 185'000;
};

/// Every call throws when the encoder or the file fails.
class VideoEncoder {
public:
    VideoEncoder(const std::filesystem::path& file, const VideoFormat& format);
    ~VideoEncoder();

    /// The picture is scaled to the video's size.
    void add(const Pixels& picture);
    /// The file cannot be played before this.
    void finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vx
