// Serves the pictures and videos of the asset folder.
#pragma once

#include <filesystem>
#include <vector>

#include "server/web/request.h"

namespace vx::backend {

/// The file `name` below `folder`, or the part of it that the request's "Range" asks for. Refuses a name that could
/// lead out of the folder.
HttpResponse assetReply(const std::filesystem::path& folder, std::string_view name, const Request& request);

/// The sorted names of the files that can be served from a folder; none when it is missing.
std::vector<std::string> assetNames(const std::filesystem::path& folder);

}  // namespace vx::backend
