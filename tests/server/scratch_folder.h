// A folder that lasts as long as its test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vx::webtest {

// The constructor makes a new directory and the destructor deletes it with its contents, so its
// path must not outlive the object.
class ScratchFolder {
public:
    // mkdtemp writes the unique name over the X's in place, so path_ is taken from the pattern
    // afterwards.
    ScratchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "vorlix-server-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a temporary folder.");
        path_ = pattern;
    }
    // A copy's destructor would delete the folder under the other.
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder() { std::filesystem::remove_all(path_); }

    const std::filesystem::path& path() const { return path_; }

    // A file that cannot be opened reads as empty text, with no error.
    std::string read(const std::filesystem::path& file) const {
        std::ostringstream text;
        text << std::ifstream(path_ / file, std::ios::binary).rdbuf();
        return text.str();
    }

private:
    std::filesystem::path path_;
};

}  // namespace vx::webtest
