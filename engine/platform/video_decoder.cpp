/*
 * Reads a video from an address and hands its pictures, as RGBA with their times, and its sound,
 * as mono samples, to a sink on the calling thread. Each packet is offered to both tracks, which
 * skip what is not theirs, and the frames that come out pass through one converter. Failures to
 * open or read are thrown as exceptions, while a packet the decoder refuses is merely skipped. At
 * the end, an empty packet flushes both decoders.
 */
#include "engine/platform/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <stdexcept>

#include "engine/audio/clip.h"

namespace vx {
namespace {

constexpr int kWidestPicture = 1920;

// The library's free functions take the address of a pointer in order to clear it. Here they clear
// only the deleter's own parameter.
template <class T, void (*Free)(T**)>
struct FreeBy {
    void operator()(T* owned) const { Free(&owned); }
};
template <class T, void (*Free)(T**)>
using Owned = std::unique_ptr<T, FreeBy<T, Free>>;

using Container = Owned<AVFormatContext, avformat_close_input>;
using Codec = Owned<AVCodecContext, avcodec_free_context>;

// The library reports errors as negative numbers; others pass through, as they may carry a result.
int checked(int result) {
    if (result >= 0) return result;
    std::array<char, AV_ERROR_MAX_STRING_SIZE> reason{};
    av_strerror(result, reason.data(), reason.size());
    throw std::runtime_error(reason.data());
}

// The container keeps the address of `stop` for its interrupt callback, so the token must outlive
// it. That is why it is taken by reference.
Container openContainer(const std::string& address, const std::filesystem::path& caFile, std::stop_token& stop) {
    av_log_set_level(AV_LOG_QUIET);
    AVDictionary* options = nullptr;
    // The address comes from outside: it must reach no local file, neither directly nor through a play list.
    av_dict_set(&options, "protocol_whitelist", "http,https,tcp,tls", 0);
    av_dict_set(&options, "format_whitelist", "mov,matroska,ogg", 0);
    av_dict_set(&options, "tls_verify", "1", 0);
    if (!caFile.empty()) av_dict_set(&options, "ca_file", caFile.c_str(), 0);
    // In microseconds, so 15 seconds.
    av_dict_set(&options, "rw_timeout", "15000000", 0);

    AVFormatContext* opened = avformat_alloc_context();
    // Polled while the library waits for the network, so that a stop can break off a blocked read.
    opened->interrupt_callback = {
        [](void* token) -> int { return static_cast<std::stop_token*>(token)->stop_requested(); }, &stop};
    const int result = avformat_open_input(&opened, address.c_str(), nullptr, &options);
    // Freed before the check, which may throw. On failure the library has already freed the
    // context itself, so it gets an owner only after the check.
    av_dict_free(&options);
    checked(result);
    Container container(opened);
    checked(avformat_find_stream_info(opened, nullptr));
    return container;
}

/// The pictures or the sound of a container.
struct Track {
    Track(AVFormatContext& container, AVMediaType type) {
        const AVCodec* decoder = nullptr;
        const int index = av_find_best_stream(&container, type, -1, -1, &decoder, 0);
        // Without such a stream, or a decoder for it, the track stays empty and decode() does
        // nothing. A video may thus be silent.
        if (index < 0) return;
        stream = container.streams[index];
        codec.reset(avcodec_alloc_context3(decoder));
        checked(avcodec_parameters_to_context(codec.get(), stream->codecpar));
        checked(avcodec_open2(codec.get(), decoder, nullptr));
    }

    /// No packet means the end, and brings out the frames that were held back.
    void decode(const AVPacket* packet, const std::function<void(const AVFrame&)>& take) const {
        if (!stream || (packet && packet->stream_index != stream->index)) return;
        if (avcodec_send_packet(codec.get(), packet) < 0) return;
        // One frame is reused for all pictures or sounds of the packet, so `take` must copy what
        // it wants to keep. Emptying the decoder each time makes room for the next packet.
        const Owned<AVFrame, av_frame_free> frame(av_frame_alloc());
        while (avcodec_receive_frame(codec.get(), frame.get()) >= 0) take(*frame);
    }

