// Where sound goes. This base class is the null output, which is silent; start-up installs a real one in its place.
#pragma once

#include <memory>

#include "engine/audio/clip.h"

namespace vx {

struct VoiceSettings {
    float volume = 1;
    /// A factor on the speed of playing.
    float pitch = 1;
    bool loop = false;
};

/// A clip that is sounding. It falls silent when it is destroyed.
class Voice {
public:
    virtual ~Voice() = default;
    virtual void adjust(const VoiceSettings& settings) = 0;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    /// May give none.
    virtual std::unique_ptr<Voice> play(const ClipRef& /*clip*/, const VoiceSettings& /*settings*/) { return nullptr; }

    /// Multiplies the volume of every source and video.
    float masterVolume = 1;
};

SoundOutput& soundOutput();

}  // namespace vx
