#include "server/transport/listener.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/socket.h>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <cstring>
#include <system_error>

#include "contract/room_protocol.h"
#include "server/rooms/room_sockets.h"
#include "server/transport/core.h"
#include "server/transport/gate.h"
#include "server/transport/io_pool.h"
#include "server/web/replies.h"
#include "server/web/web_service.h"

namespace vx {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using namespace std::chrono_literals;

/// For the first byte of a handshake or of the next request.
constexpr auto kIdleTimeout = 60s;
/// For an answer, which can be a video on a slow line.
constexpr auto kTransferTimeout = 10min;
constexpr auto kDrainTimeout = 5s;
constexpr std::chrono::milliseconds kDeadlineCheckInterval = 5s;
constexpr auto kAcceptRetryDelay = 100ms;
constexpr auto kShedDelay = 1ms;
/// For a body sent in chunks, whose size is not known before it has come.
constexpr std::size_t kUnknownBodyBytes = WebService::kMostBodyBytes;

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// Written by hand because Beast's serialiser takes longer than most requests do.
std::string headOf(const HttpResponse& answer, bool keepAlive) {
    const std::string_view reason = http::obsolete_reason(http::int_to_status(answer.status));
    std::string head = fmt::format("HTTP/1.1 {} {}\r\nContent-Length: {}\r\nConnection: {}\r\n", answer.status, reason,
                                   answer.body.size(), keepAlive ? "keep-alive" : "close");
    for (const auto& [name, value] : answer.headers) head.append(name).append(": ").append(value).append("\r\n");
    return std::move(head) + "\r\n";
}

/// One connection. Its pending operation keeps it alive, so it closes when a step starts no other.
template <class Stream>
class HttpSession final : public Gate::Idler, public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    HttpSession(Stream stream, WebService& web, RoomSockets& rooms, Core& core, std::shared_ptr<Gate> gate,
                std::shared_ptr<Gate::Ticket> ticket, Listener::Moment& lastHeard)
        : stream_(std::move(stream)),
          own_(stream_.get_executor()),
          core_(core),
          web_(web),
          rooms_(rooms),
          gate_(std::move(gate)),
          ticket_(std::move(ticket)),
          lastHeard_(lastHeard),
          checkInterval_(
              std::min(kDeadlineCheckInterval,
                       std::chrono::duration_cast<std::chrono::milliseconds>(gate_->limits().bodyPatience) / 2)) {}

    ~HttpSession() { gate_->markBusy(*this); }

    void start() {
        allow(kIdleTimeout);
        // Taken as the server stopped, it waits for nothing more than it has been sent.
        if (!gate_->markIdle(*this) && !requestWaiting()) return;
        watchDeadline();
        if constexpr (std::is_same_v<Stream, RoomSockets::TlsStream>) {
            handshaking_ = true;
            connection().socket().async_wait(tcp::socket::wait_read, then(&HttpSession::handshake));
        } else {
            firstRequest();
        }
    }

    const asio::any_io_executor& executor() const { return own_; }

    void shed() override {
        asio::post(own_, [weak = this->weak_from_this()] {
            if (const auto self = weak.lock()) self->connection().close();
        });
    }

    void stopWaiting(Gate::Work work) override {
        // The work goes before the gate, whether the connection takes it or has ended.
        struct Held {
            std::shared_ptr<Gate> gate;
            Gate::Work work;
        };
        asio::post(own_, [weak = this->weak_from_this(), held = Held{gate_, std::move(work)}]() mutable {
            if (const auto self = weak.lock()) self->endWait(std::move(held.work));
        });
    }

private:
    beast::tcp_stream& connection() { return beast::get_lowest_layer(stream_); }

    void allow(std::chrono::seconds time) { deadline_ = std::chrono::steady_clock::now() + time; }

    void firstRequest() {
        handshaking_ = false;
        ticket_->counts() ? readHead() : refuseConnection();
    }

    // Its first byte has come, and from then on a handshake has no more time than the head of a request.
    void handshake() {
        if constexpr (std::is_same_v<Stream, RoomSockets::TlsStream>) {
            allow(gate_->limits().bodyPatience);
            stream_.async_handshake(asio::ssl::stream_base::server, then(&HttpSession::firstRequest));
        }
    }

