// Pictures that are downloaded once and then read from the data folder for 72 hours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/scene/callback.h"

namespace vx {

/// The same on every run.
std::int64_t GetInt64HashCode(std::string_view input);
std::filesystem::path cacheFileOf(std::string_view url);

/// Calls back, inside the call when the copy is fresh, unless the picture cannot be had. Only http and https
/// addresses are fetched.
void getCachedWWW(const std::string& url, Callback<const TextureRef&> OnSuccess);

}  // namespace vx
