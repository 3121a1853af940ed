/*
 * Steps a 64-bit state once for each number drawn; an empty int range draws nothing and leaves the
 * sequence where it was.
 */
#include "engine/core/random.h"

namespace vx {

// The SplitMix64 sequence: neighbouring seeds give unrelated numbers.
std::uint64_t Random::next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can exceed an int.
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(next() % count));
}

float Random::range(float min, float max) {
    constexpr float kLargest24Bits = (1 << 24) - 1;
    // Float holds 24 bits exactly, so the quotient runs from 0 to 1 with both ends included.
    return min + (max - min) * (static_cast<float>(next() >> 40) / kLargest24Bits);
}

}  // namespace vx
