/*
 * Each frame moves a position of its own, so a clip ends on time even when the output gives no
 * voice. The voice just follows the settings.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/scene/runtime.h"

namespace vx {

void AudioSource::play() {
    stop();
    if (!clip || !isLive()) return;
    playing_ = clip;
    voice_ = soundOutput().play(clip, settings());
}

void AudioSource::play(ClipRef newClip) {
    clip = std::move(newClip);
    play();
}

void AudioSource::stop() {
    voice_.reset();
    playing_.reset();
    position_ = 0;
}

void AudioSource::onEnable() {
    if (playOnStart && !isPlaying()) play();
}

void AudioSource::onLateUpdate() {
    if (!playing_) return;
    if (playing_ != clip) return stop();
    if (!standsStill()) position_ += kFrameTime * pitch;
    // `clip` equals the non-null `playing_` here. With length 10, a looping position of 10.02
    // wraps to 0.02; length 0 stops even a loop, as `fmod` would give NaN.
    if (const float length = clip->length(); position_ >= length) {
        if (!loop || length <= 0) return stop();
        position_ = std::fmod(position_, length);
    }
    if (voice_) voice_->adjust(settings());
}

bool AudioSource::standsStill() const { return !playsWhileHeld && playHeld(); }

VoiceSettings AudioSource::settings() const {
    if (standsStill()) return {.volume = 0, .pitch = 0, .loop = loop};
    return {.volume = mute ? 0 : volume * soundOutput().masterVolume, .pitch = pitch, .loop = loop};
}

}  // namespace vx
