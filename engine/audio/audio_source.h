// Plays one clip at a time, in real time whatever the time scale. Hiding or disabling the source stops it. Changes to
// the fields are heard from the end of the frame. While play is held the clip falls silent where it is, and goes on
// from there when play goes on.
#pragma once

#include <memory>

#include "engine/audio/sound_output.h"
#include "engine/scene/component.h"

namespace vx {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(ClipRef initialClip) : clip(std::move(initialClip)) {}

    /// Setting another clip stops the one that is playing.
    ClipRef clip;
    float volume = 1;
    /// A factor on the speed of playing.
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    /// Plays whenever the source becomes live.
    bool playOnStart = false;
    /// Goes on while play is held, as the sounds of the screen's own buttons do.
    bool playsWhileHeld = false;

    /// From the beginning. Does nothing without a clip, or on a source that is not live.
    void play();
    void play(ClipRef newClip);
    void stop();
    bool isPlaying() const { return playing_ && playing_ == clip; }

private:
    void onEnable() override;
    void onStart() override { onEnable(); }
    void onDisable() override { stop(); }
    void onLateUpdate() override;
    bool standsStill() const;
    VoiceSettings settings() const;

    ClipRef playing_;
    float position_ = 0;
    std::unique_ptr<Voice> voice_;
};

}  // namespace vx
