/*
 * Keeps connection, body and hashing counts in one mapped block, a column for each process, and
 * sums the columns whenever a limit is checked. Counts by address live in an open-addressed hash
 * table in the same block, where find locates or claims a slot and forget frees one once all its
 * counts are zero. The counting methods hold the block's single mutex throughout, while find and
 * forget lock nothing and rely on their caller's lock. In a shared tally a process calls countAs
 * before it counts, so that own_ names its column.
 */
#include "server/transport/tally.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <numeric>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace vx {
namespace {

/// Addresses that have a connection open at once, over all processes; past seven eighths of them, a new address is
/// refused as if it held too many.
constexpr std::size_t kSlots = std::size_t{1} << 17;
// 131072 / 8 * 7 = 114688. The slots that stay free also end the probing in find and forget, which
// stops only at an unused slot.
constexpr std::size_t kMostUsedSlots = kSlots / 8 * 7;
constexpr std::size_t kLongestAddress = 46;

// FNV-1a over the bytes alone, so every process computes the same home slot for an address. The
// cast keeps the result independent of whether char is signed.
std::uint64_t hashOf(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char letter : text) hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ULL;
    return hash;
}

}  // namespace

// All zero bytes make an unused slot, so freshly mapped memory is a valid empty table without any
// constructor run.
struct Tally::Slot {
    std::uint8_t length = 0;
    std::array<char, kLongestAddress + 1> address{};
    std::array<std::int32_t, kMostProcesses> connections{};
    std::array<std::uint64_t, kMostProcesses> bodyBytes{};

    bool used() const { return length > 0; }
    std::string_view name() const { return {address.data(), length}; }
    bool empty() const {
        return std::ranges::all_of(connections, [](auto count) { return count == 0; }) &&
               std::ranges::all_of(bodyBytes, [](auto count) { return count == 0; });
    }
};

struct Tally::Shared {
    pthread_mutex_t mutex;
    /// Told to all when a hash ends, or a process's hashes are forgotten.
    pthread_cond_t hashEnded;
    std::array<std::int32_t, kMostProcesses> hashes;
    std::array<std::int32_t, kMostProcesses> connections;
    std::array<std::uint64_t, kMostProcesses> bodyBytes;
    std::array<bool, kMostProcesses> live;
    std::array<bool, kMostProcesses> crowded;
    // Whether the column has been taken before, and so may hold counts that a successor must
    // clear.
    std::array<bool, kMostProcesses> counted;
    /// From just before a process starts until it has ended.
    std::array<bool, kMostProcesses> started;
    std::size_t usedSlots;
    Slot slots[kSlots];
};

