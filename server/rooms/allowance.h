// How much a connection may still send: a store that refills at a steady rate up to a ceiling, so that bursts pass
// and a flood does not.
#pragma once

#include <algorithm>
#include <chrono>

namespace vx {

class Allowance {
public:
    struct Rate {
        double perSecond = 0;
        double burst = 0;
    };

    explicit Allowance(Rate rate) : rate_(rate), left_(rate.burst) {}

    /// False once more has been spent than was there.
    bool spend(double amount, std::chrono::steady_clock::time_point now) {
        left_ = std::min(rate_.burst, left_ + rate_.perSecond * std::chrono::duration<double>(now - last_).count());
        last_ = now;
        left_ -= amount;
        return left_ >= 0;
    }

private:
    Rate rate_;
    double left_;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace vx
