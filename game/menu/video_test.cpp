/*
 * Keeps a playlist running by itself: the service's reply fills it and starts the first video, and
 * each end that the player reports starts the next. Without a usable reply the list stays empty
 * and nothing plays.
 */
#include "game/menu/video_test.h"

#include "contract/web_fields.h"
#include "engine/audio/video_player.h"
#include "engine/core/json.h"
#include "game/app/services_handler.h"

namespace vx {
namespace {

/// A video that cannot be played ends at once, and must not be asked for sixty times a second.
constexpr float kLeastTurn = 1;

}  // namespace

void VideoTest::onStart() {
    videoPlayer = object().get<VideoPlayer>();
    service().MainMenu_Videos({this, &VideoTest::success}, {this, &VideoTest::fail});
    videoPlayer->addEndHandler(whileAlive([this] { VideoEnded(); }));
}

void VideoTest::success(const std::string& response) {
    const Json reply = Json::parse(response);
    if (reply[webFields::kStatus] != webFields::kSucceeded) return logInfo("No Main Menu Videos Available");
    for (const Json& video : reply[webFields::menuVideos::kData])
        Video_URLs.push_back(video[webFields::menuVideos::kUrl].text());
    playNext();
}

void VideoTest::fail(const std::string& resp) { logWarning("Main Menu Fail: " + resp); }

void VideoTest::VideoEnded() {
    if (realTime() - startedAt_ >= kLeastTurn) return playNext();
    // A video that ended after 0.2 seconds is followed by a full second's pause.
    after(kLeastTurn, [this] { playNext(); });
}

void VideoTest::playNext() {
    if (Video_URLs.empty()) return;
    // The index already points past the video playing, so after the last of three it is 3 and
    // wraps to 0.
    if (URL_No == Video_URLs.size()) URL_No = 0;
    videoPlayer->address = Video_URLs[URL_No++];
    videoPlayer->play();
    startedAt_ = realTime();
}

}  // namespace vx
