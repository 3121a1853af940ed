/*
 * Carries frames between room clients and the service through queues in memory. A `Transport` is
 * the client's end and a `Connection` the server's peer; the `Port` they hang on keeps the line's
 * state across reconnects. Each `step` advances the clock, brings requests to the service, lets it
 * do its periodic work, and only then brings events back. That order is what lets an undelayed
 * request be answered within one step.
 */
#include "tests/support/local_rooms.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "engine/net/room_client.h"

namespace vx {
namespace {

using Frames = std::chrono::duration<std::int64_t, std::ratio<1, 60>>;

/// One direction of a connection.
class Lane {
public:
    void put(std::string frame) { frames_.push_back({std::move(frame)}); }
    bool empty() const { return frames_.empty(); }
    void clear() { frames_.clear(); }

    /// A frame gets its delay in the first step that sees it, and never passes an earlier one.
    std::vector<std::string> takeDue(std::uint64_t step, int mostDelay, std::mt19937_64& random) {
        for (UnderWay& frame : frames_) {
            // With a most delay of 3, a frame first seen in step 10 is due in one of the steps 10
            // to 13.
            if (!frame.due) frame.due = step + random() % (mostDelay + 1);
        }
        std::vector<std::string> due;
        // Stops at the first frame that is not due. If the front one is due in step 12 and the
        // next in step 10, both leave in step 12, in order.
        for (; !frames_.empty() && *frames_.front().due <= step; frames_.pop_front()) {
            due.push_back(std::move(frames_.front().bytes));
        }
        return due;
    }

private:
    struct UnderWay {
        std::string bytes;
        std::optional<std::uint64_t> due;
    };
    std::deque<UnderWay> frames_;
};

}  // namespace

class LocalRooms::Connection final : public RoomPeer {
public:
    // The client's end.
    Lane toServer;
    std::vector<std::string> arrived;
    bool closedByClient = false;

    void carryRequests(LocalRooms& host, const Line& line) {
        if (!id_) {
            id_ = host.service_.open(*this);
            lastHeard_ = lastPing_ = host.now();
        }
        // A cut is handled before the dead state, so cutting a dead line ends the connection at
        // once instead of by time-out.
        if (line.cut_) return fail(host, RoomFailure::ConnectionLost);
        if (line.dead_) return;
        // The pings are made here on the client's behalf and take the same lane as its requests,
        // so delay applies to them too. None are made on a dead line or after the client has
        // closed.
        if (!closedByClient && host.now() - lastPing_ >= room_limits::kPingInterval) {
            lastPing_ = host.now();
            toServer.put(encodeRequest(room_request::Ping{}));
        }
        for (const auto& frame : toServer.takeDue(host.frame_, line.mostDelay_, host.random_)) {
            host.service_.receive(*id_, frame);
        }
        // The service hears of the close only when the lane has run empty, so the client's last
        // requests still reach it.
        if (closedByClient && toServer.empty()) host.service_.lost(*id_);
    }

    void carryEvents(LocalRooms& host, const Line& line) {
        if (line.dead_) {
            // Silence is counted from the last frame that arrived, not from the moment the line
            // went dead.
            if (host.now() - lastHeard_ >= room_limits::kSilence) fail(host, RoomFailure::Timeout);
            return;
        }
        for (auto& frame : toClient_.takeDue(host.frame_, line.mostDelay_, host.random_)) {
            lastHeard_ = host.now();
            arrived.push_back(std::move(frame));
        }
    }

    void fail(LocalRooms& host, RoomFailure cause) {
        if (id_) host.service_.lost(*id_);
        // Events under way are lost, but those already in `arrived` stay, and the closing event
        // goes behind them without any delay.
        toClient_.clear();
        arrived.push_back(encodeEvent(room_event::Closed{cause}));
    }

    // A connection the server has closed lives on until its last frames are delivered.
    bool isOver() const { return closedByServer_ && toClient_.empty(); }

private:
    void send(RoomFrame frame) override { toClient_.put(*frame); }
    std::size_t backlog() const override { return 0; }
    void close() override { closedByServer_ = true; }

    std::optional<ConnectionId> id_;
    Lane toClient_;
    RoomService::Time lastHeard_;
    RoomService::Time lastPing_;
    bool closedByServer_ = false;
};

struct LocalRooms::Port {
    Line line;
    /// More than one while a closed connection still carries its last frames.
    std::vector<std::shared_ptr<Connection>> connections;
};

class LocalRooms::Transport final : public RoomTransport {
public:
    explicit Transport(std::shared_ptr<Port> port) : port_(std::move(port)) {}
    ~Transport() override { close(); }

    void open() override {
        close();
        connection_ = port_->connections.emplace_back(std::make_shared<Connection>());
    }

    void close() override {
        // Only marks the connection as closed. The port still holds it, so that `step` can finish
        // carrying its frames. Clearing the pointer makes a second close harmless.
        if (connection_) std::exchange(connection_, nullptr)->closedByClient = true;
    }

    // Sending and receiving need an open connection; only `ping` allows for none.
    void send(std::string frame) override { connection_->toServer.put(std::move(frame)); }
    std::vector<std::string> receive() override { return std::exchange(connection_->arrived, {}); }

    int ping() const override {
        // Without delay this is one frame, rounded to 17 ms; with a most delay of 5 it is six
        // frames, 100 ms.
        const auto roundTrip = std::chrono::round<std::chrono::milliseconds>(Frames(1 + port_->line.mostDelay_));
        return connection_ ? static_cast<int>(roundTrip.count()) : 0;
    }

    /// One service stands for every server here.
    void moveTo(std::string) override {}

private:
    std::shared_ptr<Port> port_;
    std::shared_ptr<Connection> connection_;
};

LocalRooms::LocalRooms(RoomService::UserOfToken userOfToken, std::uint64_t seed)
    : random_(seed), service_(std::move(userOfToken), [this] { return now(); }) {}

LocalRooms::~LocalRooms() {
    for (const auto& port : ports_) {
        // A transport that outlives this object still shares its port, and finds there that the
        // connection was lost.
        for (const auto& connection : port->connections) connection->fail(*this, RoomFailure::ConnectionLost);
    }
}

LocalRooms::Line& LocalRooms::attach() {
    const auto port = ports_.emplace_back(std::make_shared<Port>());
    port->line.setDelay(mostDelay_);
    runtime().install(std::make_shared<RoomClient>(std::make_unique<Transport>(port)));
    return port->line;
}

void LocalRooms::setDelay(int mostFrames) {
    mostDelay_ = mostFrames;
    for (const auto& port : ports_) port->line.setDelay(mostFrames);
}

void LocalRooms::cutAll() {
    for (const auto& port : ports_) port->line.cut();
}

void LocalRooms::step() {
    ++frame_;
    for (const auto& port : ports_) {
        for (const auto& connection : port->connections) connection->carryRequests(*this, port->line);
        // Reset once the port's connections have seen it, so a cut lasts one step and spares a
        // connection opened later.
        port->line.cut_ = false;
    }
    service_.dropSilentPeers();
    service_.sendListings();
    for (const auto& port : ports_) {
        for (const auto& connection : port->connections) connection->carryEvents(*this, port->line);
        std::erase_if(port->connections, [](const auto& connection) { return connection->isOver(); });
    }
}

RoomService::Time LocalRooms::now() const {
    // Computed from the frame count each time, so rounding never adds up: frame 60 is exactly one
    // second.
    return RoomService::Time(std::chrono::round<RoomService::Time::duration>(Frames(frame_)));
}

}  // namespace vx
