/*
 * Plays clips by mixing them on SDL's audio thread. Playing decodes a clip once, wraps its samples
 * in a signal and hands the caller a voice that owns that signal, while the mixer keeps a weak
 * reference. Settings cross to the audio thread through atomics, and the list of signals is
 * guarded by a mutex.
 */
#include "engine/platform/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"

namespace vx {
namespace {

constexpr int kBufferSamples = 1024;

using Samples = std::vector<float>;

Samples load(const std::filesystem::path& file) {
    const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(file.c_str()), Mix_FreeChunk);
    if (!chunk) {
        logError("cannot decode the sound " + file.string());
        return {};
    }
    // Mix_LoadWAV converts to the format of the open device, which the constructor below fixes as
    // mono floats; another format there would break this cast.
    const auto* first = reinterpret_cast<const float*>(chunk->abuf);
    return {first, first + chunk->alen / sizeof(float)};
}

std::shared_ptr<const Samples> samplesOf(const Clip& clip) {
    // A failed load is stored as well, as an empty list, so the file is not tried again at each
    // play.
    if (!clip.decoded)
        clip.decoded = std::make_shared<Samples>(clip.file().empty() ? clip.synthesise() : load(clip.file()));
    return std::static_pointer_cast<const Samples>(clip.decoded);
}

class ClipSignal final : public Signal {
public:
    ClipSignal(std::shared_ptr<const Samples> samples, const VoiceSettings& settings)
        : samples_(std::move(samples)), heardVolume_(settings.volume) {
        adjust(settings);
    }

    void adjust(const VoiceSettings& settings) {
        volume_ = settings.volume;
        // The position thus never runs backwards, and at a pitch of 0 it stands still.
        pitch_ = settings.pitch > 0 ? std::min(settings.pitch, 16.f) : 0;
        loop_ = settings.loop;
    }

    void addTo(std::span<float> mix) override {
        const Samples& samples = *samples_;
        // A volume that jumped would click.
        const float volumeStep = (volume_ - heardVolume_) / mix.size();
        for (float& sum : mix) {
            if (position_ >= samples.size()) {
                // The test for an empty clip also keeps fmod from dividing by zero.
                if (!loop_ || samples.empty()) return;
                // The overshoot is kept so that the loop stays in time: in 1000 samples, 1002.5
                // becomes 2.5.
                position_ = std::fmod(position_, samples.size());
            }
            const auto index = static_cast<std::size_t>(position_);
            const auto between = static_cast<float>(position_ - index);
            heardVolume_ += volumeStep;
            // Position 2.25 takes three quarters of sample 2 and one quarter of sample 3. The
            // remainder joins the last sample to the first.
            sum += std::lerp(samples[index], samples[(index + 1) % samples.size()], between) * heardVolume_;
            position_ += pitch_;
        }
    }

private:
    std::shared_ptr<const Samples> samples_;
    std::atomic<float> volume_;
    std::atomic<float> pitch_;
    std::atomic<bool> loop_;
    float heardVolume_;
    double position_ = 0;
};

class ClipVoice final : public Voice {
public:
    explicit ClipVoice(std::shared_ptr<ClipSignal> signal) : signal_(std::move(signal)) {}

    void adjust(const VoiceSettings& settings) override { signal_->adjust(settings); }

private:
    std::shared_ptr<ClipSignal> signal_;
};

}  // namespace

Mixer::Mixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    open_ = SDL_GetNumAudioDevices(0) != 0 &&
            Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, 1, kBufferSamples, nullptr, 0) == 0;
    if (!open_) return;
    const auto callback = [](void* self, Uint8* bytes, int length) {
        static_cast<Mixer*>(self)->fill({reinterpret_cast<float*>(bytes), length / sizeof(float)});
    };
    Mix_SetPostMix(callback, this);
}

Mixer::~Mixer() {
    if (open_) {
        // Unhooked before the members die, since the callback uses this object.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
        Mix_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<Voice> Mixer::play(const ClipRef& clip, const VoiceSettings& settings) {
    if (!open_) return nullptr;
    auto signal = std::make_shared<ClipSignal>(samplesOf(*clip), settings);
    add(signal);
    return std::make_unique<ClipVoice>(std::move(signal));
}

void Mixer::add(const std::shared_ptr<Signal>& signal) {
    const std::lock_guard lock(mutex_);
    // Dead signals are cleared out here, when a new one comes; `fill` just skips them.
    std::erase_if(signals_, [](const auto& known) { return known.expired(); });
    signals_.push_back(signal);
}

void Mixer::fill(std::span<float> mix) {
    // Held while the signals add their samples, so an `addTo` that called `add` would deadlock.
    const std::lock_guard lock(mutex_);
    for (const auto& known : signals_) {
        if (const auto signal = known.lock()) signal->addTo(mix);
    }
    for (float& sample : mix) sample = std::clamp(sample, -1.f, 1.f);
}

}  // namespace vx
