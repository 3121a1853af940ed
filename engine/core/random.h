#pragma once

#include <cstdint>

namespace vx {

/// A seedable generator that gives the same numbers on every machine. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    /// From `min` up to but not including `max`; `min` when that range is empty.
    int range(int min, int max);
    /// From `min` to `max`.
    float range(float min, float max);

private:
    std::uint64_t state_;
};

}  // namespace vx
