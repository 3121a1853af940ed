// One of the project's own programs, run as a person would run it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class ChildProcess {
public:
    /// `program` lies beside the running one. Its environment is just the "NAME=value" texts given, and the home
    /// folder. What it prints, on either stream, goes to `outputFile`.
    ChildProcess(const std::string& program, std::vector<std::string> arguments, std::vector<std::string> environment,
                 std::filesystem::path outputFile);
    /// Kills it, if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Throws when the program ends first, or takes a minute.
    void waitUntilFileHolds(const std::filesystem::path& file, const std::string& text);
    /// The exit code, or 128 plus the signal that ended it. Throws after a minute.
    int waitForExit();
    /// Asks it to end, and waits.
    int terminate();
    std::string output() const;
    pid_t id() const { return id_; }
    bool hasEnded();

private:
    pid_t id_ = 0;
    std::optional<int> exitCode_;
    std::filesystem::path outputFile_;
};

}  // namespace vx
