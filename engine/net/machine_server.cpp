#include "engine/net/machine_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace vx {
namespace {

using namespace std::chrono_literals;

constexpr auto kCheckInterval = 2s;
constexpr auto kStartPatience = 5s;
constexpr auto kRetryAfterFailure = 60s;

/// The link names the program's file even after an update has replaced it, with " (deleted)" behind its name.
std::filesystem::path besideThisProgram(const std::filesystem::path& program) {
    if (program.is_absolute()) return program;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
}

bool holdsDatabase(const std::filesystem::path& folder) {
    std::error_code unreadable;
    return !folder.empty() && std::filesystem::is_regular_file(folder / "vorlix.sqlite", unreadable);
}

bool sameFolder(const std::filesystem::path& one, const std::filesystem::path& other) {
    std::error_code missing;
    return std::filesystem::equivalent(one, other, missing);
}

/// A process in a session of its own, so that the terminal's Ctrl-C or hang-up for the game does not reach it. It
/// inherits none of the game's files: a window or a socket held open would outlive the game.
pid_t spawnDetached(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_addopen(&files, stream, "/dev/null", O_RDWR, 0);
    }
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t id = 0;
    const int failure = posix_spawn(&id, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (failure != 0) throw std::system_error(failure, std::generic_category(), "cannot run " + arguments[0]);
    return id;
}

/// Whether the port is free, or held by this user alone.
bool isOwnPort(std::uint16_t port) {
    return std::ranges::all_of(listenersOf(port), [](uid_t user) { return user == geteuid(); });
}

std::uint16_t ownPort(const MachineServerOptions& options) {
    for (int step = 0; step < options.portsToTry; ++step) {
        const int port = options.port + step;
        if (port > std::numeric_limits<std::uint16_t>::max()) break;
        if (isOwnPort(static_cast<std::uint16_t>(port))) return static_cast<std::uint16_t>(port);
    }
    logWarning(fmt::format("other users hold the ports {} to {}", options.port, options.port + options.portsToTry - 1));
    return options.port;
}

}  // namespace

std::vector<uid_t> listenersOf(std::uint16_t port) {
    constexpr std::string_view kListening = "0A";
    std::vector<uid_t> users;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream rows(table);
        std::string line;
        std::getline(rows, line);
        // sl, local address, remote address, state, queues, timer, retransmits, uid, ...
        while (std::getline(rows, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits;
            uid_t user = 0;
            if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> user)) continue;
            const std::size_t colon = local.rfind(':');
            if (state != kListening || colon == std::string::npos) continue;
            unsigned listened = 0;
            const std::string_view digits = std::string_view(local).substr(colon + 1);
            std::from_chars(digits.data(), digits.data() + digits.size(), listened, 16);
            if (listened == port) users.push_back(user);
        }
    }
    return users;
}

MachineServer::MachineServer(MachineServerOptions options) : options_(std::move(options)), port_(ownPort(options_)) {}

bool MachineServer::answers() const {
    // Another user's server would answer as well, with that user's accounts. It may start listening between the look
    // at the port's owners and the call, so the owners are looked at again once the call has been answered.
    if (!isOwnPort(port_)) return false;
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port_)};
    inet_pton(AF_INET, kDefaultHost, &address.sin_addr);
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const timeval patience{.tv_usec = 100'000};
    setsockopt(probe, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected && isOwnPort(port_);
}

void MachineServer::keepAvailable() {
    // A server that lost the port to another game's, or ended when idle, leaves no trace.
    if (started_ && waitpid(*started_, nullptr, WNOHANG) == *started_) started_.reset();
    const auto now = std::chrono::steady_clock::now();
    if (now < nextCheck_) return;
    nextCheck_ = now + kCheckInterval;
    try {
        if (!answers()) start();
    } catch (const std::exception& failure) {
        logWarning(std::string("cannot start the server: ") + failure.what());
        nextCheck_ = now + kRetryAfterFailure;
    }
    firstLook_ = false;
}

void MachineServer::chooseAgain() {
    const std::uint16_t taken = port_;
    port_ = ownPort(options_);
    if (port_ != taken)
        logInfo(fmt::format("another user's server took the port {}: this user's takes {}", taken, port_));
}

void MachineServer::start() {
    // Until somebody has been told the port, a port that another user's server holds, or takes while this user's
    // starts, is given up for the next: two users' games that open together both saw it free.
    for (int attempt = 1;; ++attempt) {
        if (firstLook_ && !isOwnPort(port_)) chooseAgain();
        if (!isOwnPort(port_)) throw std::runtime_error(fmt::format("another user's program holds the port {}", port_));
        if (launch()) return;
        if (!firstLook_ || attempt >= options_.portsToTry) {
            throw std::runtime_error(fmt::format("another user's server took the port {}", port_));
        }
    }
}

bool MachineServer::launch() {
    std::filesystem::create_directories(options_.dataFolder);
    std::filesystem::permissions(options_.dataFolder, std::filesystem::perms::owner_all);
    std::vector<std::string> arguments{besideThisProgram(options_.program),
                                       "--data",
                                       options_.dataFolder,
                                       "--listen",
                                       fmt::format("{}:{}", kDefaultHost, port_),
                                       "--until-idle",
                                       std::to_string(options_.idleLimit.count()),
                                       "--log",
                                       options_.dataFolder / "server.log"};
    if (holdsDatabase(options_.formerFolder) && !sameFolder(options_.formerFolder, options_.dataFolder)) {
        arguments.insert(arguments.end(), {"--take-over", options_.formerFolder});
    }
    started_ = spawnDetached(arguments);
    // Another game's server may have taken the port first: then this one ends, and that one answers, unless it is
    // another user's.
    const auto deadline = std::chrono::steady_clock::now() + kStartPatience;
    while (!answers()) {
        if (started_ && waitpid(*started_, nullptr, WNOHANG) == *started_) started_.reset();
        if (!started_ && !isOwnPort(port_)) return false;
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("it does not answer; see " + (options_.dataFolder / "server.log").string());
        }
        std::this_thread::sleep_for(20ms);
    }
    if (started_) logInfo("started the server of this machine, with its data in " + options_.dataFolder.string());
    return true;
}

}  // namespace vx
