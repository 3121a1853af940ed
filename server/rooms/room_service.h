// Lobbies, rooms and the relay of their messages, without a socket: frames come in through `receive` and go out
// through each connection's `RoomPeer`. Calls come one at a time, under the room service's own lock, which gives a
// room its single order of events; only `relay` runs beside other calls of its own. What the web service sees of the
// rooms, it is shown at the end of each call that changed it, through `publishWith`.
// A client that breaks the format or a limit loses its connection; a change that it may not make is ignored.
#pragma once

#include <array>
#include <boost/intrusive/list.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contract/room_protocol.h"
#include "server/rooms/allowance.h"
#include "server/rooms/race_record.h"
#include "server/rooms/room.h"
#include "server/rooms/room_registry.h"
#include "server/rooms/room_roster.h"
#include "server/web/room_directory.h"

namespace vx {

/// An encoded event, shared by all who receive it.
using RoomFrame = std::shared_ptr<const std::string>;

/// The way to one client. Its functions never call back into the service.
class RoomPeer {
public:
    virtual ~RoomPeer() = default;

    virtual void send(RoomFrame frame) = 0;
    /// The bytes that were sent and have not left yet.
    virtual std::size_t backlog() const = 0;
    /// The service is done with this peer, and will not touch it again.
    virtual void close() = 0;
};

class RoomService : public RoomDirectory {
public:
    using Time = std::chrono::steady_clock::time_point;
    using Clock = std::function<Time()>;
    using UserOfToken = std::function<std::optional<UserId>(std::string_view token)>;
    /// False where a room's name belongs to others than the user: asked about one who would make the room, and, with
    /// the room's serial, about a member of it.
    using MayHoldName = std::function<bool(UserId user, std::string_view name, std::optional<std::int64_t> roomSerial)>;
    /// False for a member who has no seat in the race of that room, such as one who did not pay for it.
    using MayRace = std::function<bool(UserId user, std::int64_t roomSerial)>;

    static constexpr Allowance::Rate kFrameRate{.perSecond = 200, .burst = 1000};
    static constexpr Allowance::Rate kByteRate{.perSecond = 128 << 10, .burst = 1 << 20};
    static constexpr std::size_t kMostBacklog = room_limits::kEventBytes;

    explicit RoomService(UserOfToken userOfToken, Clock clock = std::chrono::steady_clock::now);

    /// `peer` must live until it is closed, or reported with `lost`.
    ConnectionId open(RoomPeer& peer);
    // These two ignore a connection that has ended.
    void receive(ConnectionId id, std::string_view frame);
    /// Handles the frame as `receive` would, where that changes nothing but the sender's own allowance and silence: a
    /// ping, or a message to the whole room that tells nothing of a race, to receivers that all keep up. False, having
    /// changed nothing, for any other frame, which is then `receive`'s. Calls of this may run at once with each other,
    /// each for a connection of its own, but with no other call.
    bool relay(ConnectionId id, std::string_view frame);
    void lost(ConnectionId id);
    /// To be called about once a second.
    void dropSilentPeers();
    /// Tells each lobby's clients of the rooms that changed since the last call: one listing for each, however often
    /// it changed. How often it is called bounds how many events a change of a listed room costs a watcher.
    void sendListings();
    bool hasConnections() const { return !connections_.empty(); }

    /// As last published: a call that is under way shows nothing of its changes yet.
    std::vector<LiveRoom> roomsOf(UserId user) const override { return roster_.roomsOf(user); }
    /// The latest race of a room that is there.
    std::optional<RaceResult> raceIn(std::int64_t roomSerial) const { return races_.resultIn(roomSerial); }
    bool watchesFromDoor(UserId user, std::int64_t roomSerial) const override {
        return roster_.watchesFromDoor(user, roomSerial);
    }
    /// Lets the user's spectators at the door of that room in, as spectators for good: the web service has taken
    /// their ticket.
    void letInSpectator(std::int64_t roomSerial, UserId user);
    /// Told, after each request that changed any, of the races that changed and of who left a room or was sent
    /// away: as one, so that what they decide is kept together.
    void onChanges(std::function<void(const RoomChanges& changes)> observer) { changed_ = std::move(observer); }
    /// Runs the publishing at the end of a call that changed what the web service sees: the rooms that `roomsOf` and
    /// `watchesFromDoor` tell of, and then the report to `onChanges`. The server runs it under the web service's lock,
    /// so that a request sees the rooms and the store as one. Without this, it runs at once.
    using Publisher = std::function<void(const std::function<void()>& publish)>;
    void publishWith(Publisher publisher) { publisher_ = std::move(publisher); }
    /// Numbers rooms and races on from those that an earlier run of the server gave, which the store may still hold.
    void continueAfter(std::uint32_t lastRoom, std::uint64_t lastRace);
    /// The least time in which a lap of a room's race can be driven, on the service's clock.
    void setLeastLap(std::chrono::steady_clock::duration leastLap) { races_.setLeastLap(leastLap); }
    void setGameSpeed(int speed) { races_.setGameSpeed(speed); }
    /// A room made by one without a right to its name is nobody's way in by that name, and is not listed. A room in
    /// which nobody has a right to its name gives it up to the first who has and asks to make the room. Without this,
    /// every name is everyone's. Nor does one without a right to a room's name race in that room, or master it while
    /// anyone with the right is inside.
    void keepNames(MayHoldName rightsToNames);
    /// Nor does one whom this refuses race in the room's race, whatever the master lists.
    void keepRacers(MayRace mayRace) { mayRace_ = std::move(mayRace); }

