// Where videos come from. This base class is the null form, which can open none; start-up installs a real one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/texture.h"

namespace vx {

/// One playing of a video, from its beginning. It never blocks its caller.
class VideoStream {
public:
    virtual ~VideoStream() = default;

    /// Moves on by real seconds, and gives the picture that is due if it is a new one. Sound runs out by itself when
    /// the calls stop.
    virtual std::optional<Pixels> advance(float seconds, float volume) = 0;
    /// Played to its end, or failed.
    virtual bool ended() const = 0;
};

class VideoOutput {
public:
    virtual ~VideoOutput() = default;

    /// None when the address cannot be played at all.
    virtual std::unique_ptr<VideoStream> open(const std::string& /*address*/) { return nullptr; }
};

}  // namespace vx
