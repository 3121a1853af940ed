/*
 * Keeps the registry of measurements and runs those chosen on the command line, in the order of
 * their names. Measurement objects at namespace scope fill the registry before main begins. main
 * checks the given names first, so a mistyped one ends the program with 2 before anything is
 * measured; otherwise the status is 1 if a measurement threw and 0 if none did.
 */
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "tools/bench/bench.h"

namespace vx {
namespace {

// Made at the first call, because the order in which different files construct their Measurements
// is not fixed.
auto& measurements() {
    static std::multimap<std::string, std::function<void()>> all;
    return all;
}

// Works both ways: "heap" selects "heap_drawn", and so does the name of a printed figure,
// "heap_drawn_warm_kib".
bool selects(std::string_view wanted, std::string_view name) {
    return name.starts_with(wanted) || wanted.starts_with(name);
}

bool runMeasurements(const std::vector<std::string_view>& wanted) {
    bool succeeded = true;
    for (const auto& [name, measure] : measurements()) {
        if (!wanted.empty() && std::ranges::none_of(wanted, [&](auto one) { return selects(one, name); })) continue;
        try {
            measure();
        } catch (const std::exception& failure) {
            fmt::print(stderr, "vorlix-bench: {} failed: {}\n", name, failure.what());
            succeeded = false;
        }
    }
    return succeeded;
}

}  // namespace

Measurement::Measurement(std::string name, std::function<void()> measure) {
    measurements().emplace(std::move(name), std::move(measure));
}

void report(std::string_view name, double value, std::string_view unit) {
    fmt::print("{} {:.{}f} {}\n", name, value, value >= 100 ? 0 : 3, unit);
    std::fflush(stdout);
}

double secondsFor(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double percentile(std::vector<double> samples, double fraction) {
    std::ranges::sort(samples);
    // Rounds to the nearest rank: 12 samples at 0.5 give 5.5 + 0.5, so index 6. Without the max,
    // an empty list would wrap around in the subtraction; with it, at(0) throws.
    return samples.at(static_cast<std::size_t>(fraction * (std::max<std::size_t>(samples.size(), 1) - 1) + 0.5));
}

}  // namespace vx

int main(int argc, char** argv) {
    const std::vector<std::string_view> wanted(argv + 1, argv + argc);
    for (std::string_view one : wanted) {
        if (std::ranges::any_of(vx::measurements(), [&](auto& known) { return vx::selects(one, known.first); }))
            continue;
        fmt::print(stderr, "Usage: vorlix-bench [NAME...]\nThere is no \"{}\". The measurements are:\n", one);
        for (const auto& [name, measure] : vx::measurements()) fmt::print(stderr, "  {}\n", name);
        return 2;
    }
    return vx::runMeasurements(wanted) ? 0 : 1;
}
