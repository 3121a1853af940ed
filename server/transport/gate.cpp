#include "server/transport/gate.h"

#include <sys/resource.h>

#include <algorithm>

namespace vx {
namespace {

/// Descriptors kept for the database, its journal, served files, mail and the log.
constexpr int kReservedDescriptors = 128;
constexpr int kLeastConnections = 16;

int descriptorLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return 1 << 20;
    return static_cast<int>(std::min<rlim_t>(files.rlim_cur, 1 << 20));
}

}  // namespace

Gate::Ticket::Ticket(std::shared_ptr<Gate> gate, std::string address)
    : gate_(std::move(gate)), address_(std::move(address)) {
    ++gate_->connections_;
    int& fromAddress = gate_->perAddress_[address_];
    counts_ = fromAddress < gate_->limits_.connectionsPerAddress;
    if (counts_) ++fromAddress;
    if (fromAddress == 0) gate_->perAddress_.erase(address_);
}

Gate::Ticket::~Ticket() {
    --gate_->connections_;
    if (!counts_) return;
    const auto entry = gate_->perAddress_.find(address_);
    if (--entry->second == 0) gate_->perAddress_.erase(entry);
}

Gate::Reservation::Reservation(Reservation&& other) noexcept
    : gate_(std::move(other.gate_)), bytes_(std::exchange(other.bytes_, 0)) {}

Gate::Reservation& Gate::Reservation::operator=(Reservation&& other) noexcept {
    if (this != &other) {
        release();
        gate_ = std::move(other.gate_);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void Gate::Reservation::release() {
    if (gate_) gate_->bodyBytes_ -= std::exchange(bytes_, 0);
    gate_.reset();
}

Gate::Gate(const ServerLimits& limits) : limits_(limits) {}

// At the limit, a new connection takes the place of the one that has waited longest for a request. The descriptor
// limit is read each time, since it can be changed while the server runs.
std::shared_ptr<Gate::Ticket> Gate::admit(std::string address) {
    const int most = limits_.mostConnections > 0
                         ? limits_.mostConnections
                         : std::max(kLeastConnections, descriptorLimit() - kReservedDescriptors);
    if (connections_ >= most) shedOldestIdle();
    return std::make_shared<Ticket>(shared_from_this(), std::move(address));
}

std::optional<Gate::Reservation> Gate::reserve(std::size_t bytes) {
    if (bytes > limits_.bodyBytesInFlight - std::min(bodyBytes_, limits_.bodyBytesInFlight)) return std::nullopt;
    bodyBytes_ += bytes;
    return Reservation(shared_from_this(), bytes);
}

void Gate::markIdle(Idler& connection) {
    if (!connection.is_linked()) idle_.push_back(connection);
}

void Gate::markBusy(Idler& connection) {
    if (connection.is_linked()) idle_.erase(idle_.iterator_to(connection));
}

bool Gate::shedOldestIdle() {
    if (idle_.empty()) return false;
    Idler& oldest = idle_.front();
    idle_.pop_front();
    oldest.shed();
    return true;
}

}  // namespace vx
