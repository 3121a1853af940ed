/*
 * Turns RGBA pictures into an H.264 stream inside an MP4 file through FFmpeg. The codec is opened
 * before the file, whose stream takes its time base and parameters from it. Each picture is scaled
 * into one reused YUV frame and sent to the encoder, and the packets that come out are written at
 * once. Finishing drains the encoder and then writes the trailer, so no picture can follow it.
 */
#include "engine/platform/video_encoder.h"

#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace vx {
namespace {

/// How far the rate may run ahead of its average.
constexpr int kBufferSeconds = 4;

void check(bool succeeded, const char* what) {
    if (!succeeded) throw std::runtime_error(std::string("video: cannot ") + what);
}

}  // namespace

struct VideoEncoder::State {
    // The free functions accept null, so a state whose opening threw halfway is released too. Only
    // the container needs a test, because its pb is read here.
    ~State() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (container) avio_closep(&container->pb);
        avformat_free_context(container);
    }

    void openCodec(const VideoFormat& format) {
        const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
        check(h264, "find the H.264 encoder");
        codec = avcodec_alloc_context3(h264);
        codec->width = frame->width = format.size.x;
        codec->height = frame->height = format.size.y;
        frame->format = codec->pix_fmt = AV_PIX_FMT_YUV420P;
        // One tick per picture, so timestamps simply count pictures: at 20 per second, picture 40
        // is due at 2 s.
        codec->time_base = {1, format.framesPerSecond};
        codec->rc_max_rate = format.mostBitsPerSecond;
        codec->rc_buffer_size = kBufferSeconds * format.mostBitsPerSecond;
        codec->gop_size = 1000;
        // MP4 keeps the codec's parameter sets in its header rather than in the stream. The flag
        // must be set before the codec is opened.
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        av_opt_set(codec->priv_data, "preset", "slower", 0);
        av_opt_set(codec->priv_data, "tune", "animation", 0);
        av_opt_set(codec->priv_data, "crf", "27", 0);
        check(avcodec_open2(codec, h264, nullptr) >= 0 && av_frame_get_buffer(frame, 0) >= 0, "open the encoder");
        frame->pts = 0;
    }

    void openFile(const std::filesystem::path& file) {
        check(avformat_alloc_output_context2(&container, nullptr, "mp4", file.c_str()) >= 0, "make an MP4 file");
        stream = avformat_new_stream(container, nullptr);
        stream->time_base = codec->time_base;
        avcodec_parameters_from_context(stream->codecpar, codec);
        av_opt_set(container->priv_data, "movflags", "+faststart", 0);
        check(avio_open(&container->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0, "create the file");
        check(avformat_write_header(container, nullptr) >= 0, "write the file");
    }

    /// Null ends the video.
    void encode(const AVFrame* picture) {
        check(avcodec_send_frame(codec, picture) >= 0, "encode a picture");
        // One picture may yield no packet or several, as the encoder holds pictures back to
        // compare them.
        while (avcodec_receive_packet(codec, packet) >= 0) {
            packet->duration = 1;
            // Writing the header may have changed the stream's time base. With 1/20 turned into
            // 1/10240, a duration of 1 becomes 512.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            check(av_interleaved_write_frame(container, packet) >= 0, "write the file");
        }
    }

    AVFormatContext* container = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
};

VideoEncoder::VideoEncoder(const std::filesystem::path& file, const VideoFormat& format)
    : state_(std::make_unique<State>()) {
    av_log_set_level(AV_LOG_ERROR);
    state_->openCodec(format);
    state_->openFile(file);
}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::add(const Pixels& picture) {
    AVFrame* frame = state_->frame;
    state_->scaler = sws_getCachedContext(state_->scaler, picture.width, picture.height, AV_PIX_FMT_RGBA, frame->width,
                                          frame->height, AV_PIX_FMT_YUV420P, SWS_AREA, nullptr, nullptr, nullptr);
    // The encoder may still hold the buffer of an earlier picture. The frame then gets a new one,
    // instead of being painted over.
    check(state_->scaler && av_frame_make_writable(frame) >= 0, "scale a picture");
    const std::uint8_t* planes[4] = {picture.rgba.data()};
    const int strides[4] = {4 * picture.width};
    sws_scale(state_->scaler, planes, strides, 0, picture.height, frame->data, frame->linesize);
    state_->encode(frame);
    ++frame->pts;
}

void VideoEncoder::finish() {
    state_->encode(nullptr);
    check(av_write_trailer(state_->container) >= 0, "write the file");
}

}  // namespace vx
