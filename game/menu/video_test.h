// Plays the menu videos that the service names, in order and round again, on its object's video player.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace vx {

class VideoPlayer;

class VideoTest : public Component {
private:
    void onStart() override;
    void success(const std::string& response);
    void fail(const std::string& resp);
    void VideoEnded();
    void playNext();

    std::vector<std::string> Video_URLs;
    /// The next to play.
    std::size_t URL_No = 0;
    Ref<VideoPlayer> videoPlayer;
    double startedAt_ = 0;
};

}  // namespace vx
