// A clip is a sound whose length is known without decoding it, so a game without sound still keeps its timing.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

inline constexpr int kSampleRate = 44100;

class Clip;
using ClipRef = std::shared_ptr<const Clip>;

class Clip {
public:
    /// Fills mono samples from -1 to 1 at `kSampleRate`. The vector arrives silent and of the clip's length.
    using Synthesiser = std::function<void(std::vector<float>& samples)>;

    /// An Ogg Vorbis or WAV file, by its path below the asset folder.
    static ClipRef fromAsset(const std::string& path);
    /// `synthesise` runs when the clip is first heard.
    static ClipRef synthesised(std::string name, float seconds, Synthesiser synthesise);

    /// An asset's is its file name without folder and extension.
    const std::string& name() const { return name_; }
    /// In seconds. A file that cannot be read logs an error and has length 0.
    float length() const;

    /// Empty for a synthesised clip.
    const std::filesystem::path& file() const { return file_; }
    std::vector<float> synthesise() const;

    /// The platform's decoded copy, which lives as long as the clip.
    mutable std::shared_ptr<void> decoded;

private:
    std::string name_;
    std::filesystem::path file_;
    Synthesiser synthesise_;
    mutable std::optional<float> length_;
};

}  // namespace vx
