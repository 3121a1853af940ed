// URL-encoded forms and the percent encoding under them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "contract/http_message.h"

namespace vx {

inline constexpr char kFormContentType[] = "application/x-www-form-urlencoded";

/// Escapes every byte but letters, digits and "-._~", so the result is safe in a form and as one part of a path.
std::string percentEncode(std::string_view text);
/// A "%" without two hexadecimal digits stands for itself.
std::string percentDecode(std::string_view text);

std::string encodeForm(const Fields& fields);
Fields decodeForm(std::string_view body);

/// The value of the first header of that name, in any letter case.
std::optional<std::string_view> findHeader(const Fields& headers, std::string_view name);

}  // namespace vx
