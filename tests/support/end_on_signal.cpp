#include "tests/support/end_on_signal.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <mutex>
#include <stdexcept>

#include "tests/temp_folder.h"

namespace vx {
namespace {

// The handler reads the slots as they stand, so each field is atomic and lock-free; a slot is taken by its process id.
struct Slot {
    std::atomic<pid_t> process{0};
    std::atomic<pid_t> owner{0};
    std::atomic<int> signal{0};
};

constexpr std::size_t kMostProcesses = 512;
constexpr std::array kEndingSignals{SIGTERM, SIGINT, SIGHUP};

std::array<Slot, kMostProcesses> slots;
std::array<struct sigaction, kEndingSignals.size()> previous{};

/// How long the processes that were told to end are given before their folders go: a server's folder holds files that
/// it may still be writing.
constexpr int kEndingPatienceMs = 10'000;

bool hasEnded(pid_t process) {
    int status = 0;
    // A child of ours is gone once it has been waited for; any other once the system no longer knows it.
    if (waitpid(process, &status, WNOHANG) == process) return true;
    return kill(process, 0) != 0 && errno == ESRCH;
}

/// Waits a while for the processes told to end, then removes this program's temporary folders with rm, in a process
/// of its own: only calls that a signal's handler may make.
void removeFolders(pid_t self) {
    const int savedError = errno;
    for (int waited = 0; waited < kEndingPatienceMs; waited += 10) {
        bool allEnded = true;
        for (Slot& slot : slots) {
            const pid_t process = slot.process.load();
            if (process > 0 && slot.owner.load() == self && !hasEnded(process)) allEnded = false;
        }
        if (allEnded) break;
        const timespec pause{.tv_sec = 0, .tv_nsec = 10'000'000};
        nanosleep(&pause, nullptr);
    }
    static std::array<char*, temp_folders::slots.size() + 4> arguments{};
    std::size_t count = 0;
    static char rm[] = "rm";
    static char force[] = "-rf";
    static char last[] = "--";
    arguments[count++] = rm;
    arguments[count++] = force;
    arguments[count++] = last;
    for (temp_folders::Slot& folder : temp_folders::slots) {
        if (folder.owner.load() == self) arguments[count++] = folder.path.data();
    }
    arguments[count] = nullptr;
    if (count > 3) {
        const pid_t remover = fork();
        if (remover == 0) {
            execv("/bin/rm", arguments.data());
            _exit(127);
        }
        int status = 0;
        if (remover > 0) waitpid(remover, &status, 0);
    }
    errno = savedError;
}

void endAll(int signal) {
    const pid_t self = getpid();
    for (Slot& slot : slots) {
        const pid_t process = slot.process.load();
        if (process > 0 && slot.owner.load() == self) kill(process, slot.signal.load());
    }
    removeFolders(self);
    for (std::size_t index = 0; index < kEndingSignals.size(); ++index) {
        if (kEndingSignals[index] == signal) sigaction(signal, &previous[index], nullptr);
    }
    // The signal is blocked while its handler runs: it arrives once the handler returns, as it would have at first.
    raise(signal);
}

void installOnce() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action{};
        action.sa_handler = endAll;
        sigemptyset(&action.sa_mask);
        for (std::size_t index = 0; index < kEndingSignals.size(); ++index) {
            sigaction(kEndingSignals[index], nullptr, &previous[index]);
            // Where the program ignores the signal, it goes on ignoring it, and so do its processes' ends.
            if (previous[index].sa_handler == SIG_IGN) continue;
            sigaction(kEndingSignals[index], &action, nullptr);
        }
    });
}

}  // namespace

void endOnSignal(pid_t process, int signal) {
    installOnce();
    for (Slot& slot : slots) {
        pid_t free = 0;
        if (!slot.process.compare_exchange_strong(free, -1)) continue;
        slot.owner = getpid();
        slot.signal = signal;
        slot.process = process;
        return;
    }
    throw std::runtime_error("too many processes to end on a signal");
}

void forgetOnSignal(pid_t process) {
    for (Slot& slot : slots) {
        pid_t held = process;
        if (slot.process.compare_exchange_strong(held, 0)) return;
    }
}

}  // namespace vx
