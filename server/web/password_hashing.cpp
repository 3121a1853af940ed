#include "server/web/password_hashing.h"

#include <fmt/format.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "server/web/secrets.h"

extern char** environ;

namespace vx::backend {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHelperSocket = 3;
/// A hash takes a quarter of a second on a quiet core; a helper that takes this long is stuck.
constexpr auto kPatience = std::chrono::seconds(30);
/// A free helper answers a ping at once; one that does not in this time, on however busy a machine, is stuck.
constexpr auto kPingPatience = std::chrono::seconds(3);
/// Far longer than any password or stored hash; a longer field means the stream is broken.
constexpr std::uint32_t kMostFieldBytes = 64 << 10;

// A request is its kind and the password, and for a check the stored hash; a reply is its kind, and for a hash the
// hash. A field is its length in four bytes, then its bytes.
constexpr char kHash = 'h';
constexpr char kCheapHash = 'c';
constexpr char kCheck = 'm';
constexpr char kPing = 'p';
constexpr char kHashed = 'h';
constexpr char kMatches = 'y';
constexpr char kDiffers = 'n';
constexpr char kFailed = 'e';
constexpr char kPong = 'p';

void addField(std::string& message, std::string_view field) {
    const auto length = static_cast<std::uint32_t>(field.size());
    char bytes[sizeof length];
    std::memcpy(bytes, &length, sizeof length);
    message.append(bytes, sizeof bytes);
    message += field;
}

/// False once the other end has gone.
bool sendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

/// False once the other end has gone, or the deadline has passed.
bool receiveAll(int socket, char* into, std::size_t size, std::optional<Clock::time_point> deadline) {
    while (size > 0) {
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            if (left <= 0) return false;
            pollfd wait{.fd = socket, .events = POLLIN};
            const int ready = poll(&wait, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return false;
        }
        const ssize_t received = recv(socket, into, size, 0);
        if (received < 0 && errno == EINTR) continue;
        if (received <= 0) return false;
        into += received;
        size -= static_cast<std::size_t>(received);
    }
    return true;
}

bool receiveField(int socket, std::string& field, std::optional<Clock::time_point> deadline) {
    std::uint32_t length = 0;
    char bytes[sizeof length];
    if (!receiveAll(socket, bytes, sizeof bytes, deadline)) return false;
    std::memcpy(&length, bytes, sizeof length);
    if (length > kMostFieldBytes) return false;
    field.resize(length);
    return receiveAll(socket, field.data(), field.size(), deadline);
}

/// Whether the helper answers as a free one should: at once, and only what it was asked.
bool answersPing(int socket) {
    pollfd look{.fd = socket, .events = POLLIN};
    // It has ended, or said something unasked.
    if (poll(&look, 1, 0) != 0) return false;
    char reply = 0;
    return sendAll(socket, std::string_view(&kPing, 1)) &&
           receiveAll(socket, &reply, 1, Clock::now() + kPingPatience) && reply == kPong;
}

}  // namespace

int servePasswordHashes(int socket, pid_t server) {
    // Nothing else of the server's stays open here. A stop is for the server to answer, a terminal's interrupt or a
    // service manager's stop of the whole group alike: the helper hashes on for the requests that the server finishes,
    // and ends when the server closes its end.
    close_range(static_cast<unsigned>(socket) + 1, ~0U, 0);
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    // A server killed outright cannot close its end, and a helper that has been stopped would never read that it
    // did: the kernel ends the helper with the server's thread that started it, which lives as long as the server's
    // hashing does.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != server) return 0;
    // A batch of long jobs, which gives way to the server's threads that answer requests.
    const sched_param none{};
    sched_setscheduler(0, SCHED_BATCH, &none);
    initialiseSecrets();
    for (;;) {
        char kind = 0;
        std::string password;
        std::string stored;
        // The server's end closes when it ends, whichever way.
        if (!receiveAll(socket, &kind, 1, std::nullopt)) return 0;
        if (kind == kPing) {
            if (!sendAll(socket, std::string_view(&kPong, 1))) return 0;
            continue;
        }
        if (!receiveField(socket, password, std::nullopt)) return 0;
        if (kind == kCheck && !receiveField(socket, stored, std::nullopt)) return 0;
        std::string reply;
        try {
            if (kind == kHash || kind == kCheapHash) {
                reply = kHashed;
                addField(reply, hashPassword(password, kind == kCheapHash));
            } else if (kind == kCheck) {
                reply = passwordMatches(password, stored) ? kMatches : kDiffers;
            } else {
                return 1;
            }
        } catch (const std::exception&) {
            reply = kFailed;
        }
        if (!sendAll(socket, reply)) return 0;
    }
}

std::string HashingHere::hash(std::string_view password, bool cheap) { return hashPassword(password, cheap); }

bool HashingHere::matches(std::string_view password, const std::string& hash) {
    return passwordMatches(password, hash);
}