    // Much cheaper than the stream's own time-outs, which set and cancel a timer for every read and write.
    void watchDeadline() {
        const auto now = std::chrono::steady_clock::now();
        if (tooSlow_) {
            // The cut came between two reads of a head, whose reading goes on until it is whole: the read under way
            // now is cancelled instead.
            connection().cancel();
        } else if (now > deadline_) {
            if (!readingBody_) return connection().close();
            // Watched on, since the refusal has to be written in time as well.
            cutTooSlow();
        }
        if (readingHead_) checkHeadPace(now);
        if (readingBody_ && now >= nextBodyCheck_) checkBodyRate(now);
        watchTimer_.expires_after(std::max(checkInterval_, std::chrono::milliseconds(10)));
        watchTimer_.async_wait([weak = this->weak_from_this()](beast::error_code) {
            if (const auto self = weak.lock()) self->watchDeadline();
        });
    }

    // A connection may wait for its next request as long as it is idle, but a head that has begun has to be whole
    // within the patience: no client sends one a byte at a time.
    void checkHeadPace(std::chrono::steady_clock::time_point now) {
        if (!headUnderWay()) return;
        if (!headBegan_) headBegan_ = now;
        if (now - *headBegan_ >= gate_->limits().bodyPatience) cutTooSlow();
    }

    // The parser leaves a head in the buffer until all of it has come. Over TLS, a record that has only partly come
    // stays with the TLS layer, and the buffer sees nothing of it.
    bool headUnderWay() {
        if (buffer_.size() > 0) return true;
        if constexpr (std::is_same_v<Stream, RoomSockets::TlsStream>) return SSL_has_pending(stream_.native_handle());
        return false;
    }

    // A body that trickles in would hold its connection, and its share of memory, for as long as it liked.
    void checkBodyRate(std::chrono::steady_clock::time_point now) {
        const ServerLimits& limits = gate_->limits();
        const std::size_t received = parser_->get().body().size();
        const auto seconds = static_cast<std::size_t>(limits.bodyPatience.count());
        if (received - bodyBytesChecked_ < limits.leastBodyRate * seconds) return cutTooSlow();
        bodyBytesChecked_ = received;
        nextBodyCheck_ = now + limits.bodyPatience;
    }

    void cutTooSlow() {
        readingHead_ = false;
        readingBody_ = false;
        tooSlow_ = true;
        connection().cancel();
    }

    // A cut cancels the read under way; but when the read has just completed, with bytes that were waiting, there is
    // nothing to cancel, and the cut is taken at the next step instead.
    auto then(void (HttpSession::*step)()) {
        return [self = this->shared_from_this(), step](beast::error_code error, size_t = 0) {
            error || self->tooSlow_ ? self->fail(error) : (self.get()->*step)();
        };
    }

    void refuseConnection() {
        write(backend::failure("Too many connections come from your address.", {}, backend::Status::Busy), false,
              false);
    }

    // A server that stops takes no new request; but one that came while the answer before it was being written, or
    // before the connection had begun, is under way already.
    void readHead() {
        std::string().swap(answerBody_);  // An idle connection must not hold on to a video.
        if (gate_->markIdle(*this)) {
            work_.reset();
        } else {
            if (!requestWaiting()) return;
            if (!work_) work_.emplace(*gate_);
        }
        parser_.emplace();
        parser_->body_limit(WebService::kMostBodyBytes);
        allow(kIdleTimeout);
        readingHead_ = true;
        headBegan_.reset();
        http::async_read_header(stream_, buffer_, *parser_, then(&HttpSession::inviteBody));
    }

    void inviteBody() {
        readingHead_ = false;
        // Before it leaves the idle ones, so that a server that stops meanwhile sees it under way.
        if (!work_) work_.emplace(*gate_);
        gate_->markBusy(*this);
        if (parser_->is_done()) return dispatch();
        // The parser makes room for the whole body at once.
        Gate::Crowded crowded{};
        reservation_ =
            gate_->reserve(parser_->content_length().value_or(kUnknownBodyBytes), ticket_->address(), crowded);
        if (!reservation_) {
            HttpResponse busy = backend::failure(crowded == Gate::Crowded::Address
                                                     ? "Too many requests from your address are under way. Please "
                                                       "try again."
                                                     : "The server is busy. Please try again.",
                                                 {}, backend::Status::Busy);
            busy.headers.emplace_back("Retry-After", "5");
            return write(std::move(busy), false, false);
        }
        allow(gate_->limits().longestBody);
        readingBody_ = true;
        bodyBytesChecked_ = 0;
        nextBodyCheck_ = std::chrono::steady_clock::now() + gate_->limits().bodyPatience;
        if (!beast::iequals(parser_->get()[http::field::expect], "100-continue")) return readBody();
        asio::async_write(stream_, asio::buffer(kContinue), then(&HttpSession::readBody));
    }

