// The way from a room client to the room service: one connection at a time, carrying frames reliably and in order.
// It keeps that connection alive by itself, and reports a failure or a loss as a last frame, a `Closed` event.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class RoomTransport {
public:
    virtual ~RoomTransport() = default;

    /// Starts a new connection. Frames may be sent at once.
    virtual void open() = 0;
    /// What was sent still leaves; nothing more is received.
    virtual void close() = 0;
    virtual void send(std::string frame) = 0;
    /// The frames that have arrived since the last call.
    virtual std::vector<std::string> receive() = 0;
    /// The last round trip in milliseconds; 0 without a connection.
    virtual int ping() const = 0;
    /// The next `open` connects to the server at that base address; to the first one again when it is empty.
    virtual void moveTo(std::string serverUrl) = 0;
};

/// A WebSocket to the rooms of the server at the base address `serverUrl`, on a thread of its own, so that it stays
/// alive while a scene loads. The server's certificate is checked against `caFile`, or without one against the system's
/// authorities. Clear text is refused off loopback.
std::unique_ptr<RoomTransport> makeWebSocketTransport(std::string serverUrl, std::filesystem::path caFile = {});

}  // namespace vx