    // Rooms across servers: room_service_abroad.cpp

    /// Records each room in `registry`, which gives its serial and its races' numbers, and keeps names unique across
    /// the servers that share it. `registry` must outlive the service.
    void keepRecordIn(RoomRegistry& registry);
    /// The rooms that the other servers hold now: their lobbies list them, and a client that asks for one of them by
    /// name, or whom a random join leads there, is sent to its server.
    void showRoomsAbroad(std::vector<RoomAbroad> rooms);
    /// The rooms of this server whose listing changed since the last call, each with its listing now: none for one
    /// that is not listed or is gone.
    std::vector<std::pair<std::uint32_t, std::optional<RoomListing>>> takeListingsToRecord();
    /// Ends every connection: the rooms of this server were taken for those of a dead one, and settled.
    void closeAll();

private:
    /// A version text and a name: clients of different versions never meet.
    using Key = std::pair<std::string, std::string>;

    /// Links a connection into the order of silence, which it leaves by itself when it is erased.
    using SilenceHook = boost::intrusive::list_base_hook<boost::intrusive::link_mode<boost::intrusive::auto_unlink>>;

    struct Connection : SilenceHook {
        ConnectionId id = 0;
        RoomPeer* peer = nullptr;
        Time lastHeard;
        Allowance frames{kFrameRate};
        Allowance bytes{kByteRate};
        /// None until the client's hello.
        std::optional<UserId> user;
        std::string version;
        int protocol = kRoomProtocol;
        std::optional<std::string> lobby;
        Room* room = nullptr;
        int actor = kNoActor;
        /// Its messages to the master that the master has not answered.
        std::size_t openQuestions = 0;
        /// Out of its room on the master's word, and not yet told so.
        bool sentAway = false;
        bool ending = false;
    };

    /// Exists while it has a listed room or a client.
    struct Lobby {
        /// By serial.
        std::map<std::uint32_t, RoomListing> listings;
        std::set<ConnectionId> clients;
        /// Serials of rooms whose listing the clients have not been sent yet.
        std::set<std::uint32_t> changed;
        /// Those of the listings that are of rooms of other servers.
        std::set<std::uint32_t> abroad;
    };

    // Connections: room_service.cpp
    Connection& payerOf(Connection& sender, const RoomRequest& request);
    void handle(Connection& client, room_request::Hello request);
    void handle(Connection& client, room_request::Ping request);
    void send(Connection& client, const RoomEvent& event);
    void send(Connection& client, const RoomFrame& frame);
    /// Hands the frame to the peer, or closes it when there is none; while held back, only once the call is done.
    void pass(RoomPeer& peer, RoomFrame frame);
    /// A call that may change what the web service sees holds back what it tells its peers until it has published
    /// the change, so that no client acts on news that a request of its own would not find yet.
    void holdBack();
    void letGo();
    static RoomFrame frameOf(const RoomEvent& event);
    void drop(Connection& client, RoomFailure cause);
    void endLater(Connection& client);
    void endConnections();
    void reportChanges();
    /// What the web service sees of the room has changed.
    void noteChange(const Room& room) { unpublished_.insert(room.serial()); }

    // Lobbies, and the ways into a room: room_service_lobbies.cpp
    void handle(Connection& client, room_request::JoinLobby request);
    void handle(Connection& client, room_request::CreateRoom request);
    void handle(Connection& client, room_request::JoinRoom request);
    void handle(Connection& client, room_request::JoinRandomRoom request);
    bool mayEnter(Connection& client, const RoomPlayer& player);
    /// The room that the name leads to, if any.
    Room* roomNamed(const Key& key);
    bool mayHoldName(UserId user, const std::string& name, const Room* room) const;
    /// Those with a right to the room's name, who succeed its master before the others.
    Room::IsHeir heirsOf(const Room& room) const;
    /// Somebody inside has a right to the room's name.
    bool isHeldByRight(const Room& room) const;
    void giveUpName(const Key& key, Room& room);
    void leaveLobby(Connection& client);
    void updateListing(const std::string& version, const Room& room);
    void forgetIfUnused(const Key& lobby);
    /// The listings that a client of that protocol is shown.
    static bool shows(const Connection& client, const Lobby& lobby, std::uint32_t serial);

