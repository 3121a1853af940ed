// What a client and the room service say to each other: requests one way, events the other, one to a WebSocket frame.
// docs/room-protocol.md describes the bytes. Any change to them needs a new `kRoomProtocol`.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "contract/room_state.h"

namespace vx {

inline constexpr int kRoomProtocol = 2;
/// The first protocol, which a server still speaks: its clients are never sent to another server, and are shown the
/// rooms of their own server only.
inline constexpr int kFirstRoomProtocol = 1;

/// Messages from the master to one member that the service obeys as well as passes on: the member leaves the room, or
/// one at the door is let in, and told so once it has heard all that it did not know.
inline constexpr char kKickMessage[] = "KickPlayer";
inline constexpr char kAdmitMessage[] = "AdmitPlayer";
/// Where the room service answers, on the web service's port.
inline constexpr std::string_view kRoomPath = "/rooms";

namespace room_limits {

inline constexpr std::size_t kRequestBytes = 256 << 10;
inline constexpr std::size_t kEventBytes = 4 << 20;
/// Every text but a value: names, keys, the token, a filter.
inline constexpr std::size_t kNameBytes = 256;
inline constexpr std::size_t kArguments = 16;
inline constexpr std::size_t kKeys = 64;
/// One table of properties, as it is written on the wire.
inline constexpr std::size_t kPropertiesBytes = 8 << 10;
inline constexpr std::size_t kPropertyBytes = 2 << 10;
/// Members of a room, whatever its own maximum.
inline constexpr int kMembers = 256;

inline constexpr std::chrono::seconds kPingInterval{2};
/// Either side gives the other up after this long without a frame.
inline constexpr std::chrono::seconds kSilence{10};

}  // namespace room_limits

/// Why a connection failed or ended, or why a room could not be entered.
enum class RoomFailure : std::uint8_t {
    ServerUnreachable,
    InsecureConnection,
    ConnectionLost,
    Timeout,
    UnsupportedProtocol,
    InvalidToken,
    InvalidRequest,
    TooManyRequests,
    TooSlow,
    NameInUse,
    RoomNotFound,
    RoomClosed,
    RoomFull,
    NoMatch,
};

std::string_view causeName(RoomFailure failure);

enum class RoomTarget : std::uint8_t { Others, All, Master, Player };
enum class RoomEntry : std::uint8_t { Create, Join, JoinRandom };

namespace room_request {

struct Hello {
    int protocol = kRoomProtocol;
    std::string version;
    std::string token;
};
struct Ping {};
struct JoinLobby {
    std::string name;
};
struct CreateRoom {
    std::string name;
    RoomOptions options;
    bool joinIfExists = false;
    RoomPlayer player;
};
struct JoinRoom {
    std::string name;
    RoomPlayer player;
};
struct JoinRandomRoom {
    std::string filter;
    /// 0 for any.
    int maxPlayers = 0;
    RoomPlayer player;
};
struct LeaveRoom {};
struct ChangePlayer {
    std::string nickName;
    RoomProperties changes;
};
struct ChangeRoom {
    RoomProperties changes;
};
struct ChangeAccess {
    bool visible = true;
    bool open = true;
};
struct Send {
    RoomTarget target = RoomTarget::Others;
    /// Read only with `RoomTarget::Player`.
    int actor = kNoActor;
    std::string name;
    std::vector<RoomValue> arguments;
};

/// The position of a type is its tag on the wire.
using Any = std::variant<Hello, Ping, JoinLobby, CreateRoom, JoinRoom, JoinRandomRoom, LeaveRoom, ChangePlayer,
                         ChangeRoom, ChangeAccess, Send>;

}  // namespace room_request

namespace room_event {

/// The last event of a connection.
struct Closed {
    RoomFailure cause{};
};
struct Pong {};
struct Welcome {};
struct LobbyJoined {
    std::string name;
    std::vector<RoomListing> rooms;
};
/// A room is new in the list, or has changed.
struct RoomListed {
    RoomListing room;
};
struct RoomUnlisted {
    std::uint32_t serial = 0;
};
struct EntryFailed {
    RoomEntry entry{};
    RoomFailure cause{};
};
struct RoomJoined {
    int actor = kNoActor;
    RoomState room;
};
struct RoomLeft {};
struct PlayerEntered {
    RoomPlayer player;
};
struct PlayerLeft {
    int actor = kNoActor;
    int masterActor = kNoActor;
};
struct PlayerChanged {
    int actor = kNoActor;
    std::string nickName;
    RoomProperties changes;
};
struct RoomChanged {
    int writer = kNoActor;
    RoomProperties changes;
};
struct AccessChanged {
    int writer = kNoActor;
    bool visible = true;
    bool open = true;
};
struct Message {
    int sender = kNoActor;
    std::string name;
    std::vector<RoomValue> arguments;
};
/// The answer to a way into a room that another server holds: the client connects to that server's base address,
/// and asks again there by the room's name.
struct RoomElsewhere {
    RoomEntry entry{};
    std::string address;
    std::string name;
};

/// The position of a type is its tag on the wire.
using Any =
    std::variant<Closed, Pong, Welcome, LobbyJoined, RoomListed, RoomUnlisted, EntryFailed, RoomJoined, RoomLeft,
                 PlayerEntered, PlayerLeft, PlayerChanged, RoomChanged, AccessChanged, Message, RoomElsewhere>;

}  // namespace room_event

using RoomRequest = room_request::Any;
using RoomEvent = room_event::Any;

std::string encodeRequest(const RoomRequest& request);
std::string encodeEvent(const RoomEvent& event);
/// None for a frame that is malformed or breaks a limit.
std::optional<RoomRequest> decodeRequest(std::string_view frame);
std::optional<RoomEvent> decodeEvent(std::string_view frame);

/// Whether `properties` would still keep the limits with `changes` merged in.
bool staysWithinLimits(RoomProperties properties, const RoomProperties& changes);
std::size_t wireSize(const RoomListing& listing);

}  // namespace vx
