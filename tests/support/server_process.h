// `vorlix-server` as a process of its own, on a free loopback port, for as long as this value lives.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vx {

class ServerProcess {
public:
    /// Returns when the server listens; throws if it does not start.
    explicit ServerProcess(const std::filesystem::path& dataFolder, std::vector<std::string> moreOptions = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const std::string& url() const { return url_; }
    double peakMemoryMiB() const;

private:
    pid_t id_ = 0;
    std::string url_;
};

}  // namespace vx