    double secondsAt(const AVFrame& frame) const {
        if (frame.best_effort_timestamp == AV_NOPTS_VALUE) return 0;
        const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        // With a time base of 1/90000 and a start of 9000, the timestamp 99000 is second 1. A
        // frame without a timestamp counts as 0.
        return (static_cast<double>(frame.best_effort_timestamp) - start) * av_q2d(stream->time_base);
    }

    const AVStream* stream = nullptr;
    Codec codec;
};

class Converter {
public:
    Pixels picture(const AVFrame& frame) {
        // The converter writes rows in blocks of 16 pixels.
        const int width = std::clamp((frame.width + 8) / 16 * 16, 16, kWidestPicture);
        // The height follows the rounded width to keep the proportions: 854 by 480 becomes 848 by
        // 476.
        const int height = std::clamp(frame.height * width / frame.width, 1, kWidestPicture);
        // The call either returns the old context or frees it and makes another, so ownership has
        // to be released first.
        scaler_.reset(sws_getCachedContext(scaler_.release(), frame.width, frame.height,
                                           static_cast<AVPixelFormat>(frame.format), width, height, AV_PIX_FMT_RGBA,
                                           SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler_) throw std::runtime_error("its pictures are of an unknown kind");
        Pixels pixels{width, height, std::vector<std::uint8_t>(std::size_t{4} * width * height)};
        // RGBA is packed into a single plane; the other pointers stay null.
        const std::array<std::uint8_t*, 4> planes{pixels.rgba.data()};
        const std::array<int, 4> strides{4 * width};
        sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, planes.data(), strides.data());
        return pixels;
    }

    std::vector<float> sound(const AVFrame& frame) {
        // The resampler sets itself up from the two frames at the first conversion, so layout,
        // format and rate must be filled in before. It also allocates the samples, which are
        // copied out before the frame is freed.
        const Owned<AVFrame, av_frame_free> mono(av_frame_alloc());
        av_channel_layout_default(&mono->ch_layout, 1);
        mono->format = AV_SAMPLE_FMT_FLT;
        mono->sample_rate = kSampleRate;
        // The pictures are worth showing even when the sound cannot be had.
        if (swr_convert_frame(resampler_.get(), mono.get(), &frame) < 0) return {};
        const auto* first = reinterpret_cast<const float*>(mono->data[0]);
        return {first, first + mono->nb_samples};
    }

private:
    std::unique_ptr<SwsContext, decltype(&sws_freeContext)> scaler_{nullptr, sws_freeContext};
    Owned<SwrContext, swr_free> resampler_{swr_alloc()};
};

}  // namespace

void decodeVideo(const std::string& address, const std::filesystem::path& caFile, const VideoSink& sink,
                 std::stop_token stop) {
    // Declared before the tracks, whose streams point into it, so that it is destroyed after them.
    const Container container = openContainer(address, caFile, stop);
    const Track pictures(*container, AVMEDIA_TYPE_VIDEO);
    const Track sound(*container, AVMEDIA_TYPE_AUDIO);
    if (!pictures.stream) throw std::runtime_error("it has no pictures");

    Converter converter;
    const auto decode = [&](const AVPacket* packet) {
        pictures.decode(
            packet, [&](const AVFrame& frame) { sink.picture(pictures.secondsAt(frame), converter.picture(frame)); });
        sound.decode(packet, [&](const AVFrame& frame) { sink.sound(converter.sound(frame)); });
    };
    while (!stop.stop_requested()) {
        const Owned<AVPacket, av_packet_free> packet(av_packet_alloc());
        const int result = av_read_frame(container.get(), packet.get());
        // Decoders hold frames back to put them in order; without this the last ones would be
        // lost.
        if (result == AVERROR_EOF) return decode(nullptr);
        // A stop that interrupts a read can surface here as an exception, while one between
        // packets just ends the loop.
        checked(result);
        decode(packet.get());
    }
}

}  // namespace vx