    // Rooms across servers: room_service_abroad.cpp
    /// A serial for a new room; 0 when it may not be made here, and the client has been answered.
    std::uint32_t serialForNewRoom(Connection& client, const std::string& name, bool holdsName);
    const RoomAbroad* roomAbroadNamed(const Key& key) const;
    /// Sends the client to the server of the room, or, for a client of the first protocol, fails its way in.
    void sendElsewhere(Connection& client, RoomEntry entry, const std::string& address, const std::string& name);
    void recordGone(const Room& room);

    // Inside a room: room_service_members.cpp
    void handle(Connection& client, room_request::LeaveRoom request);
    void handle(Connection& client, room_request::ChangePlayer request);
    void handle(Connection& client, room_request::ChangeRoom request);
    void handle(Connection& client, room_request::ChangeAccess request);
    void handle(Connection& client, room_request::Send request);
    void enter(Connection& client, Room& room, RoomPlayer player);
    void leaveRoom(Connection& client);
    /// Out of the room, on the master's word: it gets nothing more from there.
    void sendAway(Connection& client);
    /// In from the door, with what it has not been told.
    void letIn(Connection& client, bool onlyToWatch = false);
    /// The user's connections that are in a room.
    template <class Visit>
    void forEachSeatOf(UserId user, Visit visit) const;
    static bool isInside(const Connection& client);
    void announce(Connection& client, const std::optional<RoomEvent>& change);
    void broadcast(const Room& room, const RoomEvent& event, int exceptActor = kNoActor);
    Connection* member(const Room& room, int actor);
    /// The receivers of the room's event from `actor`, all of them in time for it: none is ending, nor behind.
    bool keepsUp(const Room& room, int exceptActor) const;
    /// Keeps the order of a room's events while `relay` runs beside itself: rooms share these by serial.
    std::mutex& lockOf(const Room& room) { return roomLocks_[room.serial() % roomLocks_.size()]; }
    /// The connection was heard from: it goes to the end of the order of silence.
    void heardFrom(Connection& client, Time now);

    UserOfToken userOfToken_;
    Clock clock_;
    std::unordered_map<ConnectionId, Connection> connections_;
    /// The connections, the one heard from longest ago first, so that finding the silent ones takes no walk over
    /// all the others. `relay` changes it under its own lock.
    boost::intrusive::list<Connection, boost::intrusive::constant_time_size<false>> bySilence_;
    std::mutex silenceLock_;
    std::array<std::mutex, 64> roomLocks_;
    std::set<std::pair<UserId, ConnectionId>> connectionsOfUser_;
    /// By serial.
    std::map<std::uint32_t, Room> rooms_;
    /// The room that each name leads to. A room that has given up its name is not here.
    std::map<Key, std::uint32_t> named_;
    MayHoldName mayHoldName_;
    MayRace mayRace_;
    std::map<Key, Lobby> lobbies_;
    RoomRegistry* registry_ = nullptr;
    /// The rooms of the other servers, by serial, and the serials of those that hold their name.
    std::map<std::uint32_t, RoomAbroad> abroad_;
    std::map<Key, std::uint32_t> namedAbroad_;
    /// This server's rooms whose listing the registry has not been given yet.
    std::set<std::uint32_t> toRecord_;
    RaceRecords races_;
    std::function<void(const RoomChanges& changes)> changed_;
    Publisher publisher_;
    RoomRoster roster_;
    /// Rooms whose change the roster does not show yet.
    std::set<std::uint32_t> unpublished_;
    /// Who left which room since the last report.
    std::vector<std::pair<std::int64_t, UserId>> leavers_;
    /// What a call that holds back tells its peers, in order; a null frame closes the peer. `relay`, which changes
    /// nothing that is published, never holds back.
    std::vector<std::pair<RoomPeer*, RoomFrame>> heldBack_;
    bool holdingBack_ = false;
    /// A connection ends only between requests, so that no room changes while its members are being told something.
    std::vector<ConnectionId> ending_;
    ConnectionId lastConnection_ = 0;
    std::uint32_t lastRoom_ = 0;
};

}  // namespace vx
