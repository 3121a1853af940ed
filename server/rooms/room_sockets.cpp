#include "server/rooms/room_sockets.h"

#include <atomic>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <list>
#include <mutex>
#include <queue>

#include "server/rooms/room_service.h"
#include "server/transport/core.h"

namespace vx {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Error = beast::error_code;

/// How long the opening may take, and the last frames to a client that is being closed.
constexpr std::chrono::seconds kPatience{5};
/// A read buffer that a whole track has stretched is given back; there are many thousands of them.
constexpr std::size_t kIdleBufferBytes = 4096;

/// A stream that is closed without waiting for the client to do the same. Beast reports a broken or oversized frame
/// only after that wait, so the offender could otherwise keep its place in the room.
template <class Stream>
struct Impatient : Stream {
    explicit Impatient(Stream stream) : Stream(std::move(stream)) {}

    template <class Handler>
    friend void async_teardown(beast::role_type, Impatient& stream, Handler&& handler) {
        beast::get_lowest_layer(stream).close();
        asio::post(stream.get_executor(), beast::bind_front_handler(std::forward<Handler>(handler), Error()));
    }
};

// The service knows the session from its opening until it closes the session or hears that it was lost. All that
// while a read is under way, or a job on the session's thread holds the session, which keeps it alive.
template <class Stream>
class RoomSession final : public RoomPeer, public std::enable_shared_from_this<RoomSession<Stream>> {
public:
    RoomSession(RoomService& service, Core& core, Stream stream, std::shared_ptr<void> keep)
        : service_(service),
          core_(core),
          keep_(std::move(keep)),
          stream_(std::move(stream)),
          own_(stream_.get_executor()),
          deadline_(own_) {}

    void start(const RoomSockets::Request& request) {
        Error ignored;
        beast::get_lowest_layer(stream_).socket().set_option(asio::ip::tcp::no_delay(true), ignored);
        beast::get_lowest_layer(stream_).expires_never();
        stream_.binary(true);
        stream_.auto_fragment(false);
        stream_.read_message_max(room_limits::kRequestBytes);
        abortAfterPatience();
        stream_.async_accept(request, [self = this->shared_from_this()](Error error) { self->accepted(error); });
    }

    // These three come from the service, on whatever thread holds its lock. A frame joins the outbox at once, in the
    // order of the calls: a job posted from a connection's own thread can run after one posted later from another, so
    // the frames cannot travel in the jobs.
    void send(RoomFrame frame) override {
        backlog_ += frame->size();
        {
            const std::lock_guard lock(outboxLock_);
            outbox_.push(std::move(frame));
        }
        asio::post(own_, [self = this->shared_from_this()] { self->writeNext(); });
    }

    std::size_t backlog() const override { return backlog_; }

    // Whatever was sent before is written first.
    void close() override {
        asio::post(own_, [self = this->shared_from_this()] {
            self->closing_ = true;
            self->abortAfterPatience();
            self->writeNext();
        });
    }

private:
    void accepted(Error error) {
        deadline_.cancel();
        if (error) return;
        core_.run([this] { id_ = service_.open(*this); });
        read();
    }

    void read() {
        stream_.async_read(buffer_,
                           [self = this->shared_from_this()](Error error, std::size_t) { self->received(error); });
    }

    void received(Error error) {
        if (error) {
            abort();
            return core_.run([this] { service_.lost(id_); });
        }
        // Most frames are relayed beside those of other connections; the rest wait for the service alone.
        const std::string_view frame{static_cast<const char*>(buffer_.data().data()), buffer_.size()};
        if (!core_.runShared([&] { return service_.relay(id_, frame); })) {
            core_.run([&] { service_.receive(id_, frame); });
        }
        buffer_.clear();
        if (buffer_.capacity() > kIdleBufferBytes) buffer_.shrink_to_fit();
        read();
    }

    void writeNext() {
        if (writing_ || !stream_.is_open()) return;
        {
            const std::lock_guard lock(outboxLock_);
            if (!outbox_.empty()) writingFrame_ = outbox_.front();
        }
        writing_ = writingFrame_ || closing_;
        const auto self = this->shared_from_this();
        if (writingFrame_) {
            stream_.async_write(asio::buffer(*writingFrame_),
                                [self](Error error, std::size_t) { self->written(error); });
        } else if (closing_) {
            stream_.async_close(beast::websocket::close_code::normal, [self](Error) { self->abort(); });
        }
    }

    // A failed write fails the read too, and that reports the loss.
    void written(Error error) {
        if (error) return;
        backlog_ -= std::exchange(writingFrame_, nullptr)->size();
        {
            const std::lock_guard lock(outboxLock_);
            outbox_.pop();
        }
        writing_ = false;
        writeNext();
    }

    void abortAfterPatience() {
        deadline_.expires_after(kPatience);
        deadline_.async_wait([weak = this->weak_from_this()](Error error) {
            if (const auto self = weak.lock(); self && !error) self->abort();
        });
    }

    void abort() { beast::get_lowest_layer(stream_).close(); }

    RoomService& service_;
    Core& core_;
    std::shared_ptr<void> keep_;
    /// Read and written under the service's lock only.
    ConnectionId id_ = 0;
    beast::websocket::stream<Impatient<Stream>, false> stream_;
    asio::any_io_executor own_;
    asio::steady_timer deadline_;
    beast::flat_buffer buffer_;
    /// A list takes no memory while it is empty. Its front is the frame being written.
    std::queue<RoomFrame, std::list<RoomFrame>> outbox_;
    std::mutex outboxLock_;
    /// On the session's thread only.
    RoomFrame writingFrame_;
    /// Grows under the service's lock, which reads it, and shrinks on the session's thread.
    std::atomic<std::size_t> backlog_ = 0;
    bool writing_ = false;
    bool closing_ = false;
};

}  // namespace

RoomSockets::RoomSockets(Core& core, RoomService& service, std::chrono::milliseconds listingInterval)
    : core_(core),
      service_(service),
      timer_(core_.ownThread()),
      interval_(std::max(listingInterval, std::chrono::milliseconds(1))) {
    tick();
}

void RoomSockets::accept(PlainStream stream, const Request& request, std::shared_ptr<void> keep) {
    std::make_shared<RoomSession<PlainStream>>(service_, core_, std::move(stream), std::move(keep))->start(request);
}

void RoomSockets::accept(TlsStream stream, const Request& request, std::shared_ptr<void> keep) {
    std::make_shared<RoomSession<TlsStream>>(service_, core_, std::move(stream), std::move(keep))->start(request);
}

void RoomSockets::tick() {
    timer_.expires_after(interval_);
    timer_.async_wait([this](Error error) {
        if (error) return;
        core_.run([this] {
            service_.sendListings();
            if (const auto now = std::chrono::steady_clock::now(); now >= nextSilenceCheck_) {
                nextSilenceCheck_ = now + std::chrono::seconds(1);
                service_.dropSilentPeers();
            }
        });
        tick();
    });
}

}  // namespace vx
