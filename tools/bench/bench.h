// vorlix-bench prints one "name value unit" line for each figure. Each area adds a file with its measurements:
//
//     const Measurement kSearch("path_search", [] { report("path_search_ms", 1000 * secondsFor(search), "ms"); });
//
// `vorlix-bench NAME...` runs the measurements whose names begin with one of the names, or that one of them begins
// with.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

/// Making one at namespace scope adds it to the bench.
struct Measurement {
    Measurement(std::string name, std::function<void()> measure);
};

void report(std::string_view name, double value, std::string_view unit);

/// By the wall clock.
double secondsFor(const std::function<void()>& action);
/// The value that `fraction` of the samples do not exceed: 0.5 gives the median. Throws without samples.
double percentile(std::vector<double> samples, double fraction);

}  // namespace vx
