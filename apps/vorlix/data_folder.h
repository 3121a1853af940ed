#pragma once

#include <filesystem>

#include "engine/core/log.h"

namespace vx {

/// Makes the folder, for its owner alone, if it is missing. Throws when the game cannot write there.
void prepareDataFolder(const std::filesystem::path& folder);

/// Writes to vorlix.log in the folder, and keeps the last few megabytes. Errors also go to the standard error stream.
LogSink openLog(const std::filesystem::path& folder);

}  // namespace vx
