#include "tests/support/server_process.h"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

namespace vx {
namespace {

constexpr std::string_view kReady = "listening on ";

std::vector<std::string> optionsFor(const std::filesystem::path& dataFolder, std::vector<std::string> more) {
    more.insert(more.begin(), {"--data", dataFolder, "--listen", "127.0.0.1:0"});
    return more;
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& dataFolder, std::vector<std::string> moreOptions)
    : process_("vorlix-server", optionsFor(dataFolder, std::move(moreOptions)), {}, scratch_.path() / "output") {
    process_.waitUntilFileHolds(scratch_.path() / "output", std::string(kReady));
    const std::string output = process_.output();
    const std::size_t start = output.find(kReady) + kReady.size();
    url_ = output.substr(start, output.find('\n', start) - start);
}

std::vector<pid_t> ServerProcess::processIds() const {
    std::vector<pid_t> processes{process_.id()};
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string field;
        // The name, the second field, is in brackets and may hold spaces; the parent is the second after it.
        if (!std::getline(stat, field, ')')) continue;
        pid_t parent = 0;
        if (stat >> field >> parent && parent == process_.id()) processes.push_back(std::stoi(entry.path().filename()));
    }
    return processes;
}

double ServerProcess::peakMemoryMiB() const {
    double mib = 0;
    bool seen = false;
    for (const pid_t process : processIds()) {
        std::ifstream status(fmt::format("/proc/{}/status", process));
        for (std::string word; status >> word;) {
            if (double kib = 0; word == "VmHWM:" && status >> kib) {
                mib += kib / 1024;
                seen = true;
            }
        }
    }
    if (!seen) throw std::runtime_error("vorlix-server has ended");
    return mib;
}

}  // namespace vx
