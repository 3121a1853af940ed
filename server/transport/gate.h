// What the transport allows all its connections together: how many there are, from one address and in all, and how
// many bytes of request bodies they may be receiving at once. The connections run on many threads, and in a server of
// several processes in each of them: the counts are kept in a `Tally`, under its lock, and the gate's own lock keeps
// only the list of this process's idle connections.
#pragma once

#include <atomic>
#include <boost/intrusive/list.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "server/server.h"
#include "server/transport/tally.h"

namespace vx {

class Gate : public std::enable_shared_from_this<Gate> {
public:
    /// A request that the server has taken, from its head until its answer has been written. A server that stops
    /// waits until none is left. The gate must outlive it: a connection's own keeps the gate.
    class Work {
    public:
        explicit Work(Gate& gate) : gate_(&gate) { gate_->underWay_.fetch_add(1); }
        ~Work() {
            if (gate_) gate_->underWay_.fetch_sub(1);
        }
        Work(Work&& other) noexcept : gate_(std::exchange(other.gate_, nullptr)) {}
        Work& operator=(Work&& other) = delete;

    private:
        Gate* gate_;
    };

    /// A connection that waits for the head of a request, and that may be closed to make room for a new one. It is
    /// linked into the gate's list in place, since every request takes it out and puts it back.
    class Idler : public boost::intrusive::list_base_hook<> {
    public:
        /// Called under the gate's lock, from any thread: it may only ask its own thread to close the connection.
        virtual void shed() = 0;
        /// The same when the server stops, which takes no more requests: a request that has begun to come is read
        /// on, and answered, as `work`, which is to be kept with the gate.
        virtual void stopWaiting(Work work) = 0;

    protected:
        ~Idler() = default;
    };

    /// Held for as long as its connection is open, a room's included.
    class Ticket {
    public:
        Ticket(std::shared_ptr<Gate> gate, std::string address);
        ~Ticket();
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;

        /// False for a connection beyond the limit of its address, which gets only a refusal.
        bool counts() const { return counts_; }
        /// The client's network address, as it came with the connection: never empty, so that no request of the
        /// connection escapes the limits of an address.
        const std::string& address() const { return address_; }

    private:
        std::shared_ptr<Gate> gate_;
        std::string address_;
        bool counts_;
    };

    /// Bytes of one body, until the request has been answered.
    class Reservation {
    public:
        Reservation() = default;
        Reservation(std::shared_ptr<Gate> gate, std::string address, std::size_t bytes)
            : gate_(std::move(gate)), address_(std::move(address)), bytes_(bytes) {}
        ~Reservation() { release(); }
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&& other) noexcept;
        void release();

    private:
        std::shared_ptr<Gate> gate_;
        std::string address_;
        std::size_t bytes_ = 0;
    };

    /// Why a body could not be reserved.
    enum class Crowded { Server, Address };

    /// With no tally, the counts are this process's alone. `crowded` hears, from any thread, when this process
    /// comes near the end of its descriptors, and when it has room again.
    explicit Gate(const ServerLimits& limits, std::shared_ptr<Tally> tally = nullptr,
                  std::function<void(bool crowded)> crowded = {});

    const ServerLimits& limits() const { return limits_; }
    /// Whether new connections had better go to another process of the server, which has room.
    bool leavesNewcomersToOthers() const { return crowded_.load() && tally_->othersHaveRoom(); }

    std::shared_ptr<Ticket> admit(std::string address);
    /// None when the bodies under way, in all or from the same address, leave no room for this one; `crowded` then
    /// says which. A large body never takes the last part of the memory, which stays for the small requests of
    /// other players. A small body reserves nothing.
    std::optional<Reservation> reserve(std::size_t bytes, const std::string& address, Crowded& crowded);

    /// False once the server stops: then the connection waits for no request.
    [[nodiscard]] bool markIdle(Idler& connection);
    void markBusy(Idler& connection);
    /// Closes the connection that has waited longest for a request; false when none waits.
    bool shedOldestIdle();

    /// From now on, no connection waits for a request: those that wait are told to stop. Any thread may call it.
    void stop();
    bool stopping() const { return stopping_.load(); }
    /// Whether no request is under way, all those taken answered.
    bool answeredAll() const { return underWay_.load() == 0; }

private:
    bool shedOldestIdleLocked();
    void countedOwn(int connections);
    /// The connections that this process has descriptors for.
    static int ownDescriptors();

    const ServerLimits limits_;
    const std::shared_ptr<Tally> tally_;
    const std::function<void(bool)> crowdedHeard_;
    std::atomic<bool> crowded_{false};
    std::atomic<int> underWay_{0};
    /// Set under the lock, so that no connection becomes idle unseen once the idle ones have been told.
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    /// Oldest first.
    boost::intrusive::list<Idler> idle_;
};

}  // namespace vx
