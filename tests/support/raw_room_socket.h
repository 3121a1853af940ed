// A bare WebSocket to the rooms of a server on 127.0.0.1, in clear text. It has no thread and no manners, so it serves
// for hostile clients and for many thousands at once. Failures throw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contract/room_protocol.h"

namespace vx {

/// 127.0.0.1 in host order.
inline constexpr std::uint32_t kLoopback = 0x7F000001;

/// A blocking TCP connection to the port on 127.0.0.1 from the loopback address `from` (in host order), so that a
/// crowd can come from many addresses. Throws when it cannot connect.
int connectOverLoopback(std::uint16_t port, std::uint32_t from);

class RawRoomSocket {
public:
    /// `from` is the loopback address (in host order) that the connection comes from.
    explicit RawRoomSocket(std::uint16_t port, std::uint32_t from = kLoopback);
    ~RawRoomSocket();
    RawRoomSocket(const RawRoomSocket&) = delete;
    RawRoomSocket& operator=(const RawRoomSocket&) = delete;

    int descriptor() const { return descriptor_; }

    /// Returns once the server has let it into the room, which is made if need be; a redirect to where the room is,
    /// on 127.0.0.1, is followed.
    void enter(const std::string& version, const std::string& token, const std::string& room);
    void send(const RoomRequest& request) { sendFrame(encodeRequest(request)); }
    // These two say nothing when the server has hung up.
    void sendFrame(std::string_view payload);
    void sendBytes(std::string_view bytes);

    /// Waits for more bytes; false when the server has closed the connection.
    bool fill();
    /// The next event among the bytes read so far.
    std::optional<RoomEvent> next();

private:
    void upgrade();

    int descriptor_;
    std::uint32_t from_;
    std::string unread_;
    bool closed_ = false;
};

}  // namespace vx
