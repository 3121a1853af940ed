// Accepts connections and speaks HTTP/1.1 on them, plain or over TLS. Each connection runs on one thread of the pool,
// which takes the web service's lock for each request to it; a connection that asks for the rooms' path is
// handed over to their sockets.
#pragma once

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>
#include <optional>

#include "server/server.h"

namespace vx {

class Core;
class Gate;
class IoPool;
class RoomSockets;
class WebService;

class Listener {
public:
    /// Takes the port at once. Throws when it cannot, or when clear text would leave the machine.
    Listener(boost::asio::io_context& io, const ServerOptions& options);

    std::string url() const;
    using Moment = std::atomic<std::chrono::steady_clock::time_point>;

    /// When it last took a connection or a request, or began to listen. Any thread may ask.
    std::chrono::steady_clock::time_point lastHeard() const { return lastHeard_.load(); }
    /// All must stay until the pool has stopped. The web service runs only under `core`'s lock.
    void serve(WebService& web, RoomSockets& rooms, Core& core, IoPool& pool);

private:
    std::string host_;
    ServerLog log_;
    std::optional<boost::asio::ssl::context> tls_;
    boost::asio::ip::tcp::acceptor acceptor_;
    /// The address of the connection being accepted.
    boost::asio::ip::tcp::endpoint peer_;
    boost::asio::steady_timer retryTimer_;
    Moment lastHeard_{std::chrono::steady_clock::now()};
    std::shared_ptr<Gate> gate_;
    /// Since the last failure to accept, so that a run of them is logged once.
    bool refusing_ = false;
};

}  // namespace vx
