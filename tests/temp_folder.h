// A new, empty folder that goes with this value. All in the header, so that every test program can use it. Each live
// folder is also listed where a signal's handler can read it, so that a program that is asked to end
// (tests/support/end_on_signal.h) removes its folders too, though no destructor runs.
#pragma once

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace vx {

namespace temp_folders {

/// A live folder's path, readable from a signal's handler: `owner` is the process that made it, 0 for a free slot and
/// -1 while it is being filled.
struct Slot {
    std::atomic<pid_t> owner{0};
    std::array<char, 256> path{};
};

inline std::array<Slot, 256> slots;

/// The slot now holding `path`, or none when every slot is taken or the path is too long to list.
inline Slot* list(const std::string& path) {
    if (path.size() >= Slot{}.path.size()) return nullptr;
    for (Slot& slot : slots) {
        pid_t free = 0;
        if (!slot.owner.compare_exchange_strong(free, -1)) continue;
        std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
        slot.owner = getpid();
        return &slot;
    }
    return nullptr;
}

}  // namespace temp_folders

class TempFolder {
public:
    TempFolder() {
        std::string name = std::filesystem::temp_directory_path() / "vorlix-XXXXXX";
        if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
        path_ = name;
        listed_ = temp_folders::list(name);
    }

    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        if (listed_) listed_->owner = 0;
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    temp_folders::Slot* listed_ = nullptr;
};

}  // namespace vx
