#include "engine/platform/video_streamer.h"

#include <condition_variable>
#include <deque>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/video_decoder.h"

namespace vx {
namespace {

constexpr std::size_t kPicturesAhead = 16;
/// How far the sound may run from the pictures, in seconds. It covers the unevenness of the game's frames.
constexpr double kSoundSlack = 0.15;

/// Follows the clock of the pictures: it waits when it is ahead of it, and skips when it is behind.
class SoundTrack final : public Signal {
public:
    void append(const std::vector<float>& samples) {
        const std::lock_guard lock(mutex_);
        samples_.insert(samples_.end(), samples.begin(), samples.end());
    }

    /// Of all that has been appended, in seconds.
    double length() {
        const std::lock_guard lock(mutex_);
        return (played_ + samples_.size()) / kSampleRate;
    }

    void follow(double seconds, float volume) {
        const std::lock_guard lock(mutex_);
        volume_ = volume;
        limit_ = (seconds + kSoundSlack) * kSampleRate;
        if (played_ >= (seconds - kSoundSlack) * kSampleRate) return;
        for (; played_ < seconds * kSampleRate && !samples_.empty(); ++played_) samples_.pop_front();
    }

    void addTo(std::span<float> mix) override {
        const std::lock_guard lock(mutex_);
        for (float& sum : mix) {
            if (samples_.empty() || played_ >= limit_) return;
            sum += samples_.front() * volume_;
            samples_.pop_front();
            ++played_;
        }
    }

private:
    std::mutex mutex_;
    std::deque<float> samples_;
    double played_ = 0;
    double limit_ = 0;
    float volume_ = 0;
};

class NetworkVideo final : public VideoStream {
public:
    NetworkVideo(const std::string& address, const std::filesystem::path& caFile, Mixer* mixer)
        : decoder_([=, this](std::stop_token stop) { decode(address, caFile, stop); }) {
        if (mixer) mixer->add(sound_);
    }

    std::optional<Pixels> advance(float seconds, float volume) override {
        const std::lock_guard lock(mutex_);
        // The sound may go on after the last picture.
        if (pictures_.empty() && !(decoded_ && clock_ < sound_->length())) {
            // The clock waits for a slow network.
            ended_ = decoded_;
            if (!failure_.empty()) logWarning("cannot play a video: " + std::exchange(failure_, {}));
            return {};
        }
        clock_ += seconds;
        sound_->follow(clock_, volume);
        std::optional<Pixels> due;
        for (; !pictures_.empty() && pictures_.front().first <= clock_; pictures_.pop_front()) {
            due = std::move(pictures_.front().second);
        }
        room_.notify_one();
        return due;
    }

    bool ended() const override { return ended_; }

private:
    void decode(const std::string& address, const std::filesystem::path& caFile, std::stop_token stop) {
        const auto queue = [&](double due, Pixels picture) {
            std::unique_lock lock(mutex_);
            room_.wait(lock, stop, [this] { return pictures_.size() < kPicturesAhead; });
            pictures_.emplace_back(due, std::move(picture));
        };
        std::string failure;
        try {
            decodeVideo(address, caFile, {queue, [this](std::vector<float> samples) { sound_->append(samples); }},
                        stop);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        const std::lock_guard lock(mutex_);
        failure_ = failure;
        decoded_ = true;
    }

    const std::shared_ptr<SoundTrack> sound_ = std::make_shared<SoundTrack>();
    double clock_ = 0;
    bool ended_ = false;

    // Shared with the decoder.
    std::mutex mutex_;
    std::condition_variable_any room_;
    std::deque<std::pair<double, Pixels>> pictures_;
    std::string failure_;
    bool decoded_ = false;

    /// Last, so that it starts after all the rest exists and stops before any of it is gone.
    std::jthread decoder_;
};

}  // namespace

std::unique_ptr<VideoStream> VideoStreamer::open(const std::string& address) {
    if (!address.starts_with("http://") && !address.starts_with("https://")) return nullptr;
    return std::make_unique<NetworkVideo>(address, caFile_, mixer_.get());
}

}  // namespace vx