    // A part at a time, each of which passes the check for a cut: bytes that come as fast as they are read would
    // keep a whole body's read going past it.
    void readBody() {
        parser_->eager(true);
        http::async_read_some(stream_, buffer_, *parser_, then(&HttpSession::bodyPart));
    }
    void bodyPart() { parser_->is_done() ? dispatch() : readBody(); }

    void dispatch() {
        readingBody_ = false;
        lastHeard_ = std::chrono::steady_clock::now();
        RoomSockets::Request message = parser_->release();
        if (message.target() == kRoomPath) {
            work_.reset();
            return rooms_.accept(std::move(stream_), message, ticket_);
        }

        const bool headOnly = message.method() == http::verb::head;
        HttpRequest request{headOnly ? "GET" : std::string(message.method_string()),
                            message.target(),
                            {},
                            std::move(message.body()),
                            ticket_->address()};
        for (const auto& header : message) request.headers.emplace_back(header.name_string(), header.value());
        // The answer comes back on this connection's own thread, whichever thread gives it.
        auto reply = [self = this->shared_from_this(), keepAlive = message.keep_alive(),
                      headOnly](HttpResponse answer) {
            asio::post(self->own_, [self, keepAlive, headOnly, answer = std::move(answer)]() mutable {
                self->write(std::move(answer), keepAlive, headOnly);
            });
        };
        if (web_.onlyReads(request)) {
            core_.runShared([&] { web_.handleBesideOthers(std::move(request), std::move(reply)); });
        } else {
            core_.run([&] { web_.handle(std::move(request), std::move(reply)); });
        }
    }

    void write(HttpResponse answer, bool keepAlive, bool headOnly) {
        readingHead_ = false;
        readingBody_ = false;
        reservation_.reset();
        keepAlive = keepAlive && !gate_->stopping();
        lastHeard_ = std::chrono::steady_clock::now();
        answerHead_ = headOf(answer, keepAlive);
        if (!headOnly) answerBody_ = std::move(answer.body);
        allow(kTransferTimeout);
        asio::async_write(stream_, std::array{asio::buffer(answerHead_), asio::buffer(answerBody_)},
                          then(keepAlive ? &HttpSession::readHead : &HttpSession::hangUp));
    }

    void fail(beast::error_code error) {
        if (std::exchange(tooSlow_, false)) {
            return write(backend::failure("The request came too slowly.", {}, backend::Status::TooSlow), false, false);
        }
        if (error == asio::error::operation_aborted && readingHead_ && gate_->stopping()) return readOnAfterStop();
        const bool badRequest = error.category() == make_error_code(http::error::bad_target).category() &&
                                error != http::error::end_of_stream && error != http::error::partial_message;
        if (!badRequest) return;
        const bool tooLarge = error == http::error::body_limit || error == http::error::header_limit;
        write(tooLarge ? backend::failure("The request is too large.", {}, backend::Status::TooLarge)
                       : backend::failure("This is not an HTTP request.", {}, backend::Status::BadRequest),
              false, false);
    }

    // The server stopped while this connection waited for a request: one that had begun to come, into the buffer or
    // the socket, is read on and answered; else the connection closes.
    void endWait(Gate::Work work) {
        if (handshaking_) return connection().close();
        // Its request came meanwhile, which holds work of its own.
        if (!readingHead_) return;
        work_.emplace(std::move(work));
        connection().cancel();
    }

    void readOnAfterStop() {
        if (requestWaiting()) http::async_read_header(stream_, buffer_, *parser_, then(&HttpSession::inviteBody));
    }

    /// Whether some of a request has come, into the buffer or the socket.
    bool requestWaiting() {
        beast::error_code error;
        return headUnderWay() || connection().socket().available(error) > 0;
    }

