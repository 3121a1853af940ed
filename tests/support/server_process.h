// `vorlix-server` as a process of its own, on a free loopback port, for as long as this value lives.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/temp_folder.h"

namespace vx {

class ServerProcess {
public:
    /// Returns when the server listens; throws if it does not start.
    /// `environment` holds "NAME=value" texts.
    explicit ServerProcess(const std::filesystem::path& dataFolder, std::vector<std::string> moreOptions = {},
                           std::vector<std::string> environment = {});
    ~ServerProcess() { process_.terminate(); }

    const std::string& url() const { return url_; }
    pid_t processId() const { return process_.id(); }
    /// The server's processes: the one started, and those that it started to serve beside it, in the order that they
    /// started (the numbers of processes begin again from the lowest once they have reached the highest).
    std::vector<pid_t> processIds() const;
    /// The processes that hash its passwords.
    std::vector<pid_t> hashingHelperIds() const;
    /// Its exit code once it has ended, by itself or on a signal sent to it. Throws after a minute.
    int waitForExit() { return process_.waitForExit(); }
    bool hasEnded() { return process_.hasEnded(); }
    /// What it has written so far.
    std::string output() const { return process_.output(); }
    /// Of all its processes together.
    double peakMemoryMiB() const;

private:
    TempFolder scratch_;
    ChildProcess process_;
    std::string url_;
};

}  // namespace vx
