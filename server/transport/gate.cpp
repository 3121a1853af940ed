#include "server/transport/gate.h"

#include <sys/resource.h>

#include <algorithm>
#include <thread>

namespace vx {
namespace {

/// Descriptors kept for the database, its journal, served files, mail and the log.
constexpr int kReservedDescriptors = 128;
/// And for each core, whose thread of connections may read the store on a connection of its own: the file, its
/// journal and their shared memory.
constexpr int kDescriptorsPerReader = 3;
constexpr int kLeastConnections = 16;
/// A body up to this size may take any of the memory for bodies; a larger one leaves an eighth of it unused.
constexpr std::size_t kSmallBodyBytes = 64 << 10;

int descriptorLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return 1 << 20;
    return static_cast<int>(std::min<rlim_t>(files.rlim_cur, 1 << 20));
}

}  // namespace

Gate::Ticket::Ticket(std::shared_ptr<Gate> gate, std::string address)
    : gate_(std::move(gate)), address_(std::move(address)) {
    counts_ = gate_->tally_->addConnection(address_, gate_->limits_.connectionsPerAddress);
    gate_->countedOwn(gate_->tally_->ownConnections());
}

Gate::Ticket::~Ticket() {
    gate_->tally_->removeConnection(address_, counts_);
    gate_->countedOwn(gate_->tally_->ownConnections());
}

Gate::Reservation::Reservation(Reservation&& other) noexcept
    : gate_(std::move(other.gate_)), address_(std::move(other.address_)), bytes_(std::exchange(other.bytes_, 0)) {}

Gate::Reservation& Gate::Reservation::operator=(Reservation&& other) noexcept {
    if (this != &other) {
        release();
        gate_ = std::move(other.gate_);
        address_ = std::move(other.address_);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void Gate::Reservation::release() {
    if (!gate_) return;
    gate_->tally_->removeBodyBytes(address_, std::exchange(bytes_, 0));
    gate_.reset();
}

Gate::Gate(const ServerLimits& limits, std::shared_ptr<Tally> tally, std::function<void(bool crowded)> crowded)
    : limits_(limits),
      tally_(tally ? std::move(tally) : std::make_shared<Tally>(false)),
      crowdedHeard_(std::move(crowded)) {}

// At the limit, a new connection takes the place of the one that has waited longest for a request. The limit in all
// counts every process of the server; each process has its own descriptors besides, and at their limit it makes room
// among its own connections. The descriptor limit is read each time, since it can be changed while the server runs.
std::shared_ptr<Gate::Ticket> Gate::admit(std::string address) {
    const bool full = (limits_.mostConnections > 0 && tally_->connections() >= limits_.mostConnections) ||
                      tally_->ownConnections() >= ownDescriptors();
    if (full) shedOldestIdle();
    return std::make_shared<Ticket>(shared_from_this(), std::move(address));
}

int Gate::ownDescriptors() {
    const int readers = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(kLeastConnections, descriptorLimit() - kReservedDescriptors - kDescriptorsPerReader * readers);
}

// Past seven eighths of its descriptors a process is crowded, until it is back under three quarters.
void Gate::countedOwn(int connections) {
    const int descriptors = ownDescriptors();
    const bool crowded = crowded_.load() ? connections * 4 > descriptors * 3 : connections * 8 > descriptors * 7;
    if (crowded_.exchange(crowded) == crowded) return;
    tally_->setCrowded(crowded);
    if (crowdedHeard_) crowdedHeard_(crowded);
}

// Many slow bodies from one address, or large ones from a few, would otherwise hold all of the memory, and every
// other player's request would be refused.
std::optional<Gate::Reservation> Gate::reserve(std::size_t bytes, const std::string& address, Crowded& crowded) {
    if (bytes <= limits_.smallBodyBytes) return Reservation();
    const std::size_t whole = limits_.bodyBytesInFlight;
    const std::size_t open = bytes <= kSmallBodyBytes ? whole : whole - whole / 8;
    const Tally::Added added = tally_->addBodyBytes(address, bytes, open, limits_.bodyBytesPerAddress);
    if (added == Tally::Added::Yes) return Reservation(shared_from_this(), address, bytes);
    crowded = added == Tally::Added::NotInAll ? Crowded::Server : Crowded::Address;
    return std::nullopt;
}

bool Gate::markIdle(Idler& connection) {
    const std::lock_guard lock(mutex_);
    if (stopping_.load()) return false;
    if (!connection.is_linked()) idle_.push_back(connection);
    return true;
}

void Gate::markBusy(Idler& connection) {
    const std::lock_guard lock(mutex_);
    if (connection.is_linked()) idle_.erase(idle_.iterator_to(connection));
}

bool Gate::shedOldestIdle() {
    const std::lock_guard lock(mutex_);
    return shedOldestIdleLocked();
}

// Each idle connection holds the stop up until it has seen whether a request had begun to come.
void Gate::stop() {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    while (!idle_.empty()) {
        Idler& connection = idle_.front();
        idle_.pop_front();
        connection.stopWaiting(Work(*this));
    }
}

// Under the lock, so that the connection cannot end meanwhile: its last act is to leave the list.
bool Gate::shedOldestIdleLocked() {
    if (idle_.empty()) return false;
    Idler& oldest = idle_.front();
    idle_.pop_front();
    oldest.shed();
    return true;
}

}  // namespace vx
