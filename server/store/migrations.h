// The steps that build the database, in order; a file records how many it has had. Change the tables by adding a
// step, never by editing one that has been released.
#pragma once

#include <span>

#include "server/store/database.h"

namespace vx::backend {

std::span<const Sql> migrations();

}  // namespace vx::backend
