// Whole files, read and written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

std::optional<std::string> readFile(const std::filesystem::path& file);

/// What can be fetched again need not wait for the disk.
enum class Sync { Yes, No };

/// Writes aside, syncs and renames, so that the file is never seen half written. Only its owner may read it.
/// Missing folders are made.
[[nodiscard]] bool replaceFile(const std::filesystem::path& file, std::string_view content, Sync sync = Sync::Yes);

}  // namespace vx
