/*
 * Drives one video stream and puts its new pictures into a texture made once, in the constructor.
 * An update opens, finishes or advances the stream; pausing just skips that, so the stream keeps
 * its place.
 */
#include "engine/audio/video_player.h"

#include "engine/audio/sound_output.h"
#include "engine/scene/runtime.h"

namespace vx {
namespace {

Pixels clearPicture() { return {1, 1, {0, 0, 0, 0}}; }

}  // namespace

VideoPlayer::VideoPlayer() : texture_(Texture::fromPixels(clearPicture())) {}

void VideoPlayer::play() {
    if (!isLive()) return;
    playing_ = true;
    if (!stream_ || opened_ != address) open();
}

void VideoPlayer::stop() {
    playing_ = false;
    stream_.reset();
    texture_->setPixels(clearPicture());
}

void VideoPlayer::onEnable() {
    if (playOnStart) play();
}

void VideoPlayer::onUpdate() {
    if (!playing_) return;
    if (opened_ != address) open();
    if (!stream_ || stream_->ended()) return finish();
    if (auto picture = stream_->advance(kFrameTime, volume * soundOutput().masterVolume)) {
        texture_->setPixels(std::move(*picture));
        shownAny_ = true;
    }
}

void VideoPlayer::open() {
    opened_ = address;
    shownAny_ = false;
    stream_ = runtime().get<VideoOutput>().open(address);
}

void VideoPlayer::finish() {
    // Dropped before the handlers run, so that a handler calling `play` gets a fresh stream.
    stream_.reset();
    // Looping a video that cannot be played would ask its server for it every frame.
    playing_ = loop && shownAny_;
    if (playing_) open();
    // Runs over a copy, as a handler may add another and so move the vector's contents.
    for (const auto& handler : std::vector(endHandlers_)) guarded("the end of a video", handler);
}

}  // namespace vx
