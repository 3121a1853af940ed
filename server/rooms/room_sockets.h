// The room service's WebSockets. The HTTP transport hands over each connection that asks for `kRoomPath`; from then on
// its frames go to the service. A socket reads and writes on its connection's own thread, and calls the service under
// the room service's lock, which gives each room its one order of events: the events that the service sends a socket
// reach it in the order in which they were sent.
#pragma once

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <chrono>
#include <memory>

namespace vx {

class Core;
class RoomService;

class RoomSockets {
public:
    using PlainStream = boost::beast::tcp_stream;
    using TlsStream = boost::beast::ssl_stream<PlainStream>;
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    /// `service` must stay until the I/O contexts have stopped, and is used only under `core`'s lock: alone, or shared
    /// for `RoomService::relay`. Lobbies hear of
    /// changed rooms once every `listingInterval`.
    RoomSockets(Core& core, RoomService& service, std::chrono::milliseconds listingInterval);

    /// `request` has been read from the stream. One that is no WebSocket upgrade gets an HTTP error. `keep` is held
    /// for as long as the connection is open.
    void accept(PlainStream stream, const Request& request, std::shared_ptr<void> keep = {});
    void accept(TlsStream stream, const Request& request, std::shared_ptr<void> keep = {});

private:
    void tick();

    Core& core_;
    RoomService& service_;
    boost::asio::steady_timer timer_;
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point nextSilenceCheck_;
};

}  // namespace vx
