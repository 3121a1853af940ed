#include "server/transport/gate.h"

#include <sys/resource.h>

#include <algorithm>

namespace vx {
namespace {

/// Descriptors kept for the database, its journal, served files, mail and the log.
constexpr int kReservedDescriptors = 128;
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
    const std::lock_guard lock(gate_->mutex_);
    ++gate_->connections_;
    int& fromAddress = gate_->perAddress_[address_];
    counts_ = fromAddress < gate_->limits_.connectionsPerAddress;
    if (counts_) ++fromAddress;
    if (fromAddress == 0) gate_->perAddress_.erase(address_);
}

Gate::Ticket::~Ticket() {
    const std::lock_guard lock(gate_->mutex_);
    --gate_->connections_;
    if (!counts_) return;
    const auto entry = gate_->perAddress_.find(address_);
    if (--entry->second == 0) gate_->perAddress_.erase(entry);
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
    const std::lock_guard lock(gate_->mutex_);
    gate_->bodyBytes_ -= bytes_;
    const auto fromAddress = gate_->bodyBytesPerAddress_.find(address_);
    fromAddress->second -= std::exchange(bytes_, 0);
    if (fromAddress->second == 0) gate_->bodyBytesPerAddress_.erase(fromAddress);
    gate_.reset();
}

Gate::Gate(const ServerLimits& limits) : limits_(limits) {}

// At the limit, a new connection takes the place of the one that has waited longest for a request. The descriptor
// limit is read each time, since it can be changed while the server runs.
std::shared_ptr<Gate::Ticket> Gate::admit(std::string address) {
    const int most = limits_.mostConnections > 0
                         ? limits_.mostConnections
                         : std::max(kLeastConnections, descriptorLimit() - kReservedDescriptors);
    {
        const std::lock_guard lock(mutex_);
        if (connections_ >= most) shedOldestIdleLocked();
    }
    return std::make_shared<Ticket>(shared_from_this(), std::move(address));
}

// Many slow bodies from one address, or large ones from a few, would otherwise hold all of the memory, and every
// other player's request would be refused.
std::optional<Gate::Reservation> Gate::reserve(std::size_t bytes, const std::string& address, Crowded& crowded) {
    if (bytes <= limits_.smallBodyBytes) return Reservation();
    const std::lock_guard lock(mutex_);
    const std::size_t whole = limits_.bodyBytesInFlight;
    const std::size_t open = bytes <= kSmallBodyBytes ? whole : whole - whole / 8;
    if (bytes > open - std::min(bodyBytes_, open)) {
        crowded = Crowded::Server;
        return std::nullopt;
    }
    const auto fromAddress = bodyBytesPerAddress_.find(address);
    const std::size_t held = fromAddress == bodyBytesPerAddress_.end() ? 0 : fromAddress->second;
    if (bytes > limits_.bodyBytesPerAddress - std::min(held, limits_.bodyBytesPerAddress)) {
        crowded = Crowded::Address;
        return std::nullopt;
    }
    bodyBytes_ += bytes;
    bodyBytesPerAddress_[address] += bytes;
    return Reservation(shared_from_this(), address, bytes);
}

void Gate::markIdle(Idler& connection) {
    const std::lock_guard lock(mutex_);
    if (!connection.is_linked()) idle_.push_back(connection);
}

void Gate::markBusy(Idler& connection) {
    const std::lock_guard lock(mutex_);
    if (connection.is_linked()) idle_.erase(idle_.iterator_to(connection));
}

bool Gate::shedOldestIdle() {
    const std::lock_guard lock(mutex_);
    return shedOldestIdleLocked();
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
