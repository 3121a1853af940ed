// The room service's WebSockets. The HTTP transport hands over each connection that asks for `kRoomPath`; from then on
// its frames go to the service. It all runs on the thread of the one I/O context.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

namespace vx {

class RoomService;

class RoomSockets {
public:
    using PlainStream = boost::beast::tcp_stream;
    using TlsStream = boost::beast::ssl_stream<PlainStream>;
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    /// `service` must stay until `io` has stopped.
    RoomSockets(boost::asio::io_context& io, RoomService& service);

    /// `request` has been read from the stream. One that is no WebSocket upgrade gets an HTTP error.
    void accept(PlainStream stream, const Request& request);
    void accept(TlsStream stream, const Request& request);

private:
    void watchForSilence();

    RoomService& service_;
    boost::asio::steady_timer timer_;
};

}  // namespace vx
