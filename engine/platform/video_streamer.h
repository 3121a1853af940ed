// Plays videos from the network: each is decoded a little ahead on its own thread, and handed out by the game's clock.
#pragma once

#include <filesystem>

#include "engine/audio/video_output.h"
#include "engine/platform/mixer.h"

namespace vx {

class VideoStreamer final : public VideoOutput {
public:
    /// Without a mixer videos are silent. `caFile` replaces the system's certificate authorities.
    explicit VideoStreamer(std::shared_ptr<Mixer> mixer = {}, std::filesystem::path caFile = {})
        : mixer_(std::move(mixer)), caFile_(std::move(caFile)) {}

    std::unique_ptr<VideoStream> open(const std::string& address) override;

private:
    std::shared_ptr<Mixer> mixer_;
    std::filesystem::path caFile_;
};

}  // namespace vx
