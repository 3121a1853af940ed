/*
 * Opens a blocking TCP connection, upgrades it to a WebSocket and then writes and parses the
 * frames by hand. What the server sends gathers in unread_: fill() appends the bytes of one read,
 * and next() cuts one whole frame off the front and decodes it. A reader therefore calls next()
 * until it gives nothing, and only then fill(), as enter() does. The HTTP answer must be gone from
 * unread_ before next() looks at it, which upgrade() sees to. When a room is elsewhere, enter()
 * swaps the connection beneath the same object.
 */
#include "tests/support/raw_room_socket.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "contract/address.h"

namespace vx {
namespace {

// The high bit marks a frame as the last of its message; the low four bits are the opcode, 2 for
// binary and 8 for close.
constexpr char kBinaryFrame = '\x82';
constexpr char kCloseFrame = '\x88';
constexpr int kMasked = 0x80;
// A frame's length byte is the length itself, or one of these to say that two or eight bytes of it follow.
constexpr std::size_t kShortLength = 126;
constexpr std::size_t kLongLength = 127;

// Expects the byte without the mask bit: 125 gives 0, 126 gives 2 and 127 gives 8.
std::size_t extraBytesOf(std::size_t lengthByte) {
    if (lengthByte < kShortLength) return 0;
    return lengthByte == kShortLength ? 2 : 8;
}

// Reads errno, so it must directly follow the system call that it judges.
void check(bool succeeded, const char* action) {
    if (!succeeded) throw std::system_error(errno, std::generic_category(), action);
}

}  // namespace

int connectOverLoopback(std::uint16_t port, std::uint32_t from) {
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    check(descriptor >= 0, "opening a socket");
    const int on = 1;
    // A read that waits longer than 20 seconds fails, and fill() then throws instead of returning
    // false.
    const timeval patience{.tv_sec = 20};
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(from)}};
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    // Port 0 in the source lets the system choose a free one. The chain stops at the first call
    // that fails, so errno belongs to that call.
    const bool connected =
        (from == kLoopback || bind(descriptor, reinterpret_cast<const sockaddr*>(&source), sizeof source) == 0) &&
        connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (!connected) {
        // Kept before close(), which may overwrite errno.
        const int error = errno;
        close(descriptor);
        throw std::system_error(error, std::generic_category(), "connecting");
    }
    return descriptor;
}

RawRoomSocket::RawRoomSocket(std::uint16_t port, std::uint32_t from)
    : descriptor_(connectOverLoopback(port, from)), from_(from) {
    upgrade();
}

RawRoomSocket::~RawRoomSocket() { close(descriptor_); }

void RawRoomSocket::upgrade() {
    sendBytes(
        fmt::format("GET {} HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nSec-WebSocket-Version: 13\r\n\r\n",
                    kRoomPath));
    while (!unread_.ends_with("\r\n\r\n") && fill()) continue;
    // Also catches a server that hung up without answering, since unread_ is then empty.
    if (!unread_.starts_with("HTTP/1.1 101")) throw std::runtime_error("no WebSocket: " + unread_);
    unread_.clear();
}

// A room held by another server, or another process of the same one, is entered there, as a game follows it.
void RawRoomSocket::enter(const std::string& version, const std::string& token, const std::string& room) {
    // Three servers at most are asked: the first one and the targets of two redirects.
    for (int redirects = 0; redirects <= 2; ++redirects) {
        send(room_request::Hello{kRoomProtocol, version, token});
        send(room_request::CreateRoom{.name = room, .joinIfExists = true});
        std::optional<std::uint16_t> elsewhere;
        // Ends without a new port when the server hangs up before it answers; the break below then
        // leads to the exception.
        while (!elsewhere && fill()) {
            while (const auto event = next()) {
                if (std::holds_alternative<room_event::RoomJoined>(*event)) return;
                if (const auto* sent = std::get_if<room_event::RoomElsewhere>(&*event)) {
                    const auto url = parseUrl(sent->address);
                    if (!url) throw std::runtime_error("sent to no address: " + sent->address);
                    elsewhere = url->port;
                    break;
                }
            }
        }
        if (!elsewhere) break;
        close(descriptor_);
        descriptor_ = connectOverLoopback(*elsewhere, from_);
        // Both belong to the old connection. Left over, they would spoil the new handshake: fill()
        // reads nothing while closed_ is set.
        unread_.clear();
        closed_ = false;
        upgrade();
    }
    throw std::runtime_error("not let into room " + room);
}

void RawRoomSocket::sendFrame(std::string_view payload) {
    const std::size_t size = payload.size();
    // A payload of 125 bytes gives 125, one of 300 gives 126, and one of 65536 gives 127.
    const std::size_t lengthByte = size > 0xFFFF ? kLongLength : std::min(size, kShortLength);
    std::string frame{kBinaryFrame, static_cast<char>(kMasked | lengthByte)};
    // The highest byte goes first: 300 is sent as 0x01, 0x2C.
    for (std::size_t left = extraBytesOf(lengthByte); left > 0; --left)
        frame += static_cast<char>(size >> 8 * (left - 1));
    // A client must mask its frames, but a mask of zeros leaves them as they are.
    frame.append(4, '\0');
    sendBytes(frame.append(payload));
}

// Without MSG_NOSIGNAL, writing to a connection that the server has closed would end the process
// with SIGPIPE.
void RawRoomSocket::sendBytes(std::string_view bytes) { ::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

bool RawRoomSocket::fill() {
    if (closed_) return false;
    char bytes[16384];
    const ssize_t count = recv(descriptor_, bytes, sizeof bytes, 0);
    // A reset counts as a hang-up and gives false; other errors throw.
    check(count >= 0 || errno == ECONNRESET, "reading");
    if (count > 0) unread_.append(bytes, count);
    return count > 0;
}

// An incomplete frame stays in unread_ untouched, so the call can be repeated after the next
// fill().
std::optional<RoomEvent> RawRoomSocket::next() {
    if (unread_.size() < 2) return std::nullopt;
    std::size_t size = static_cast<std::uint8_t>(unread_[1]);
    const std::size_t start = 2 + extraBytesOf(size);
    if (unread_.size() < start) return std::nullopt;
    // The length byte was only a marker here, so the size is built afresh from the bytes after it:
    // 0x01, 0x2C gives 1 * 256 + 44 = 300.
    if (start > 2) size = 0;
    for (std::size_t at = 2; at < start; ++at) size = size << 8 | static_cast<std::uint8_t>(unread_[at]);
    // A close frame is never removed, so later calls also give nothing, and fill() stops reading.
    closed_ = unread_[0] == kCloseFrame;
    if (closed_ || unread_.size() < start + size) return std::nullopt;
    // The view points into unread_, so the event must be decoded before the erase.
    RoomEvent event = decodeEvent(std::string_view(unread_).substr(start, size)).value();
    unread_.erase(0, start + size);
    return event;
}

}  // namespace vx
