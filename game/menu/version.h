#pragma once

#include <optional>
#include <string_view>

namespace vx {

/// Compares versions such as "1.10" and "1.9.9" number by number; a missing number counts as 0. None when either text
/// is no version.
std::optional<bool> isNewerVersion(std::string_view version, std::string_view than);

}  // namespace vx
