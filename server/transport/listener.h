// Accepts connections and speaks HTTP/1.1 on them, plain or over TLS. Each connection runs on one thread of the pool,
// which takes the web service's lock for each request to it (shared for one that only reads); a connection that asks
// for the rooms' path is handed over to their sockets. One process of a server of several accepts on the port that they
// share, and on a port of its own besides, by which the others send it the members of its rooms.
#pragma once

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "server/server.h"
#include "server/transport/gate.h"

namespace vx {

class Core;
class IoPool;
class RoomSockets;
class WebService;

/// Takes the port and returns its listening socket, which the processes of a server share. Throws when it cannot.
int listenOn(const HostPort& address);

class Listener {
public:
    /// Takes the port at once. Throws when it cannot, or when clear text would leave the machine.
    Listener(boost::asio::io_context& io, const ServerOptions& options);

    std::string url() const;
    /// The port of this process alone, or the shared one when the server is one process.
    std::uint16_t ownPort() const;
    using Moment = std::atomic<std::chrono::steady_clock::time_point>;

    /// When it last took a connection or a request, or began to listen. Any thread may ask.
    std::chrono::steady_clock::time_point lastHeard() const { return lastHeard_.load(); }
    /// All must stay until the pool has stopped. The web service runs only under `core`'s lock.
    void serve(WebService& web, RoomSockets& rooms, Core& core, IoPool& pool);
    /// Closes the listening sockets, and every connection that waits for a request; those that have one under way
    /// answer it, and close. Rooms' connections stay. On the thread of the context given at construction.
    void stop();
    /// Whether every request taken has been answered. Any thread may ask.
    bool answeredAll() const { return gate_->answeredAll(); }

private:
    /// A listening socket and its own accepting.
    struct Door {
        explicit Door(boost::asio::ip::tcp::acceptor acceptor);
        boost::asio::ip::tcp::acceptor acceptor;
        /// The address of the connection being accepted.
        boost::asio::ip::tcp::endpoint peer;
        boost::asio::steady_timer retryTimer;
        /// Since the last failure to accept, so that a run of them is logged once.
        bool refusing = false;
        /// Shared with the other processes of the server.
        bool shared = false;
    };
    struct Services {
        WebService& web;
        RoomSockets& rooms;
        Core& core;
        IoPool& pool;
    };

    void accept(Door& door, const Services& services);
    void later(Door& door, const Services& services, std::chrono::milliseconds delay);
    template <class Stream>
    void start(Stream stream, const Services& services, std::shared_ptr<Gate::Ticket> ticket);

    std::string host_;
    ServerLog log_;
    std::optional<boost::asio::ssl::context> tls_;
    /// The shared port's first.
    std::vector<std::unique_ptr<Door>> doors_;
    Moment lastHeard_{std::chrono::steady_clock::now()};
    std::shared_ptr<Gate> gate_;
    bool stopped_ = false;
};

}  // namespace vx
