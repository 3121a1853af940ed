/*
 * Reads files whole, and replaces them by way of a temporary file. That file lies in the same
 * folder, since a rename is atomic only within one file system. With `Sync::Yes` the content is
 * synced before the rename and the folder after it; otherwise a power cut could leave the final
 * name on incomplete content.
 */
#include "engine/store/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace vx {
namespace {

bool writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        // One call may take only a part: of 10 bytes it may write 4, and the next round sends the
        // other 6. A call interrupted by a signal is made again.
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) content.remove_prefix(written);
    }
    return true;
}

/// A rename is on disk only once its folder is.
void syncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream content;
    content << stream.rdbuf();
    return std::move(content).str();
}

bool replaceFile(const std::filesystem::path& file, std::string_view content, Sync sync) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);

    // Two games may share a folder, so each writes aside under a name of its own.
    std::string aside = file.string() + ".XXXXXX";
    // `mkostemp` replaces the Xs and creates the file for its owner alone; the rename keeps that
    // mode.
    const int descriptor = mkostemp(aside.data(), O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool written = writeAll(descriptor, content) && (sync == Sync::No || fsync(descriptor) == 0);
    // `close` stands first so that the descriptor is released even when writing failed.
    if (close(descriptor) != 0 || !written || rename(aside.c_str(), file.c_str()) != 0) {
        unlink(aside.c_str());
        return false;
    }
    if (sync == Sync::Yes) syncFolder(file.parent_path());
    return true;
}

}  // namespace vx