    void hangUp() {
        work_.reset();
        beast::error_code ignored;
        connection().socket().shutdown(tcp::socket::shutdown_send, ignored);
        allow(kDrainTimeout);
        drain();
    }

    // Closing with input unread would reset the connection, and could take the answer with it.
    void drain() {
        buffer_.clear();
        connection().async_read_some(buffer_.prepare(16 << 10), then(&HttpSession::drain));
    }

    Stream stream_;
    /// The connection's own thread.
    asio::any_io_executor own_;
    Core& core_;
    WebService& web_;
    RoomSockets& rooms_;
    std::shared_ptr<Gate> gate_;
    std::shared_ptr<Gate::Ticket> ticket_;
    Listener::Moment& lastHeard_;
    std::chrono::milliseconds checkInterval_;
    asio::steady_timer watchTimer_{stream_.get_executor()};
    std::chrono::steady_clock::time_point deadline_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<Gate::Reservation> reservation_;
    /// From the head of a request until its answer has been written. After `gate_`, so that it goes first.
    std::optional<Gate::Work> work_;
    bool handshaking_ = false;
    bool readingHead_ = false;
    /// When the check first saw bytes of the head that is being read.
    std::optional<std::chrono::steady_clock::time_point> headBegan_;
    bool readingBody_ = false;
    bool tooSlow_ = false;
    std::size_t bodyBytesChecked_ = 0;
    std::chrono::steady_clock::time_point nextBodyCheck_;
    std::string answerHead_;
    std::string answerBody_;
};

std::optional<asio::ssl::context> loadTls(const ServerOptions& options) {
    if (options.certificateFile.empty() && options.keyFile.empty()) {
        if (isLoopback(options.listen.host)) return std::nullopt;
        throw std::runtime_error("Clear text is for loopback only: give a certificate and its key.");
    }
    asio::ssl::context tls(asio::ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    beast::error_code error;
    tls.use_certificate_chain_file(options.certificateFile, error);
    if (!error) tls.use_private_key_file(options.keyFile, asio::ssl::context::pem, error);
    if (error) throw std::runtime_error("Cannot use the certificate and its key: " + error.message());
    return tls;
}

tcp::acceptor takePort(asio::io_context& io, const HostPort& address) {
    try {
        const std::string host = address.host == "localhost" ? kDefaultHost : address.host;
        return tcp::acceptor(io, *tcp::resolver(io).resolve(host, std::to_string(address.port)).begin());
    } catch (const beast::system_error& error) {
        throw std::runtime_error(
            fmt::format("Cannot listen on {}:{}: {}", address.host, address.port, error.code().message()));
    }
}

/// The socket that another process made and listens on, as the parent of this one.
tcp::acceptor inheritedPort(asio::io_context& io, int socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::system_error(errno, std::generic_category(), "The server's port is not a socket");
    }
    return tcp::acceptor(io, address.ss_family == AF_INET6 ? tcp::v6() : tcp::v4(), socket);
}

/// Kept for a moment from a new connection, which the others take meanwhile.
constexpr auto kLeaveToOthers = 20ms;

}  // namespace

int listenOn(const HostPort& address) {
    asio::io_context io;
    return takePort(io, address).release();
}

Listener::Door::Door(tcp::acceptor acceptor)
    : acceptor(std::move(acceptor)), retryTimer(this->acceptor.get_executor()) {
    // No program started from this process may keep the port.
    fcntl(this->acceptor.native_handle(), F_SETFD, FD_CLOEXEC);
    // Another process of the server may take a connection between the wait and the accept.
    this->acceptor.non_blocking(true);
}

