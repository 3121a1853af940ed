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

double ServerProcess::peakMemoryMiB() const {
    std::ifstream status(fmt::format("/proc/{}/status", process_.id()));
    for (std::string word; status >> word;) {
        if (double kib = 0; word == "VmHWM:" && status >> kib) return kib / 1024;
    }
    throw std::runtime_error("vorlix-server has ended");
}

}  // namespace vx
