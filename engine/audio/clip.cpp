/*
 * Makes clips from asset files or from a function that fills samples. A file is read when its
 * length is first asked for, and a few header fields give the answer; the result is kept, a failed
 * 0 included. Synthesised clips bring their length along and so stay clear of the file code.
 */
#include "engine/audio/clip.h"

#include <cstdint>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/store/files.h"

namespace vx {
namespace {

/// 0 beyond the end.
std::uint32_t littleEndianAt(std::string_view bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < 4) return 0;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

/// The last page states the number of samples, and the first header their rate.
float oggLength(std::string_view bytes) {
    const std::size_t header = bytes.find("\x01vorbis");
    if (header == bytes.npos) return 0;
    // The mark takes 7 bytes, the version 4 and the channel count 1, which puts the rate at 12. A
    // page's sample position starts at its byte 6: 88200 samples at a rate of 44100 are 2 seconds.
    const std::uint32_t rate = littleEndianAt(bytes, header + 12);
    return rate ? static_cast<float>(littleEndianAt(bytes, bytes.rfind("OggS") + 6)) / rate : 0;
}

float wavLength(std::string_view bytes) {
    const std::size_t format = bytes.find("fmt ");
    const std::size_t data = bytes.find("data");
    if (format == bytes.npos || data == bytes.npos) return 0;
    const std::uint32_t bytesPerSecond = littleEndianAt(bytes, format + 16);
    return bytesPerSecond ? static_cast<float>(littleEndianAt(bytes, data + 4)) / bytesPerSecond : 0;
}

float fileLength(const std::filesystem::path& file) {
    const std::string bytes = readFile(file).value_or("");
    const float length = bytes.starts_with("OggS") ? oggLength(bytes) : wavLength(bytes);
    if (length == 0) logError("cannot read the sound " + file.string());
    return length;
}

}  // namespace

ClipRef Clip::fromAsset(const std::string& path) {
    auto clip = std::make_shared<Clip>();
    clip->file_ = assetPath(path);
    clip->name_ = clip->file_.stem().string();
    return clip;
}

ClipRef Clip::synthesised(std::string name, float seconds, Synthesiser synthesise) {
    auto clip = std::make_shared<Clip>();
    clip->name_ = std::move(name);
    clip->length_ = seconds;
    clip->synthesise_ = std::move(synthesise);
    return clip;
}

float Clip::length() const {
    if (!length_) length_ = fileLength(file_);
    return *length_;
}

// Needs a clip made by `synthesised`, since calling an empty function throws. Half a second gives
// 22050 samples.
std::vector<float> Clip::synthesise() const {
    std::vector<float> samples(static_cast<std::size_t>(length() * kSampleRate));
    synthesise_(samples);
    return samples;
}

}  // namespace vx