HashingHelpers::HashingHelpers(std::filesystem::path program, int count, ServerLog log)
    : program_(std::move(program)), log_(std::move(log)) {
    free_.resize(static_cast<std::size_t>(count));
    try {
        for (Helper& helper : free_) start(helper);
    } catch (...) {
        for (Helper& helper : free_) end(helper);
        throw;
    }
}

HashingHelpers::~HashingHelpers() {
    for (Helper& helper : free_) end(helper);
}

std::string HashingHelpers::hash(std::string_view password, bool cheap) {
    std::string request(1, cheap ? kCheapHash : kHash);
    addField(request, password);
    const std::string reply = ask(request);
    if (reply.front() != kHashed) throw std::runtime_error("Out of memory while hashing a password.");
    return reply.substr(1);
}

bool HashingHelpers::matches(std::string_view password, const std::string& hash) {
    std::string request(1, kCheck);
    addField(request, password);
    addField(request, hash);
    const std::string reply = ask(request);
    if (reply.front() == kFailed) throw std::runtime_error("Out of memory while checking a password.");
    return reply.front() == kMatches;
}

std::string HashingHelpers::ask(const std::string& request) {
    Helper helper;
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [this] { return !free_.empty() || ending_; });
        if (ending_) throw std::runtime_error("The server is ending.");
        helper = free_.front();
        free_.pop_front();
        reapEnded();
    }
    // Back with the free ones however the call ends, with a process or without: the slots never grow fewer.
    struct GiveBack {
        HashingHelpers& helpers;
        Helper& helper;
        ~GiveBack() {
            {
                const std::lock_guard lock(helpers.mutex_);
                std::erase(helpers.atWork_, helper.id);
                helpers.free_.push_back(helper);
            }
            helpers.freed_.notify_one();
        }
    } giveBack{*this, helper};

    // A stuck helper costs its caller the ping's patience, not the hash's.
    if (helper.id < 0 || !answersPing(helper.socket)) {
        if (helper.id > 0) {
            log_.error(fmt::format("Password-hashing helper {} ended or stopped answering while free; it starts again",
                                   helper.id));
        }
        end(helper);
        start(helper);
    }
    {
        const std::lock_guard lock(mutex_);
        if (ending_) throw std::runtime_error("The server is ending.");
        atWork_.push_back(helper.id);
    }
    const auto deadline = Clock::now() + kPatience;
    std::string reply(1, '\0');
    bool answered = sendAll(helper.socket, request) && receiveAll(helper.socket, reply.data(), 1, deadline);
    if (answered && reply.front() == kHashed) {
        std::string hash;
        answered = receiveField(helper.socket, hash, deadline);
        reply += hash;
    }
    if (!answered) {
        bool ending = false;
        {
            // Out of the list before it is reaped, so that `endAll` never signals a number that is free again.
            const std::lock_guard lock(mutex_);
            std::erase(atWork_, helper.id);
            ending = ending_;
        }
        if (!ending) {
            log_.error(
                fmt::format("Password-hashing helper {} ended or stopped answering; it starts again", helper.id));
        }
        end(helper);
        try {
            if (!ending) start(helper);
        } catch (const std::exception& error) {
            log_.error(error.what());
        }
        throw std::runtime_error("A password-hashing helper did not answer.");
    }
    return reply;
}

void HashingHelpers::endAll() {
    const std::lock_guard lock(mutex_);
    ending_ = true;
    for (const pid_t helper : atWork_) kill(helper, SIGKILL);
    freed_.notify_all();
}

void HashingHelpers::reapEnded() {
    for (Helper& helper : free_) {
        if (helper.id > 0 && waitpid(helper.id, nullptr, WNOHANG) == helper.id) {
            log_.error(
                fmt::format("Password-hashing helper {} ended while free; it starts again when next used", helper.id));
            close(helper.socket);
            helper = {};
        }
    }
}

void HashingHelpers::start(Helper& helper) const {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot make a socket for a password-hashing helper");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kHelperSocket);
    // The server's threads block its stop signals; the helper starts with none blocked, each as by default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string path = program_.string();
    std::string argument = kHashingHelperArgument;
    std::string server = std::to_string(getpid());
    char* arguments[] = {path.data(), argument.data(), server.data(), nullptr};
    pid_t id = -1;
    const int failed = posix_spawn(&id, path.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failed != 0) {
        close(ends[0]);
        throw std::system_error(failed, std::generic_category(), "cannot start a password-hashing helper");
    }
    helper = {.id = id, .socket = ends[0]};
}

void HashingHelpers::end(Helper& helper) {
    if (helper.socket >= 0) close(helper.socket);
    if (helper.id > 0) {
        kill(helper.id, SIGKILL);
        while (waitpid(helper.id, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    helper = {};
}

}  // namespace vx::backend
