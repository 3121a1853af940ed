#pragma once

#include <filesystem>

namespace vx {

/// The "share" folder beside the one that holds the running program.
std::filesystem::path shareFolder();
/// A picture or sound of the game, by its path below the asset folder.
inline std::filesystem::path assetPath(const std::filesystem::path& relative) {
    return shareFolder() / "content" / relative;
}

}  // namespace vx
