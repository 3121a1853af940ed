// Text from a peer is checked before it is stored or passed on.
#pragma once

#include <string_view>

namespace vx::utf8 {

/// False for a cut or overlong sequence, a surrogate, or a code beyond Unicode.
bool isValid(std::string_view text);

}  // namespace vx::utf8
