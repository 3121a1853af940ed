// A very small synthesiser: each call mixes one voice into a clip's samples. Times are seconds and pitches hertz.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/random.h"

namespace vx {

/// A value over the time since a voice began.
using Curve = std::function<float(float seconds)>;

Curve steady(float value);
/// From `from` towards `to`, most of the way in `seconds`.
Curve glide(float from, float to, float seconds);
/// A quick attack, then a fall from `level` that is nearly over in `seconds`.
Curve struck(float level, float seconds);
/// Holds `level` for `seconds`, with soft ends.
Curve held(float level, float seconds);

class Synth {
public:
    explicit Synth(std::vector<float>& samples) : samples_(samples) {}

    /// `harmonics` are the strengths of the fundamental and its multiples.
    void tone(float start, float length, const Curve& pitch, const Curve& level,
              const std::vector<float>& harmonics = {1});
    /// Noise without what lies above `cutoff`.
    void noise(float start, float length, const Curve& cutoff, const Curve& level);
    /// Struck metal, whose partials are no multiples of `pitch`.
    void clank(float start, float pitch, float level, float length);
    /// Rounds off what is too loud, so that the mix never clips.
    void limit();

    Random& random() { return random_; }

private:
    void mix(float start, float length, const Curve& voice);

    std::vector<float>& samples_;
    Random random_{7};
};

}  // namespace vx
