// The game's end of the room service, reached through `rooms()`. It outlives scenes, and so does the local player.
//
// Requests return at once. Their outcome, and all that the other members do, arrives in a later frame's reply step, in
// the room's one order: as callbacks to each `RoomListener`, and as named messages to the handlers of `onMessage`.
// What the client shows of the room changes in step with those calls, except that its own writes show at once.
// A request that makes no sense in the current state is dropped with a warning.
//
//     void Chat::onCreate() { rooms().onMessage(*this, "Say", &Chat::heard); }
//     void Chat::say(std::string text) { rooms().send("Say", RoomTarget::Others, text, 2.5f); }
//     void Chat::heard(const RoomPlayer& sender, const std::string& text, float seconds) { ... }
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/room_protocol.h"
#include "engine/net/room_listener.h"
#include "engine/net/room_message.h"
#include "engine/net/room_transport.h"
#include "engine/scene/component.h"
#include "engine/scene/runtime.h"

namespace vx {

/// Other players' nick names are kept as one line of at most this many characters.
inline constexpr int kMostNickNameCharacters = 32;

enum class RoomClientState { Disconnected, Connecting, Ready, InLobby, Joining, InRoom, Leaving };

std::string_view stateName(RoomClientState state);

class RoomClient : public System {
public:
    /// Without a transport, every attempt to connect fails.
    explicit RoomClient(std::unique_ptr<RoomTransport> transport = nullptr) : transport_(std::move(transport)) {}

    // Connection. Nothing reconnects.

    /// Clients of different versions never meet. `token` is the web service's sign-in token.
    void connect(std::string version, std::string token);
    /// Takes effect at once and discards what is held. What was sent before still reaches the room.
    void disconnect();
    RoomClientState state() const { return state_; }
    bool isConnected() const;
    /// Connected, and neither entering nor leaving a room.
    bool isConnectedAndReady() const;
    bool inRoom() const { return state_ == RoomClientState::InRoom; }
    /// The round trip in milliseconds; 0 without a connection.
    int ping() const { return transport_ ? transport_->ping() : 0; }
    /// Told of the base address of the server that the client moved to, when a room that it asked for is held by
    /// another server than its own; and told of an empty one when its connection there ends, and it goes back to the
    /// server it began with. The game's other requests follow it there.
    void onServerMoved(std::function<void(const std::string& serverUrl)> observer) {
        serverMoved_ = std::move(observer);
    }

    // Lobbies and the ways into a room. A room is made, and sought, in the client's lobby.

    /// The default lobby has no name. May be asked while still connecting.
    void joinLobby(std::string name = {});
    /// Oldest first; empty outside a lobby.
    const std::vector<RoomListing>& roomList() const { return roomList_; }
    void createRoom(std::string name, RoomOptions options);
    void joinRoom(std::string name);
    void joinOrCreateRoom(std::string name, RoomOptions options);
    /// The oldest open room with a free place that passes `filter` and, unless it is 0, has that maximum.
    void joinRandomRoom(std::string filter, int maxPlayers = 0);
    /// From now on nothing more of the room is delivered.
    void leaveRoom();

    // The room and its players. Keep actor numbers, not these references: any delivery or `disconnect` may end them.

    /// Empty outside a room.
    const RoomState& room() const { return room_; }
    /// By ascending actor number, spectators included.
    const std::vector<RoomPlayer>& players() const { return room_.players; }
    /// Null when no member has that number.
    const RoomPlayer* player(int actor) const { return room_.player(actor); }
    const RoomPlayer& localPlayer() const { return local_; }
    /// `kNoActor` outside a room.
    int localActor() const { return local_.actor; }
    bool isMaster() const { return local_.actor != kNoActor && local_.actor == room_.masterActor; }

    // Writes. Only what differs is sent, so repeating a value costs nothing and fires nothing.

    // The local player can be written at any time, also offline; it travels with the next join.
    void setNickName(std::string name);
    void setPlayerProperty(std::string_view key, RoomValue value);
    void setPlayerProperties(const RoomProperties& properties);
    // For the master alone, except for the property `kRacerIdsKey`.
    void setRoomProperty(std::string_view key, RoomValue value);
    void setRoomProperties(const RoomProperties& properties);
    void setRoomOpen(bool open) { changeAccess({room_.visible, open}); }
    void setRoomVisible(bool visible) { changeAccess({visible, room_.open}); }

    // Messages. An argument is an int, float, bool, std::string, std::vector<int> or Vec3.

    /// To `Others`, the `Master`, or `All`: then the sender gets it too, later, like everyone else.
    template <class... Arguments>
    void send(std::string name, RoomTarget target, const Arguments&... arguments) {
        sendMessage({target, kNoActor, std::move(name), {RoomValue(arguments)...}});
    }

    template <class... Arguments>
    void sendTo(std::string name, int actor, const Arguments&... arguments) {
        sendMessage({RoomTarget::Player, actor, std::move(name), {RoomValue(arguments)...}});
    }

