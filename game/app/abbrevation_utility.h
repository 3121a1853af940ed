#pragma once

#include <string>

namespace vx::AbbrevationUtility {

/// From a thousand up, whole thousands, millions and so on, rounded down: "1K", "25M+", "2B+", "1T+".
std::string AbbreviateNumber(float number);

}  // namespace vx::AbbrevationUtility
