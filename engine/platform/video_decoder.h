// Reads a video from an http or https address. Every call blocks, so it belongs on a thread of its own.
#pragma once

#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace vx {

struct VideoSink {
    /// With the seconds from the video's start at which it is due.
    std::function<void(double due, Pixels picture)> picture;
    /// Mono, at `kSampleRate`.
    std::function<void(std::vector<float> samples)> sound;
};

/// Returns at the video's end or when stopped, and throws when it cannot be read. `caFile`, unless empty, replaces the
/// system's certificate authorities.
void decodeVideo(const std::string& address, const std::filesystem::path& caFile, const VideoSink& sink,
                 std::stop_token stop);

}  // namespace vx
