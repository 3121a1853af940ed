// The log of the game that is being stepped. An error is a fault of the program, and fails a test that did not
// expect it. What merely went wrong outside, such as a refused request, is a warning.
#pragma once

#include <functional>
#include <string_view>

namespace vx {

enum class LogLevel { Info, Warning, Error };
using LogSink = std::function<void(LogLevel, std::string_view)>;

void logInfo(std::string_view message);
void logWarning(std::string_view message);
void logError(std::string_view message);

}  // namespace vx