// A process that died holding the lock leaves at worst its own column half changed, and its successor clears that.
class Tally::Locked {
public:
    explicit Locked(Shared* shared) : mutex_(&shared->mutex) {
        // EOWNERDEAD means that the lock was obtained although its holder died. Unless the mutex
        // is marked consistent before it is unlocked, every later attempt to lock it fails.
        if (pthread_mutex_lock(mutex_) == EOWNERDEAD) pthread_mutex_consistent(mutex_);
    }
    ~Locked() { pthread_mutex_unlock(mutex_); }
    // Sleeping gives up the mutex, and waking takes it again, so the owner's death can be reported
    // here as well. Wakeups may be spurious: callers test their condition in a loop.
    void wait(pthread_cond_t& condition) {
        if (pthread_cond_wait(&condition, mutex_) == EOWNERDEAD) pthread_mutex_consistent(mutex_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pthread_mutex_t* mutex_;
};

// Mapped without a reserve: only the pages of slots in use are ever touched.
Tally::Tally(bool shared) : bytes_(sizeof(Shared)) {
    // Anonymous memory starts zeroed, which gives every count its starting value. Forked children
    // inherit a shared mapping, so it must exist before they are started.
    void* memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE,
                        (shared ? MAP_SHARED : MAP_PRIVATE) | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "cannot map the counts");
    shared_ = static_cast<Shared*>(memory);
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_setpshared(&attributes, shared ? PTHREAD_PROCESS_SHARED : PTHREAD_PROCESS_PRIVATE);
    // Without this, a process that died holding the lock would block all the others for good.
    pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&shared_->mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
    pthread_condattr_t conditionAttributes;
    pthread_condattr_init(&conditionAttributes);
    pthread_condattr_setpshared(&conditionAttributes, shared ? PTHREAD_PROCESS_SHARED : PTHREAD_PROCESS_PRIVATE);
    pthread_cond_init(&shared_->hashEnded, &conditionAttributes);
    pthread_condattr_destroy(&conditionAttributes);
    // The processes of a shared one each say where they count; this process alone counts in the first column.
    shared_->live[0] = !shared;
    shared_->counted[0] = !shared;
}

// Unmaps for this process only. The mutex and condition are not destroyed, since other processes
// may still be using them.
Tally::~Tally() { munmap(shared_, bytes_); }

void Tally::countAs(int process) {
    const Locked locked(shared_);
    own_ = std::clamp(process, 0, kMostProcesses - 1);
    shared_->live[own_] = true;
    shared_->crowded[own_] = false;
    // On its first use a column is still zero from the mapping, so the walk over all slots is
    // skipped.
    if (!std::exchange(shared_->counted[own_], true)) return;
    // Everyone is told, since a waiter may wait for the turns that the dead process held.
    shared_->hashes[own_] = 0;
    pthread_cond_broadcast(&shared_->hashEnded);
    shared_->connections[own_] = 0;
    shared_->bodyBytes[own_] = 0;
    // Names are copied, not slots pointed to, because each forget may move other slots.
    std::vector<std::string> emptied;
    for (Slot& slot : shared_->slots) {
        if (!slot.used()) continue;
        slot.connections[own_] = 0;
        slot.bodyBytes[own_] = 0;
        if (slot.empty()) emptied.emplace_back(slot.name());
    }
    for (const std::string& address : emptied) forget(*find(address, false));
}

// Probes from the home slot to the first unused one: with home 5 and slots 5 and 6 held by others,
// an address not yet present gets slot 7, or null if it is not to be added. A slot just added has
// only zero counts, so a caller that then counts nothing must forget it.
Tally::Slot* Tally::find(std::string_view address, bool add) {
    address = address.substr(0, kLongestAddress);
    for (std::size_t index = hashOf(address) % kSlots;; index = (index + 1) % kSlots) {
        Slot& slot = shared_->slots[index];
        if (slot.used() && slot.name() == address) return &slot;
        if (slot.used()) continue;
        if (!add || shared_->usedSlots >= kMostUsedSlots) return nullptr;
        ++shared_->usedSlots;
        slot.length = static_cast<std::uint8_t>(address.size());
        std::ranges::copy(address, slot.address.begin());
        return &slot;
    }
}

// Linear probing: the slots after it that would no longer be found move up into the gap.
void Tally::forget(Slot& slot) {
    // The caller's reference must not be used afterwards, as another address may have moved into
    // that slot.
    std::size_t gap = static_cast<std::size_t>(&slot - shared_->slots);
    shared_->slots[gap] = Slot{};
    --shared_->usedSlots;
    for (std::size_t index = (gap + 1) % kSlots; shared_->slots[index].used(); index = (index + 1) % kSlots) {
        const std::size_t home = hashOf(shared_->slots[index].name()) % kSlots;
        // With the gap at 5 and index 7, an entry whose home is 6 stays, since its search never
        // crosses 5; one whose home is 5 moves into the gap, and 7 becomes the new gap. The second
        // form serves a run that wraps past the table's end.
        const bool reachable = gap <= index ? (home > gap && home <= index) : (home > gap || home <= index);
        if (reachable) continue;
        shared_->slots[gap] = shared_->slots[index];
        shared_->slots[index] = Slot{};
        gap = index;
    }
}

// The whole is counted even on refusal, so each call needs one removeConnection, given this result
// as `fromAddress`.
bool Tally::addConnection(std::string_view address, int mostFromAddress) {
    const Locked locked(shared_);
    ++shared_->connections[own_];
    Slot* slot = find(address, true);
    if (!slot) return false;
    const int held = std::accumulate(slot->connections.begin(), slot->connections.end(), 0);
    if (held >= mostFromAddress) {
        // The slot may have been claimed just now, as when the limit is 0; left behind, it would
        // use up the table.
        if (slot->empty()) forget(*slot);
        return false;
    }
    ++slot->connections[own_];
    return true;
}

void Tally::removeConnection(std::string_view address, bool fromAddress) {
    const Locked locked(shared_);
    --shared_->connections[own_];
    if (!fromAddress) return;
    Slot* slot = find(address, false);
    if (!slot) return;
    --slot->connections[own_];
    // The slot stays while any process still counts a connection or body bytes for the address.
    if (slot->empty()) forget(*slot);
}

int Tally::connections() const {
    const Locked locked(shared_);
    return std::accumulate(shared_->connections.begin(), shared_->connections.end(), 0);
}

int Tally::ownConnections() const {
    const Locked locked(shared_);
    return shared_->connections[own_];
}

Tally::Added Tally::addBodyBytes(std::string_view address, std::size_t bytes, std::size_t mostInAll,
                                 std::size_t mostFromAddress) {
    const Locked locked(shared_);
    const std::uint64_t inAll = std::accumulate(shared_->bodyBytes.begin(), shared_->bodyBytes.end(), std::uint64_t{0});
    // Capping the sum keeps the unsigned subtraction from wrapping: with a limit of 100 and 70
    // held, 30 bytes pass and 31 do not; with 120 held, nothing above 0 passes.
    if (bytes > mostInAll - std::min<std::uint64_t>(inAll, mostInAll)) return Added::NotInAll;
    Slot* slot = find(address, true);
    if (!slot) return Added::NotFromAddress;
    const std::uint64_t held = std::accumulate(slot->bodyBytes.begin(), slot->bodyBytes.end(), std::uint64_t{0});
    if (bytes > mostFromAddress - std::min<std::uint64_t>(held, mostFromAddress)) {
        if (slot->empty()) forget(*slot);
        return Added::NotFromAddress;
    }
    // Nothing is counted until both limits have passed, so only Yes calls for a later
    // removeBodyBytes.
    shared_->bodyBytes[own_] += bytes;
    slot->bodyBytes[own_] += bytes;
    return Added::Yes;
}

void Tally::removeBodyBytes(std::string_view address, std::size_t bytes) {
    const Locked locked(shared_);
    shared_->bodyBytes[own_] -= bytes;
    Slot* slot = find(address, false);
    if (!slot) return;
    slot->bodyBytes[own_] -= bytes;
    if (slot->empty()) forget(*slot);
}

void Tally::setCrowded(bool crowded) {
    const Locked locked(shared_);
    shared_->crowded[own_] = crowded;
}

bool Tally::othersHaveRoom() const {
    const Locked locked(shared_);
    for (int process = 0; process < kMostProcesses; ++process) {
        if (process != own_ && shared_->live[process] && !shared_->crowded[process]) return true;
    }
    return false;
}

// `mostAtOnce` must be at least 1, or the wait never ends.
void Tally::withHashingTurn(int mostAtOnce, const std::function<void()>& work) {
    {
        Locked locked(shared_);
        while (std::accumulate(shared_->hashes.begin(), shared_->hashes.end(), 0) >= mostAtOnce) {
            locked.wait(shared_->hashEnded);
        }
        // Counted under the same lock as the check, so two waiters cannot both take the last turn.
        // The lock is released before the work runs.
        ++shared_->hashes[own_];
    }
    // The destructor gives the turn back even when `work` throws.
    struct Done {
        Shared* shared;
        int own;
        ~Done() {
            const Locked locked(shared);
            --shared->hashes[own];
            pthread_cond_broadcast(&shared->hashEnded);
        }
    } done{shared_, own_};
    work();
}

void Tally::starting(int process) {
    const Locked locked(shared_);
    shared_->started[std::clamp(process, 0, kMostProcesses - 1)] = true;
}

// Goes by `started`, not `live`, so a process counts as there even before it has called countAs.
bool Tally::othersThere() const {
    const Locked locked(shared_);
    for (int process = 0; process < kMostProcesses; ++process) {
        if (process != own_ && shared_->started[process]) return true;
    }
    return false;
}

// Clears only the flags; the column's counts stay in the sums until a successor calls countAs.
void Tally::ended(int process) {
    const Locked locked(shared_);
    shared_->live[std::clamp(process, 0, kMostProcesses - 1)] = false;
    shared_->started[std::clamp(process, 0, kMostProcesses - 1)] = false;
}

}  // namespace vx
