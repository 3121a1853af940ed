#include "tests/support/end_on_signal.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <mutex>
#include <stdexcept>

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

void endAll(int signal) {
    const pid_t self = getpid();
    for (Slot& slot : slots) {
        const pid_t process = slot.process.load();
        if (process > 0 && slot.owner.load() == self) kill(process, slot.signal.load());
    }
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
