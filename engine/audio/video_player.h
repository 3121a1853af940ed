// Plays a video from an http or https address into a texture, in real time. Hiding or disabling the player stops it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/video_output.h"
#include "engine/scene/component.h"

namespace vx {

class VideoPlayer : public Component {
public:
    VideoPlayer();

    /// Setting another address while playing starts that video.
    std::string address;
    float volume = 1;
    bool loop = false;
    /// Plays whenever the player becomes live.
    bool playOnStart = false;

    /// Show it on an image or a material. It is clear until the first picture and after `stop`.
    const TextureRef& texture() const { return texture_; }

    /// Goes on after a pause, and otherwise starts from the beginning. Does nothing on a player that is not live.
    void play();
    void pause() { playing_ = false; }
    void stop();
    bool isPlaying() const { return playing_; }

    /// Called at every end of the video, and also when it cannot be played; never inside `play`.
    void addEndHandler(std::function<void()> handler) { endHandlers_.push_back(std::move(handler)); }

private:
    void onEnable() override;
    void onStart() override { onEnable(); }
    void onDisable() override { stop(); }
    void onUpdate() override;
    void open();
    void finish();

    TextureRef texture_;
    std::unique_ptr<VideoStream> stream_;
    std::string opened_;
    std::vector<std::function<void()>> endHandlers_;
    bool playing_ = false;
    bool shownAny_ = false;
};

}  // namespace vx
