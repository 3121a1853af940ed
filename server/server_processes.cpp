#include "server/server_processes.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <system_error>
#include <thread>

#include "server/store/database.h"
#include "server/transport/listener.h"
#include "server/transport/tally.h"

namespace vx {
namespace {

/// A core keeps about a thousand players busy, each with two connections: with fewer descriptors than this for each
/// core, one process would run short of them before the cores do.
constexpr rlim_t kDescriptorsPerCore = 4096;

/// What a process of the server tells the first, in two bytes: its index and one of these.
constexpr char kReady = 'R';
constexpr char kCrowded = 'C';
constexpr char kRoomAgain = 'E';
/// The value that the first process queues with its stop signal when a process of the server is to end at once.
constexpr int kEndAtOnce = 1;
/// How long a process of the server takes to end once it has stopped: those still there `kStopPatience` and this
/// after the stop are killed.
constexpr auto kEndingTime = std::chrono::seconds(2);
/// How often a server that stops looks whether it has answered all.
constexpr timespec kStopLook{.tv_nsec = 20'000'000};

int cores() { return static_cast<int>(std::max(1U, std::thread::hardware_concurrency())); }

void check(bool done, const char* what) {
    if (!done) throw std::system_error(errno, std::generic_category(), what);
}

struct Child {
    pid_t id = -1;
    bool ready = false;
    bool crowded = false;
    bool live() const { return id > 0; }
};

std::vector<ServingProcess> servingOf(const std::vector<Child>& children) {
    std::vector<ServingProcess> places;
    places.reserve(children.size());
    for (const Child& child : children) places.push_back({child.live(), child.ready, child.crowded});
    return places;
}

sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

/// Serves until a stop signal, or until the server has had no client for `idleLimit`; then it stops and waits for the
/// answers to the requests that it took, `kStopPatience` at most, unless a second signal ends the wait at once. In a
/// server of several processes, `first` is the first, which passes each signal that it hears on: a terminal's
/// interrupt reaches every process of the group, so its signal and the first's are one, and only a second from
/// elsewhere, or the first's own word, ends at once.
void serveUntilStopped(Server& server, std::optional<std::chrono::seconds> idleLimit, const ServerLog& log,
                       pid_t first = 0) {
    const sigset_t signals = stopSignals();
    int heard = 0;
    const auto endsAtOnce = [&](const siginfo_t& signal) {
        if (first > 0 && signal.si_pid == first) {
            return signal.si_code == SI_QUEUE && signal.si_value.sival_int == kEndAtOnce;
        }
        return ++heard > 1;
    };
    siginfo_t signal{};
    const timespec second{.tv_sec = 1};
    while (sigtimedwait(&signals, &signal, &second) < 0) {
        if (idleLimit && server.quietFor() >= *idleLimit) {
            log.info(fmt::format("Ends after {} s without a client", idleLimit->count()));
            return;
        }
    }
    if (endsAtOnce(signal)) return;
    server.stop();
    const auto end = std::chrono::steady_clock::now() + kStopPatience;
    while (!server.answeredAll()) {
        if (std::chrono::steady_clock::now() >= end) {
            log.warn(fmt::format("Ends with requests unanswered after {} s", kStopPatience.count()));
            return;
        }
        if (sigtimedwait(&signals, &signal, &kStopLook) >= 0 && endsAtOnce(signal)) {
            log.warn("Ends at once, on a second signal, with requests unanswered");
            return;
        }
    }
}

// Runs in the forked process, which has no thread yet: it becomes a server on the shared port, and ends with the
// first process, whichever way that ends.
[[noreturn]] void runChild(ServerOptions options, const std::optional<std::chrono::seconds>& idleLimit, int index,
                           int listening, int tellings, std::shared_ptr<Tally> tally, pid_t first) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != first) _exit(1);
    sigset_t others;
    sigemptyset(&others);
    sigaddset(&others, SIGCHLD);
    pthread_sigmask(SIG_UNBLOCK, &others, nullptr);
    const auto tell = [tellings, index](char what) {
        const std::array<char, 2> message{static_cast<char>(index), what};
        // Two bytes go into a pipe whole, whichever thread writes them.
        [[maybe_unused]] const auto written = write(tellings, message.data(), message.size());
    };
    int status = 0;
    try {
        backend::Database::shareFilesWithOtherProcesses([tally] { return tally->othersThere(); });
        options.place = ServerProcessPlace{
            .listeningSocket = listening, .index = index, .tally = std::move(tally), .crowded = [tell](bool crowded) {
                tell(crowded ? kCrowded : kRoomAgain);
            }};
        const ServerLog log = options.log;
        Server server(std::move(options));
        tell(kReady);
        serveUntilStopped(server, idleLimit, log, first);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vorlix-server: %s\n", error.what());
        status = 1;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

class Processes {
public:
    Processes(ServerOptions options, std::optional<std::chrono::seconds> idleLimit)
        : options_(std::move(options)),
          idleLimit_(idleLimit),
          most_(std::min(Tally::kMostProcesses, cores())),
          children_(static_cast<std::size_t>(most_)),
          tally_(std::make_shared<Tally>(true)),
          listening_(listenOn(options_.listen)) {
        std::array<int, 2> pipe{};
        check(pipe2(pipe.data(), O_CLOEXEC) == 0, "cannot make a pipe");
        tellings_ = pipe[0];
        tellers_ = pipe[1];
        fcntl(tellings_, F_SETFL, O_NONBLOCK);
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        sigaddset(&signals, SIGCHLD);
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        signals_ = signalfd(-1, &signals, SFD_CLOEXEC);
        check(signals_ >= 0, "cannot wait for signals");
    }

    int run(const std::function<void(const std::string& url)>& ready) {
        start(0);
        bool told = false;
        while (std::ranges::any_of(children_, &Child::live)) {
            std::array<pollfd, 2> waits{pollfd{.fd = signals_, .events = POLLIN},
                                        pollfd{.fd = tellings_, .events = POLLIN}};
            if (poll(waits.data(), waits.size(), patience()) < 0 && errno != EINTR) return 1;
            if (lastMoment_ && std::chrono::steady_clock::now() >= *lastMoment_) killTheRest();
            if (waits[1].revents & POLLIN) hear();
            if (!told && !stopping_ && children_[0].ready) {
                told = true;
                ready(url());
            }
            if (waits[0].revents & POLLIN) {
                signalfd_siginfo signal{};
                if (read(signals_, &signal, sizeof signal) != sizeof signal) continue;
                if (signal.ssi_signo == SIGCHLD) {
                    if (const int status = reap(!told)) return status;
                } else {
                    stop();
                }
            }
        }
        return 0;
    }

private:
    std::string url() const {
        const bool secure = !options_.certificateFile.empty() || !options_.keyFile.empty();
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length);
        const auto port = address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                                        : reinterpret_cast<sockaddr_in&>(address).sin_port;
        return baseUrl({options_.listen.host, ntohs(port)}, secure);
    }

    void start(int index) {
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t first = getpid();
        // Before the new process can open the store, the others take turns at it.
        tally_->starting(index);
        const pid_t child = fork();
        check(child >= 0, "cannot start a process of the server");
        if (child == 0) {
            close(signals_);
            close(tellings_);
            runChild(options_, idleLimit_, index, listening_, tellers_, tally_, first);
        }
        children_[static_cast<std::size_t>(index)] = {.id = child};
    }

    void hear() {
        std::array<char, 2> message{};
        while (read(tellings_, message.data(), message.size()) == 2) {
            const int index = static_cast<unsigned char>(message[0]);
            if (index < 0 || index >= most_) continue;
            Child& child = children_[static_cast<std::size_t>(index)];
            if (message[1] == kReady) child.ready = true;
            if (message[1] == kCrowded || message[1] == kRoomAgain) child.crowded = message[1] == kCrowded;
        }
        growWhenCrowded();
    }

    // Another process once every one is short of descriptors.
    void growWhenCrowded() {
        if (stopping_) return;
        const std::optional<std::size_t> place = placeForAnother(servingOf(children_));
        if (!place) return;
        const auto index = static_cast<int>(*place);
        options_.log.info(fmt::format("Starts process {} of the server, for more connections", index));
        start(index);
    }

    /// A process that ended by itself, for want of clients, stays ended; one that died is started again, unless it
    /// could not start at all. Returns the exit status of the whole when it has to end.
    int reap(bool beforeFirstReady) {
        int status = 0;
        for (pid_t ended; (ended = waitpid(-1, &status, WNOHANG)) > 0;) {
            const auto child = std::ranges::find(children_, ended, &Child::id);
            if (child == children_.end()) continue;
            const auto index = static_cast<int>(child - children_.begin());
            const bool wasReady = child->ready;
            *child = {};
            tally_->ended(index);
            const bool byItself = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (stopping_ || byItself) continue;
            if (!wasReady) {
                if (beforeFirstReady) return 1;
                options_.log.error(fmt::format("Process {} of the server could not start", index));
                continue;
            }
            options_.log.error(fmt::format("Process {} of the server ended unexpectedly; it starts again", index));
            start(index);
        }
        return 0;
    }

    // Each process answers what it has taken, and the port goes at once, so that a server started in this one's
    // place can take it. A second signal ends them at once.
    void stop() {
        if (stopping_) {
            for (const Child& child : children_) {
                if (child.live()) sigqueue(child.id, SIGTERM, sigval{.sival_int = kEndAtOnce});
            }
            return;
        }
        stopping_ = true;
        close(listening_);
        listening_ = -1;
        lastMoment_ = std::chrono::steady_clock::now() + kStopPatience + kEndingTime;
        for (const Child& child : children_) {
            if (child.live()) kill(child.id, SIGTERM);
        }
    }

    /// Milliseconds until the last moment of a stop, or -1 for no end.
    int patience() const {
        if (!lastMoment_) return -1;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*lastMoment_ - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }

    void killTheRest() {
        lastMoment_.reset();
        for (const Child& child : children_) {
            if (!child.live()) continue;
            options_.log.error(fmt::format("A process of the server had not ended {} s after the stop; it is killed",
                                           (kStopPatience + kEndingTime).count()));
            kill(child.id, SIGKILL);
        }
    }

    ServerOptions options_;
    std::optional<std::chrono::seconds> idleLimit_;
    int most_;
    std::vector<Child> children_;
    std::shared_ptr<Tally> tally_;
    int listening_;
    int tellings_ = -1;
    int tellers_ = -1;
    int signals_ = -1;
    bool stopping_ = false;
    std::optional<std::chrono::steady_clock::time_point> lastMoment_;
};

}  // namespace

std::optional<std::size_t> placeForAnother(std::span<const ServingProcess> places) {
    const bool allCrowded = std::ranges::all_of(
        places, [](const ServingProcess& place) { return !place.live || (place.ready && place.crowded); });
    const auto free = std::ranges::find_if(places, [](const ServingProcess& place) { return !place.live; });
    if (!allCrowded || free == places.end()) return std::nullopt;
    return static_cast<std::size_t>(free - places.begin());
}

bool needsSeveralProcesses() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_max == RLIM_INFINITY) return false;
    return files.rlim_max < kDescriptorsPerCore * static_cast<rlim_t>(cores());
}

int serveInOneProcess(ServerOptions options, std::optional<std::chrono::seconds> idleLimit,
                      const std::function<void(const std::string& url)>& ready) {
    const ServerLog log = options.log;
    Server server(std::move(options));
    ready(server.url());
    serveUntilStopped(server, idleLimit, log);
    return 0;
}

int serveInProcesses(ServerOptions options, std::optional<std::chrono::seconds> idleLimit,
                     const std::function<void(const std::string& url)>& ready) {
    return Processes(std::move(options), idleLimit).run(ready);
}

}  // namespace vx
