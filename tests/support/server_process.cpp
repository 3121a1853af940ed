/*
 * Starts the server as a child process, reads its address from what it writes, and later finds its
 * companion processes through /proc. The constructor returns once the ready text is in the output
 * file. Every query after that reads /proc afresh, so an answer holds only for the moment it was
 * taken. The list of serving processes is the base for both the search for hashing helpers and the
 * memory sum.
 */
#include "tests/support/server_process.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "server/web/password_hashing.h"

namespace vx {
namespace {

constexpr std::string_view kReady = "listening on ";

// These options go in front of the caller's. Port 0 lets the system pick a free port, so the
// address is known only from the server's output.
std::vector<std::string> optionsFor(const std::filesystem::path& dataFolder, std::vector<std::string> more) {
    more.insert(more.begin(), {"--data", dataFolder, "--listen", "127.0.0.1:0"});
    return more;
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& dataFolder, std::vector<std::string> moreOptions,
                             std::vector<std::string> environment)
    : process_("vorlix-server", optionsFor(dataFolder, std::move(moreOptions)), std::move(environment),
               scratch_.path() / "output") {
    process_.waitUntilFileHolds(scratch_.path() / "output", std::string(kReady));
    const std::string output = process_.output();
    const std::size_t start = output.find(kReady) + kReady.size();
    // Takes the rest of the line after the ready text: "listening on X" gives X.
    url_ = output.substr(start, output.find('\n', start) - start);
}

namespace {

struct Running {
    pid_t id = 0;
    pid_t parent = 0;
    /// When it started, in clock ticks since the machine did.
    unsigned long long started = 0;
};

/// Each process of the machine.
std::vector<Running> processesOfTheMachine() {
    std::vector<Running> found;
    std::error_code error;
    // With an error code passed in, a /proc that cannot be opened gives an empty list and no
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename();
        if (name.empty() || !std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; })) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string field;
        // The name, the second field, is in brackets and may hold spaces; the parent is the second after it, and the
        // start the twentieth.
        if (!std::getline(stat, field, ')')) continue;
        Running process{.id = std::stoi(name)};
        // `field` takes the state, the third field, and the parent is the fourth. Skipping 17 more
        // passes fields 5 to 21, which leaves the start, field 22, next. A process that ended
        // meanwhile fails one of these reads and is left out.
        if (!(stat >> field >> process.parent)) continue;
        for (int skipped = 0; skipped < 17; ++skipped) stat >> field;
        if (stat >> process.started) found.push_back(process);
    }
    return found;
}

// The arguments in cmdline are separated by zero bytes, so the zero in front makes the match begin
// where an argument begins, and never in the program's own name.
bool hashesPasswords(pid_t process) {
    std::ifstream file(fmt::format("/proc/{}/cmdline", process));
    const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return line.find(std::string(1, '\0') + backend::kHashingHelperArgument) != std::string::npos;
}

}  // namespace

std::vector<pid_t> ServerProcess::processIds() const {
    std::vector<Running> children;
    for (const Running& process : processesOfTheMachine()) {
        if (process.parent == process_.id() && !hashesPasswords(process.id)) children.push_back(process);
    }
    // Children started within the same clock tick are ordered by their number.
    std::ranges::sort(children, {}, [](const Running& process) { return std::pair(process.started, process.id); });
    std::vector<pid_t> processes{process_.id()};
    for (const Running& child : children) processes.push_back(child.id);
    return processes;
}

std::vector<pid_t> ServerProcess::hashingHelperIds() const {
    const std::vector<pid_t> servers = processIds();
    std::vector<pid_t> helpers;
    for (const Running& process : processesOfTheMachine()) {
        // A helper may belong to any of the serving processes, so its parent is looked up among
        // them all.
        if (std::ranges::find(servers, process.parent) != servers.end() && hashesPasswords(process.id)) {
            helpers.push_back(process.id);
        }
    }
    return helpers;
}

double ServerProcess::peakMemoryMiB() const {
    double mib = 0;
    bool seen = false;
    for (const pid_t process : processIds()) {
        std::ifstream status(fmt::format("/proc/{}/status", process));
        for (std::string word; status >> word;) {
            // VmHWM is a process's highest resident memory in KiB, so 51200 adds 50 MiB. The
            // processes may have peaked at different moments, so the sum can exceed what they held
            // at one time.
            if (double kib = 0; word == "VmHWM:" && status >> kib) {
                mib += kib / 1024;
                seen = true;
            }
        }
    }
    // An ended process has no such line, even while its number is still listed; without this check
    // the result would be a misleading 0.
    if (!seen) throw std::runtime_error("vorlix-server has ended");
    return mib;
}

}  // namespace vx
