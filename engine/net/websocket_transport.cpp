// The room transport over a real socket. The game's thread touches only a `Mailbox`; all else runs on the network
// thread.
#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <future>
#include <mutex>

#include "contract/address.h"
#include "contract/room_protocol.h"
#include "engine/net/room_transport.h"

namespace vx {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Tcp = asio::ip::tcp;
using TlsSocket = beast::ssl_stream<Tcp::socket>;
using Error = beast::error_code;
using SteadyClock = std::chrono::steady_clock;

/// How long the last frames may take to leave when the game ends.
constexpr std::chrono::seconds kFarewell{1};

// The meeting point of the two threads: the network thread puts frames in, the game's thread takes
// them out. The mutex guards the frames, while `ping` is atomic and needs no lock. Each `open`
// makes a new one, so late frames of an old link never mix with those of the next.
class Mailbox {
public:
    std::atomic<int> ping = 0;

    void put(std::string frame) {
        const std::lock_guard lock(mutex_);
        frames_.push_back(std::move(frame));
    }

    // A failure travels as an ordinary encoded event, so it is read after the frames that arrived
    // before it.
    void fail(RoomFailure cause) { put(encodeEvent(room_event::Closed{cause})); }

    std::vector<std::string> takeAll() {
        const std::lock_guard lock(mutex_);
        return std::exchange(frames_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::string> frames_;
};

// Hides the socket type, so that the transport can hold a plain or a TLS link alike. The transport
// calls these methods only through handlers posted to the network thread.
class Link {
public:
    virtual ~Link() = default;
    virtual void start() = 0;
    virtual void send(std::string frame) = 0;
    virtual void finish() = 0;
};

// One connection from start to end: resolve, connect, TLS handshake if secure, WebSocket
// handshake, then a read loop beside a write queue and a timer. Its steps run on the one network
// thread, so its fields need no lock. Each pending operation holds a shared pointer to the link
// and so keeps it alive.
template <class Socket>
class SocketLink final : public Link, public std::enable_shared_from_this<SocketLink<Socket>> {
public:
    SocketLink(Url url, std::shared_ptr<Mailbox> mailbox, asio::io_context& io, auto&... tls)
        : url_(std::move(url)), mailbox_(std::move(mailbox)), resolver_(io), timer_(io), stream_(io, tls...) {}

    void start() override {
        lastHeard_ = SteadyClock::now();
        // Armed before the name is resolved, so a connection attempt that hangs also ends in a
        // timeout.
        waitToCheck();
        resolver_.async_resolve(url_.host, std::to_string(url_.port), then(&SocketLink::connect));
    }

    void send(std::string frame) override {
        if (ended_) return;
        // Frames sent before the handshakes are done wait here; `opened` starts them off.
        outbox_.push_back(std::move(frame));
        writeNext();
    }

    void finish() override {
        finishing_ = true;
        // Without an open connection there is nobody to say goodbye to, so frames still queued are
        // given up.
        if (!open_) return end(RoomFailure::ConnectionLost);
        writeNext();
    }

private:
    static constexpr bool kSecure = std::is_same_v<Socket, TlsSocket>;

    /// A completion handler that goes on with `step`, or ends the link after an error.
    template <class... Results>
    auto then(void (SocketLink::*step)(Results...)) {
        return [self = this->shared_from_this(), step](Error error, Results... results) {
            if (error) self->end(self->causeOf(error));
            // Checked after success too: an operation may complete normally although the link
            // ended meanwhile.
            if (!self->ended_) ((*self).*step)(std::move(results)...);
        };
    }

    // Once open, any error is a lost connection. Before that, an error from TLS, such as a refused
    // certificate, is told apart from a server that cannot be reached.
    RoomFailure causeOf(Error error) const {
        if (open_) return RoomFailure::ConnectionLost;
        const bool inTls = error.category() == asio::error::get_ssl_category();
        return inTls ? RoomFailure::InsecureConnection : RoomFailure::ServerUnreachable;
    }

    Tcp::socket& socket() { return beast::get_lowest_layer(stream_); }

    void connect(Tcp::resolver::results_type addresses) {
        asio::async_connect(socket(), addresses, then(&SocketLink::secure));
    }

    void secure(Tcp::endpoint) {
        Error ignored;
        socket().set_option(Tcp::no_delay(true), ignored);
        if constexpr (kSecure) {
            TlsSocket& tls = stream_.next_layer();
            // Names the host in the TLS hello, so it has to precede the handshake; a server with
            // several names picks its certificate by it.
            SSL_set_tlsext_host_name(tls.native_handle(), url_.host.c_str());
            tls.set_verify_mode(asio::ssl::verify_peer);
            // Verifying the chain alone would accept a valid certificate issued for another host.
            tls.set_verify_callback(asio::ssl::host_name_verification(url_.host));
            tls.async_handshake(asio::ssl::stream_base::client, then(&SocketLink::upgrade));
        } else {
            upgrade();
        }
    }

    void upgrade() {
        stream_.binary(true);
        // A larger message makes the read fail, which ends the link.
        stream_.read_message_max(room_limits::kEventBytes);
        // An IPv6 address needs brackets to keep its colons apart from the port: `::1` with port
        // 8080 gives `[::1]:8080`.
        const std::string host = url_.host.find(':') == std::string::npos ? url_.host : "[" + url_.host + "]";
        stream_.async_handshake(host + ":" + std::to_string(url_.port), url_.path, then(&SocketLink::opened));
    }

    void opened() {
        // Must come before `writeNext`, which does nothing until this is set.
        open_ = true;
        writeNext();
        read();
    }

    void read() { stream_.async_read(buffer_, then(&SocketLink::received)); }

    void received(std::size_t size) {
        std::string frame = beast::buffers_to_string(buffer_.data());
        // Without this the next read would append to the frame just handled.
        buffer_.consume(size);
        lastHeard_ = SteadyClock::now();
        // Pongs are used up here and never reach the game's thread.
        if (frame == pong_) {
            measureRoundTrip();
        } else {
            mailbox_->put(std::move(frame));
        }
        // Only the first frame received starts a ping here; later ones come from `check`.
        if (!std::exchange(greeted_, true)) ping();
        read();
    }

    void ping() {
        if (finishing_) return;
        pingsSent_.push_back(SteadyClock::now());
        send(encodeRequest(room_request::Ping{}));
    }

    void measureRoundTrip() {
        if (pingsSent_.empty()) return;
        // Pongs answer pings in order, so the oldest time belongs to this one. A trip of 0.3 ms
        // rounds to 0 and is then raised to 1.
        const auto time = std::chrono::round<std::chrono::milliseconds>(lastHeard_ - pingsSent_.front());
        pingsSent_.pop_front();
        // 0 stands for no connection.
        mailbox_->ping = std::max(1, static_cast<int>(time.count()));
    }

    // Keeps a single write under way, as the stream requires. The close frame goes out only when
    // the outbox is empty, and `writing_` then stays set, so nothing follows it.
    void writeNext() {
        if (!open_ || writing_ || ended_) return;
        writing_ = !outbox_.empty() || finishing_;
        if (!outbox_.empty()) {
            stream_.async_write(asio::buffer(outbox_.front()), then(&SocketLink::written));
        } else if (finishing_) {
            stream_.async_close(beast::websocket::close_code::normal, then(&SocketLink::closed));
        }
    }

    void written(std::size_t) {
        // The frame is removed only now, because the write refers to its bytes until it completes.
        outbox_.pop_front();
        writing_ = false;
        writeNext();
    }

    void closed() { end(RoomFailure::ConnectionLost); }

    void waitToCheck() {
        timer_.expires_after(room_limits::kPingInterval);
        timer_.async_wait(then(&SocketLink::check));
    }

    void check() {
        // Any frame counts as a sign of life, not just a pong. Returning here leaves the timer
        // unarmed.
        if (SteadyClock::now() - lastHeard_ >= room_limits::kSilence) return end(RoomFailure::Timeout);
        if (greeted_) ping();
        waitToCheck();
    }

    void end(RoomFailure cause) {
        // The first cause wins. Closing and cancelling below make pending operations complete with
        // errors, and those come back here without effect.
        if (std::exchange(ended_, true)) return;
        mailbox_->fail(cause);
        Error ignored;
        socket().close(ignored);
        resolver_.cancel();
        timer_.cancel();
    }

    // Encoded once, so a pong is recognised by comparing bytes, without decoding each frame.
    const std::string pong_ = encodeEvent(room_event::Pong{});
    Url url_;
    std::shared_ptr<Mailbox> mailbox_;
    Tcp::resolver resolver_;
    asio::steady_timer timer_;
    // The `false` leaves out support for message compression.
    beast::websocket::stream<Socket, false> stream_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    std::deque<SteadyClock::time_point> pingsSent_;
    SteadyClock::time_point lastHeard_;
    bool open_ = false;
    /// The server has answered the hello, which must be the first frame.
    bool greeted_ = false;
    bool writing_ = false;
    bool finishing_ = false;
    bool ended_ = false;
};

class WebSocketTransport final : public RoomTransport {
public:
    // `firstUrl_` has to be declared before `serverUrl_`: it copies the argument that the latter
    // then moves from.
    WebSocketTransport(std::string serverUrl, std::filesystem::path caFile)
        : firstUrl_(serverUrl), serverUrl_(std::move(serverUrl)), caFile_(std::move(caFile)) {}

    ~WebSocketTransport() override {
        close();
        // Without the work guard, `run` returns by itself once the farewell is finished. If that
        // takes longer than `kFarewell`, `stop` cuts it short, and the last wait keeps the members
        // alive until the thread has left them.
        work_.reset();
        if (!thread_.valid()) return;
        thread_.wait_for(kFarewell);
        io_.stop();
        thread_.wait();
    }

    void open() override {
        close();
        mailbox_ = std::make_shared<Mailbox>();
        auto url = parseUrl(serverUrl_);
        // Early failures go through the mailbox as well, so the caller learns of them from
        // `receive` like any other.
        if (!url) return mailbox_->fail(RoomFailure::ServerUnreachable);
        if (!isSafeForSecrets(serverUrl_) || (url->secure && !loadAuthorities())) {
            return mailbox_->fail(RoomFailure::InsecureConnection);
        }
        // Avoids a double slash: a base path of `/game/` becomes `/game` before the room path is
        // added.
        if (url->path.ends_with('/')) url->path.pop_back();
        url->path += kRoomPath;
        if (url->secure) {
            link_ = std::make_shared<SocketLink<TlsSocket>>(*url, mailbox_, io_, *tls_);
        } else {
            link_ = std::make_shared<SocketLink<Tcp::socket>>(*url, mailbox_, io_);
        }
        // Started by the first `open` that gets this far, and kept for all later connections.
        if (!thread_.valid()) thread_ = std::async(std::launch::async, [this] { io_.run(); });
        asio::post(io_, [link = link_] { link->start(); });
    }

    void close() override {
        // The old link finishes on its own thread, owned by the posted handler. Moving it out
        // leaves `link_` empty, so a second `close` posts nothing.
        if (link_) asio::post(io_, [link = std::move(link_)] { link->finish(); });
        mailbox_.reset();
    }

    void send(std::string frame) override {
        if (link_)
            asio::post(io_, [link = link_, frame = std::move(frame)]() mutable { link->send(std::move(frame)); });
    }

    std::vector<std::string> receive() override { return mailbox_ ? mailbox_->takeAll() : std::vector<std::string>(); }

    int ping() const override { return mailbox_ ? mailbox_->ping.load() : 0; }

    // Changes only the address; a connection already open is untouched.
    void moveTo(std::string serverUrl) override { serverUrl_ = serverUrl.empty() ? firstUrl_ : std::move(serverUrl); }

private:
    bool loadAuthorities() {
        if (tls_) return true;
        asio::ssl::context tls(asio::ssl::context::tls_client);
        SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
        Error error;
        if (caFile_.empty()) {
            tls.set_default_verify_paths(error);
        } else {
            tls.load_verify_file(caFile_.string(), error);
        }
        // Kept only after a successful load, so a failed one is tried again at the next `open`.
        if (!error) tls_ = std::move(tls);
        return !error;
    }

    std::string firstUrl_;
    std::string serverUrl_;
    std::filesystem::path caFile_;
    std::optional<asio::ssl::context> tls_;
    asio::io_context io_{1};
    // Keeps `run` from returning while no connection has work to do.
    asio::executor_work_guard<asio::io_context::executor_type> work_{io_.get_executor()};
    std::future<void> thread_;
    std::shared_ptr<Mailbox> mailbox_;
    std::shared_ptr<Link> link_;
};

}  // namespace

std::unique_ptr<RoomTransport> makeWebSocketTransport(std::string serverUrl, std::filesystem::path caFile) {
    return std::make_unique<WebSocketTransport>(std::move(serverUrl), std::move(caFile));
}

}  // namespace vx
