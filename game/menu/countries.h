#pragma once

#include <span>
#include <string_view>

namespace vx {

struct Country {
    std::string_view name;
    /// ISO 3166-1 alpha-2.
    std::string_view code;
};

/// In the order of the sign-up form's list.
std::span<const Country> AllCountries();

}  // namespace vx