    /// Calls `handler` for each message of that name while `owner` is live. Its parameters are the message's arguments,
    /// after the sender (`const RoomPlayer&`) if it wants that. A message is dropped when its types are not exactly
    /// those, when a number in it is not finite, or when `rule` (`fromMaster`, `fromNamedActor`, ...) refuses it.
    template <class Handler>
    void onMessage(Component& owner, std::string name, Handler handler, SenderRule rule = {}) {
        addReceiver(
            {owner, std::move(name), detail::bindArguments(std::function(std::move(handler))), std::move(rule)});
    }

    template <class Owner, class Class, class... Parameters>
    void onMessage(Owner& owner, std::string name, void (Class::*method)(Parameters...), SenderRule rule = {}) {
        const auto call = [&owner, method](Parameters... arguments) { (owner.*method)(std::move(arguments)...); };
        onMessage(static_cast<Component&>(owner), std::move(name), call, std::move(rule));
    }

    /// Keeps back everything that arrives, in order, while `owner` exists and `condition` (if any) holds; it is asked
    /// before each event. Sending goes on. A pending scene change holds events by itself, so a loading scene need only
    /// call this in its creation or start step for them to wait until the target scene has started.
    void holdWhile(Component& owner, std::function<bool()> condition = {});

private:
    struct Receiver {
        Ref<Component> owner;
        std::string name;
        detail::MessageHandler handler;
        SenderRule rule;
    };
    struct Hold {
        Ref<Component> owner;
        std::function<bool()> condition;
    };
    struct Listener {
        Ref<Component> component;
        RoomListener* callbacks = nullptr;
    };

    // Requests: room_client.cpp
    bool isOutsideRoom() const;
    bool transmit(const RoomRequest& request);
    void enter(RoomEntry entry, const RoomRequest& request);
    void changePlayer(room_request::ChangePlayer request);
    void changeAccess(room_request::ChangeAccess request);
    void sendMessage(room_request::Send message);
    void warnDropped(std::string_view request) const;
    void forgetConnection();
    void forgetRoom();

    // Events: room_client_events.cpp
    void apply(const room_event::Closed& event);
    void apply(const room_event::Pong&) {}
    void apply(const room_event::Welcome&);
    void apply(const room_event::LobbyJoined& event);
    void apply(const room_event::RoomListed& event);
    void apply(const room_event::RoomUnlisted& event);
    void apply(const room_event::EntryFailed& event);
    void apply(const room_event::RoomJoined& event);
    void apply(const room_event::RoomLeft&);
    void apply(const room_event::PlayerEntered& event);
    void apply(const room_event::PlayerLeft& event);
    void apply(const room_event::PlayerChanged& event);
    void apply(const room_event::RoomChanged& event);
    void apply(const room_event::AccessChanged& event);
    void apply(const room_event::Message& event);
    void apply(const room_event::RoomElsewhere& event);
    void reportFailure(const room_event::EntryFailed& event);
    /// Back to the server that the client began with, for its next connection.
    void goHome();

    // Delivery: room_client_delivery.cpp
    void beginFrame() override;
    void deliverReplies() override;
    bool isHeld();
    void addReceiver(Receiver receiver);
    void dispatch(const RoomMessage& message);
    void notify(const std::function<void(RoomListener&)>& call);
    std::vector<Listener> listeners();

    std::unique_ptr<RoomTransport> transport_;
    RoomClientState state_ = RoomClientState::Disconnected;
    // What a move to another server needs to say again there.
    std::string version_;
    std::string token_;
    std::string lobby_;
    std::optional<RoomRequest> entry_;
    /// On the way to another server for a room: the way in that was first asked for, and how many moves it has made.
    std::optional<RoomEntry> moving_;
    int moves_ = 0;
    bool movedAway_ = false;
    std::function<void(const std::string& serverUrl)> serverMoved_;
    bool inLobby_ = false;
    std::vector<RoomListing> roomList_;
    RoomState room_;
    RoomPlayer local_;
    /// Own writes to each room property that have not come back yet. Whatever arrives before them is older.
    std::map<std::string, int> writesUnderWay_;

    std::deque<RoomEvent> inbox_;
    /// Outcomes that the client decides itself. They are due from the next frame on and are never held, so that a
    /// `disconnect` on the way out of one scene is not reported to the next.
    std::vector<std::function<void()>> notices_;
    std::vector<std::function<void()>> dueNotices_;
    /// A callback has disconnected, so the rest of the current event is no longer true.
    bool eventOvertaken_ = false;
    std::vector<Receiver> receivers_;
    std::vector<Hold> holds_;
    std::vector<Listener> listeners_;
    std::uint64_t listenersRevision_ = 0;
};

inline RoomClient& rooms() { return runtime().get<RoomClient>(); }

}  // namespace vx
