// What a new password must be like, and the hashing of one away from the event loop.
#pragma once

#include "server/web/routes.h"

namespace vx::backend {

inline constexpr size_t kLeastPasswordLength = 6;
inline constexpr char kShortPasswordComplaint[] = "The password must be at least 6 characters.";

using HashedStep = std::function<Outcome(Context&, const std::string& passwordHash)>;

Outcome afterHashing(const Context& context, std::string password, HashedStep next);

}  // namespace vx::backend
