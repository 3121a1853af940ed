// The sound card. Everything that sounds is a signal, and the card's thread adds up those that are still alive.
#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/sound_output.h"

namespace vx {

class Signal {
public:
    virtual ~Signal() = default;

    /// Adds its next mono samples at `kSampleRate`. Called on the sound card's thread.
    virtual void addTo(std::span<float> mix) = 0;
};

class Mixer final : public SoundOutput {
public:
    /// Without a sound card it stays silent.
    Mixer();
    ~Mixer() override;

    bool isOpen() const { return open_; }
    std::unique_ptr<Voice> play(const ClipRef& clip, const VoiceSettings& settings) override;
    /// It sounds until its owner lets go of it.
    void add(const std::shared_ptr<Signal>& signal);

private:
    void fill(std::span<float> mix);

    std::mutex mutex_;
    std::vector<std::weak_ptr<Signal>> signals_;
    bool open_ = false;
};

}  // namespace vx