Listener::Listener(asio::io_context& io, const ServerOptions& options)
    : host_(options.listen.host),
      log_(options.log),
      tls_(loadTls(options)),
      gate_(std::make_shared<Gate>(options.limits, options.place ? options.place->tally : nullptr,
                                   options.place ? options.place->crowded : nullptr)) {
    if (!options.place) {
        doors_.push_back(std::make_unique<Door>(takePort(io, options.listen)));
        return;
    }
    doors_.push_back(std::make_unique<Door>(inheritedPort(io, options.place->listeningSocket)));
    doors_.back()->shared = true;
    // Process i has the port i + 1 above the shared one, so that a firewall can let them through; any free port when
    // the shared one was any, or when that one is taken.
    const int own = options.listen.port == 0 ? 0 : options.listen.port + 1 + options.place->index;
    try {
        if (own > 0xFFFF) throw std::runtime_error("No port is left above the server's for its processes.");
        doors_.push_back(std::make_unique<Door>(takePort(io, {options.listen.host, static_cast<std::uint16_t>(own)})));
    } catch (const std::runtime_error& error) {
        if (own == 0) throw;
        doors_.push_back(std::make_unique<Door>(takePort(io, {options.listen.host, 0})));
        log_.warn(fmt::format("{}; process {} of the server takes port {} instead", error.what(), options.place->index,
                              doors_.back()->acceptor.local_endpoint().port()));
    }
}

std::string Listener::url() const {
    return baseUrl({host_, doors_.front()->acceptor.local_endpoint().port()}, tls_.has_value());
}

std::uint16_t Listener::ownPort() const { return doors_.back()->acceptor.local_endpoint().port(); }

void Listener::serve(WebService& web, RoomSockets& rooms, Core& core, IoPool& pool) {
    const Services services{web, rooms, core, pool};
    for (auto& door : doors_) accept(*door, services);
}

void Listener::stop() {
    stopped_ = true;
    for (auto& door : doors_) {
        beast::error_code ignored;
        door->acceptor.close(ignored);
        door->retryTimer.cancel();
    }
    gate_->stop();
}

template <class Stream>
void Listener::start(Stream stream, const Services& services, std::shared_ptr<Gate::Ticket> ticket) {
    // It starts on its own thread, which is not the thread that accepted it.
    auto session = std::make_shared<HttpSession<Stream>>(std::move(stream), services.web, services.rooms, services.core,
                                                         gate_, std::move(ticket), lastHeard_);
    auto own = session->executor();
    asio::post(own, [session = std::move(session)] { session->start(); });
}

// The door waits until a connection is there, and only then decides whether to take it: a process short of descriptors
// leaves the shared port's newcomers to another that has room, and looks again a moment later.
void Listener::accept(Door& door, const Services& services) {
    if (stopped_) return;
    door.acceptor.async_wait(tcp::acceptor::wait_read, [this, &door, services](beast::error_code error) {
        if (error == asio::error::operation_aborted || stopped_) return;
        if (door.shared && gate_->leavesNewcomersToOthers()) return later(door, services, kLeaveToOthers);
        // The address comes with the connection itself: asked of the socket later, it is gone once the client has
        // reset.
        sockaddr_storage from{};
        socklen_t length = sizeof from;
        const int accepted =
            ::accept4(door.acceptor.native_handle(), reinterpret_cast<sockaddr*>(&from), &length, SOCK_CLOEXEC);
        if (accepted < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED)) {
            return accept(door, services);
        }
        if (accepted < 0) {
            error.assign(errno, boost::system::system_category());
            // Most likely no file descriptor is left. An idle connection gives up its own, or else trying again at
            // once would spin.
            if (!std::exchange(door.refusing, true)) log_.warn("Cannot accept a connection: " + error.message());
            // The shed connection closes on its own thread, which is given a moment to do so.
            return later(door, services, gate_->shedOldestIdle() ? kShedDelay : kAcceptRetryDelay);
        }
        door.refusing = false;
        lastHeard_ = std::chrono::steady_clock::now();
        door.peer.resize(length);
        std::memcpy(door.peer.data(), &from, length);
        tcp::socket socket(services.pool.next(), from.ss_family == AF_INET6 ? tcp::v6() : tcp::v4(), accepted);
        auto ticket = gate_->admit(door.peer.address().to_string());
        accept(door, services);
        socket.set_option(tcp::no_delay(true), error);
        if (tls_) return start(RoomSockets::TlsStream(std::move(socket), *tls_), services, std::move(ticket));
        start(RoomSockets::PlainStream(std::move(socket)), services, std::move(ticket));
    });
}

void Listener::later(Door& door, const Services& services, std::chrono::milliseconds delay) {
    door.retryTimer.expires_after(delay);
    door.retryTimer.async_wait([this, &door, services](beast::error_code error) {
        if (!error) accept(door, services);
    });
}

}  // namespace vx
