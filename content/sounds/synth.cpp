/*
 * Turns curves for pitch, cutoff and level into samples. `tone` and `noise` each build a voice
 * that `mix` adds to the buffer, `clank` is made of tones, and `limit` is run once when all voices
 * are in.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/clip.h"

namespace vx {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

}  // namespace

Curve steady(float value) {
    return [value](float) { return value; };
}

Curve glide(float from, float to, float seconds) {
    // At `seconds` about 5% of the way is left, since exp(-3) is 0.05; `to` itself is only
    // approached.
    return [=](float t) { return to + (from - to) * std::exp(-3 * t / seconds); };
}

Curve struck(float level, float seconds) {
    return [=](float t) { return level * std::min(1.f, t / 0.003f) * std::exp(-6 * t / seconds); };
}

Curve held(float level, float seconds) {
    // Rises in 10 milliseconds and falls over the last 30%: held for 1 second, the fall starts at
    // 0.7. The clamp keeps it at zero afterwards.
    return [=](float t) { return level * std::clamp(std::min(t / 0.01f, (seconds - t) / (0.3f * seconds)), 0.f, 1.f); };
}

// What runs past the buffer is dropped. `start` must not be negative.
void Synth::mix(float start, float length, const Curve& voice) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto end = std::min(samples_.size(), first + static_cast<std::size_t>(length * kSampleRate));
    for (std::size_t i = first; i < end; ++i) samples_[i] += voice(static_cast<float>(i - first) / kSampleRate);
}

void Synth::tone(float start, float length, const Curve& pitch, const Curve& level,
                 const std::vector<float>& harmonics) {
    // One cycle, worked out beforehand: a clip is made in the middle of a frame.
    constexpr int kCycle = 2048;
    std::vector<float> cycle(kCycle);
    for (std::size_t h = 0; h < harmonics.size(); ++h) {
        for (int i = 0; i < kCycle; ++i)
            cycle[i] += harmonics[h] * std::sin(kTurn * static_cast<float>((h + 1) * i) / kCycle);
    }
    double phase = 0;
    mix(start, length, [&](float t) {
        // Adding up the phase keeps the wave continuous while the pitch slides.
        phase += static_cast<double>(pitch(t)) / kSampleRate;
        return cycle[static_cast<std::size_t>(phase * kCycle) % kCycle] * level(t);
    });
}

void Synth::noise(float start, float length, const Curve& cutoff, const Curve& level) {
    float once = 0;
    float twice = 0;
    mix(start, length, [&](float t) {
        const float openness = std::min(1.f, kTurn * cutoff(t) / kSampleRate);
        // Two smoothing passes cut the highs more steeply than one.
        once += (random_.range(-1.f, 1.f) - once) * openness;
        twice += (once - twice) * openness;
        // A narrow filter lets little through, which the root makes up for.
        return twice * level(t) / std::sqrt(openness);
    });
}

void Synth::clank(float start, float pitch, float level, float length) {
    for (const float ratio : {1.f, 1.53f, 2.71f, 3.9f}) {
        tone(start, length, steady(pitch * ratio), struck(level / ratio, length));
    }
}

void Synth::limit() {
    for (float& sample : samples_) sample = std::tanh(sample);
}

}  // namespace vx
