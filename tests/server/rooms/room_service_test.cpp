// The service against clients that speak frames directly, and so can do what the game's own client never would.
#include "server/rooms/room_service.h"

#include <gtest/gtest.h>

#include <list>

#include "contract/race_results.h"

namespace vx {
namespace {

using namespace room_request;
using namespace room_event;
using namespace std::chrono_literals;

// A peer that registers itself with the service on construction and keeps every frame it is sent,
// so a test can decode them afterwards. The service calls back into this object, so it must stay
// at one address.
class RawClient final : public RoomPeer {
public:
    // While this is false, the size of each frame sent is added to the backlog that the service
    // sees. Nothing ever takes it off again.
    bool reads = true;
    bool closed = false;

    explicit RawClient(RoomService& service) : service_(service), id_(service.open(*this)) {}

    void say(const RoomRequest& request) { sayBytes(encodeRequest(request)); }
    /// As the server's sockets do: relayed where it can be, and else received alone.
    void sayBytes(std::string_view frame) {
        if (!service_.relay(id_, frame)) service_.receive(id_, frame);
    }

    // Decodes all frames since the connection opened on every call, in order of arrival. Counts
    // are therefore totals for the whole test, not news since the last call, and a frame that
    // cannot be decoded fails the test.
    template <class Event>
    std::vector<Event> heard() const {
        std::vector<Event> events;
        for (const RoomFrame& frame : frames_) {
            const RoomEvent event = decodeEvent(*frame).value();
            if (const auto* wanted = std::get_if<Event>(&event)) events.push_back(*wanted);
        }
        return events;
    }

    // Relies on a Closed event having been sent before close(); without one, at(0) throws. An open
    // client gives a text that matches no cause, so a failed comparison explains itself.
    std::string_view closeCause() const { return closed ? causeName(heard<Closed>().at(0).cause) : "still open"; }

private:
    void send(RoomFrame frame) override {
        // The Closed event has to be the last frame: anything sent after close() fails the test
        // that caused it.
        EXPECT_FALSE(closed);
        if (!reads) unread_ += frame->size();
        frames_.push_back(std::move(frame));
    }
    std::size_t backlog() const override { return unread_; }
    // Only sets a flag. A closed client can still speak under its old id, which tests use to show
    // that late requests have no effect.
    void close() override { closed = true; }

    RoomService& service_;
    ConnectionId id_;
    std::vector<RoomFrame> frames_;
    std::size_t unread_ = 0;
};

class RoomServiceTest : public testing::Test {
protected:
    RawClient& stranger() { return clients_.emplace_back(service_); }

    // The token is the user's number as text, which the fixture's token check turns back into the
    // user id.
    RawClient& signedIn(int user) {
        RawClient& client = stranger();
        client.say(Hello{kRoomProtocol, "v1", std::to_string(user)});
        return client;
    }

    // The first call in a test creates "room" with C2 = 0, and later calls enter that same room.
    // Actor numbers follow the order of entry, so member(1), member(2) and member(3) called in
    // turn are actors 1, 2 and 3.
    RawClient& member(int user, RoomProperties properties = {}) {
        RawClient& client = signedIn(user);
        client.say(CreateRoom{"room", {.properties = {{"C2", 0}}}, true, {.properties = std::move(properties)}});
        return client;
    }

    // The size is that of the text alone; the encoded frame is larger. The actor matters when the
    // target is RoomTarget::Player.
    static Send text(RoomTarget target, std::size_t bytes, int actor = kNoActor) {
        return {target, actor, "Text", {std::string(bytes, 'x')}};
    }

    // The service's clock. It stands still unless a test moves it, so requests sent in a plain
    // loop all fall in the same instant.
    RoomService::Time now_;
    // Any token that reads as an integer signs in as that user. "forged" and the empty token do
    // not, and so are refused.
    RoomService service_{[](std::string_view token) -> std::optional<UserId> { return RoomValue(token).toInt(); },
                         [this] { return now_; }};
    // A list, because tests keep references to clients while adding more, and the service keeps
    // calling the same objects. A vector would move them as it grows.
    std::list<RawClient> clients_;
};

TEST_F(RoomServiceTest, AdmitsNobodyWithoutAValidHello) {
    const std::pair<RoomRequest, const char*> cases[] = {
        {Hello{kRoomProtocol, "v1", "forged"}, "InvalidToken"},
        {Hello{kRoomProtocol, "v1", ""}, "InvalidToken"},
        {Hello{kRoomProtocol + 1, "v1", "1"}, "UnsupportedProtocol"},
        {JoinLobby{}, "InvalidRequest"},
        {Ping{}, "InvalidRequest"},
    };
    for (const auto& [first, cause] : cases) {
        RawClient& client = stranger();
        client.say(first);
        // Sent after the refusal: it must neither open a room nor draw another frame, which send()
        // would report.
        client.say(CreateRoom{"room"});
        EXPECT_EQ(client.closeCause(), cause);
        EXPECT_TRUE(client.heard<RoomJoined>().empty());
    }
}

TEST_F(RoomServiceTest, DropsAHostileMemberAndItsRoomGoesOn) {
    struct Attack {
        std::string frame;
        int times;
        const char* cause;
    };
    // The second text is as long as a whole request may be, so its envelope takes it over the
    // limit. The last attack is only six requests, but 1,200,000 bytes in one instant, so it is
    // stopped by volume and not by count. Actor 99 is in no room here, so bytes count even when
    // nobody receives them.
    const Attack attacks[] = {
        {"\xff garbage", 1, "InvalidRequest"},
        {encodeRequest(text(RoomTarget::All, room_limits::kRequestBytes)), 1, "InvalidRequest"},
        {encodeRequest(Hello{kRoomProtocol, "v1", "1"}), 1, "InvalidRequest"},
        {encodeRequest(CreateRoom{"second room"}), 1, "InvalidRequest"},
        {encodeRequest(Ping{}), 1000, "TooManyRequests"},
        {encodeRequest(text(RoomTarget::Player, 200'000, 99)), 6, "TooManyRequests"},
    };
    RawClient& honest = member(1);
    // Every round must add exactly one departure and one message to what the honest member has
    // heard: after the third attack, three of each. The honest member hears its own message
    // because the target is All. The counter moves on only in the last check, so both checks use
    // the same value.
    for (std::size_t done = 1; const Attack& attack : attacks) {
        RawClient& hostile = member(2);
        for (int i = 0; i < attack.times; ++i) hostile.sayBytes(attack.frame);
        honest.say(text(RoomTarget::All, 1));
        EXPECT_EQ(hostile.closeCause(), attack.cause);
        EXPECT_EQ(honest.heard<PlayerLeft>().size(), done);
        EXPECT_EQ(honest.heard<Message>().size(), done++);
    }
}

TEST_F(RoomServiceTest, TwoRequestsEveryFrameAreNoFlood) {
    RawClient& client = member(1);
    // 5000 requests 8 ms apart are 125 a second, kept up for 40 seconds.
    for (int request = 0; request < 5000; ++request, now_ += 8ms) client.say(text(RoomTarget::Others, 100));
    EXPECT_FALSE(client.closed);
}

TEST_F(RoomServiceTest, DropsAMemberThatNeverReads) {
    RawClient& sender = member(1);
    RawClient& deaf = member(2);
    RawClient& listener = member(3);
    deaf.reads = false;
    // The pause of a second keeps the sender itself within its limits, since 50 texts of 100,000
    // bytes make 5 MB. The deaf member's backlog grows by over 100,000 bytes each time until it is
    // dropped, while the listener misses nothing.
    for (int i = 0; i < 50; ++i, now_ += 1s) sender.say(text(RoomTarget::Others, 100'000));
    EXPECT_EQ(deaf.closeCause(), "TooSlow");
    EXPECT_EQ(listener.heard<Message>().size(), 50u);
    EXPECT_EQ(listener.heard<PlayerLeft>().size(), 1u);
}

TEST_F(RoomServiceTest, PesteringTheMasterForLargeAnswersDropsTheAsker) {
    RawClient& master = member(1);
    RawClient& pest = member(2);
    // Each one-byte question draws a 50,000-byte answer to actor 2, the pest, while the clock
    // stands still. The master sends far more than the pest does, yet it is the pest that must be
    // dropped. The loop ends as soon as that happens, and 100 turns are the bound if it never
    // does.
    for (int i = 0; i < 100 && !pest.closed; ++i) {
        pest.say(text(RoomTarget::Master, 1));
        master.say(text(RoomTarget::Player, 50'000, 2));
    }
    EXPECT_EQ(pest.closeCause(), "TooManyRequests");
    EXPECT_FALSE(master.closed);
}

TEST_F(RoomServiceTest, DropsWhoeverIsSilentForTenSeconds) {
    RawClient& silent = member(1);
    RawClient& alive = member(2);
    // It never says Hello, so its silence is counted from the moment it connected.
    RawClient& mute = stranger();
    // At 9 s nobody is due yet, and the Ping starts the count again for one member. A second later
    // the other two have been silent for exactly 10 s, which is already too long, while that
    // member has been silent for one.
    now_ += 9s;
    alive.say(Ping{});
    service_.dropSilentPeers();
    EXPECT_FALSE(silent.closed);
    now_ += 1s;
    service_.dropSilentPeers();
    EXPECT_EQ(silent.closeCause(), "Timeout");
    EXPECT_EQ(mute.closeCause(), "Timeout");
    // The silent member was the master, so its departure also names the successor, actor 2.
    EXPECT_EQ(alive.heard<PlayerLeft>().at(0).masterActor, 2);
}

TEST_F(RoomServiceTest, IgnoresForgedWritesAndBindsTheUserId) {
    member(1);
    // The service sets "p_id" from the signed-in user, so the value claimed here on entry, and
    // again in the change below, must not survive.
    RawClient& forger = member(2, {{"p_id", "1"}});
    forger.say(ChangePlayer{"", {{"p_id", "1"}}});
    forger.say(ChangeRoom{{{"C2", 9}}});
    // A change is made whole or not at all: with the forbidden C2 in it, C8 must not get through
    // either. The exact comparison of the room's properties below shows that.
    forger.say(ChangeRoom{{{"C8", "both"}, {"C2", 9}}});
    forger.say(ChangeAccess{false, false});

    // A newcomer's snapshot shows what the service really holds, whatever the forger was told.
    const RoomState room = member(3).heard<RoomJoined>().at(0).room;
    EXPECT_EQ(room.properties, (RoomProperties{{"C2", 0}}));
    EXPECT_TRUE(room.visible);
    EXPECT_EQ(room.player(2)->properties.getText("p_id"), "2");
}

TEST_F(RoomServiceTest, NoMemberCanMakeTheRoomUnreadable) {
    RawClient& hoarder = member(1);
    RoomProperties fullTable;
    // Tries twice as many keys as a table may hold, in both the player's and the room's
    // properties, with 1000-byte values in the latter. fullTable stops at exactly kKeys entries.
    for (std::size_t key = 0; key < 2 * room_limits::kKeys; ++key) {
        hoarder.say(ChangePlayer{"", {{std::to_string(key), 1}}});
        hoarder.say(ChangeRoom{{{std::to_string(key), std::string(1000, 'x')}}});
        if (key < room_limits::kKeys) fullTable.set(std::to_string(key), 1);
    }
    EXPECT_EQ(member(2, fullTable).closeCause(), "InvalidRequest");
    // Decoding this snapshot is the real check, as heard() fails on a frame that cannot be read.
    // The two players are the hoarder and this newcomer; the refused one left no trace.
    EXPECT_EQ(member(3).heard<RoomJoined>().at(0).room.playerCount(), 2);
}

TEST_F(RoomServiceTest, TellsTheWebServiceWhoIsReallyInARoom) {
    RawClient& host = signedIn(7);
    // The price counts only for a room made from this lobby. "heat" below is made outside it, so
    // its C0 of 3 gives no ticket price.
    host.say(JoinLobby{"tickedRooms"});
    host.say(CreateRoom{"room", {.properties = {{"C0", 5000.f}, {"C6", "AB,CD"}}}});
    // Enters the host's room as a spectator and claims to be user 9. The service must go by the
    // signed-in user: the room shows up for 8 and none for 9.
    member(8, {{"type", 2}, {"p_id", "9"}});
    signedIn(8).say(CreateRoom{"heat", {.properties = {{"C0", 3}, {"C6", ""}}}});

    const auto rooms = service_.roomsOf(8);
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0].master, 7);
    EXPECT_EQ(rooms[0].ticketPrice, 5000);
    EXPECT_TRUE(rooms[0].locked && rooms[0].members.at(1).spectator);
    EXPECT_FALSE(rooms[1].locked || rooms[1].ticketPrice);
    EXPECT_TRUE(service_.roomsOf(9).empty());

    host.say(LeaveRoom{});
    EXPECT_TRUE(service_.roomsOf(7).empty());
    EXPECT_EQ(service_.roomsOf(8).at(0).master, 8);
}

TEST_F(RoomServiceTest, ATicketRoomKeepsThePriceItWasMadeWith) {
    RawClient& host = signedIn(1);
    host.say(JoinLobby{"tickedRooms"});
    // C0 and C1 are lobby keys so that the listing carries them and the watcher can check both.
    host.say(CreateRoom{"pot", {.properties = {{"C0", 2'000'000.f}, {"C1", 1}}, .lobbyKeys = {"C0", "C1"}}});
    RawClient& watcher = signedIn(2);
    watcher.say(JoinLobby{"tickedRooms"});
    // Three changes: the same price with C1 = 2 is made; another price is refused; a price given
    // as text is refused together with its C1 = 3. So C1 ends at 2 and the price at 2,000,000.
    host.say(ChangeRoom{{{"C0", 2'000'000.f}, {"C1", 2}}});
    host.say(ChangeRoom{{{"C0", 1000.f}}});
    host.say(ChangeRoom{{{"C0", "1000"}, {"C1", 3}}});
    service_.sendListings();

    const RoomListing listed = watcher.heard<RoomListed>().back().room;
    EXPECT_EQ(listed.properties.getInt("C0"), 2'000'000);
    EXPECT_EQ(listed.properties.getInt("C1"), 2) << "a change that keeps the price is made";
    watcher.say(JoinRoom{"pot", {}});
    EXPECT_EQ(watcher.heard<RoomJoined>().at(0).room.properties.getInt("C0"), 2'000'000);
    EXPECT_EQ(service_.roomsOf(2).at(0).ticketPrice, 2'000'000);

    // Elsewhere the master may change "C0" as it likes.
    RawClient& other = signedIn(3);
    other.say(CreateRoom{"heat", {.properties = {{"C0", 5}}}});
    other.say(ChangeRoom{{{"C0", 6}}});
    EXPECT_EQ(other.heard<RoomChanged>().size(), 1u);
}

TEST_F(RoomServiceTest, ATicketRoomHoldsSixPlayersAtMost) {
    int user = 0;
    // Asking for 0 or 7 places ends at six, as does asking for 6, while a smaller number such as 2
    // is kept. With the host, eight users try each room, so the limit is always reached.
    for (const int asked : {0, 7, 6, 2}) {
        const std::string name = "pot " + std::to_string(asked);
        RawClient& host = signedIn(++user);
        host.say(JoinLobby{"tickedRooms"});
        host.say(CreateRoom{name, {.maxPlayers = asked, .properties = {{"C0", 1000.f}}}});
        int entered = 1;
        for (int joiner = 0; joiner < 7; ++joiner) {
            RawClient& client = signedIn(++user);
            client.say(JoinRoom{name, {}});
            // Adds 1 for a client that got in and 0 for one that was refused.
            entered += static_cast<int>(client.heard<RoomJoined>().size());
        }
        EXPECT_EQ(entered, asked == 2 ? 2 : 6) << asked;
    }
}

TEST_F(RoomServiceTest, ANewcomerAtTheDoorOfALockedRoomLearnsNothingUntilLetIn) {
    RawClient& master = signedIn(1);
    // A non-empty C6 locks the room. C6 is also its only lobby key, so it is all of the room's
    // properties that someone at the door may see.
    master.say(CreateRoom{"locked",
                          {.properties = {{"C6", "1"}, {"C7", 41}}, .lobbyKeys = {"C6"}},
                          true,
                          {.properties = {{"color", 3}}}});
    // Actor numbers and user ids cross over here: user 3, the spectator, is actor 2, and user 2,
    // the intruder, is actor 3.
    RawClient& spectator = signedIn(3);
    spectator.say(JoinRoom{"locked", {.properties = {{"type", 2}}}});
    RawClient& intruder = signedIn(2);
    intruder.say(JoinRoom{"locked", {.nickName = "Eve"}});

    const RoomState seen = intruder.heard<RoomJoined>().at(0).room;
    EXPECT_EQ(seen.properties, (RoomProperties{{"C6", "1"}}));
    EXPECT_TRUE(seen.player(1)->properties.empty());
    EXPECT_EQ(seen.player(3)->properties.getText("p_id"), "2");
    EXPECT_EQ(spectator.heard<RoomJoined>().at(0).room.properties, (RoomProperties{{"C6", "1"}}));
    // Those at the door have a RoomJoined and an actor number, but to the web service they are not
    // yet members.
    EXPECT_TRUE(service_.roomsOf(2).empty() && service_.roomsOf(3).empty());
    EXPECT_EQ(service_.roomsOf(1).at(0).members.size(), 1u);

    // Nothing the master does reaches the door, not even a message addressed to actor 3. In the
    // other direction only the password check gets through, so the master hears one message, and
    // the one RoomChanged it hears is its own C7.
    master.say(text(RoomTarget::Others, 1));
    master.say(text(RoomTarget::Player, 1, 3));
    master.say(ChangePlayer{"Ada", {{"color", 4}}});
    master.say(ChangeRoom{{{"C7", 42}}});
    intruder.say(text(RoomTarget::All, 2));
    intruder.say(ChangeRoom{{{"C8", "2"}}});
    intruder.say(Send{RoomTarget::Master, kNoActor, "CheckRoomPassword", {std::string("guess")}});
    for (const RawClient* waiting : {&intruder, &spectator}) {
        EXPECT_TRUE(waiting->heard<Message>().empty());
        EXPECT_TRUE(waiting->heard<PlayerChanged>().empty());
        EXPECT_TRUE(waiting->heard<RoomChanged>().empty());
    }
    ASSERT_EQ(master.heard<Message>().size(), 1u);
    EXPECT_EQ(master.heard<Message>().at(0).name, "CheckRoomPassword");
    EXPECT_EQ(master.heard<RoomChanged>().size(), 1u);

    // Nobody but the master opens the door.
    spectator.say(Send{RoomTarget::Player, 3, "AdmitPlayer", {}});
    EXPECT_TRUE(service_.roomsOf(2).empty());
    // Sent by the master, this message is itself what lets actor 3 in; the same message from the
    // spectator just above did nothing.
    master.say(Send{RoomTarget::Player, 3, "AdmitPlayer", {}});
    EXPECT_EQ(service_.roomsOf(2).size(), 1u);
    // On admission the newcomer is brought up to date: C7 arrives as 42, its present value, and
    // the master's properties follow. Messages sent while it waited are not made up for, so the
    // first it hears is AdmitPlayer.
    EXPECT_EQ(intruder.heard<RoomChanged>().at(0).changes.getInt("C7"), 42);
    EXPECT_EQ(intruder.heard<PlayerChanged>().at(0).changes.getText("p_id"), "1");
    EXPECT_EQ(intruder.heard<Message>().at(0).name, "AdmitPlayer");
    master.say(text(RoomTarget::All, 1));
    EXPECT_EQ(intruder.heard<Message>().size(), 2u);
    EXPECT_TRUE(spectator.heard<Message>().empty());

    // The web service opens it to a spectator whose ticket it took, and to no racer.
    const std::int64_t serial = service_.roomsOf(1).at(0).serial;
    // Both parts must fit: a user waiting as a spectator, and the serial of that very room. Here 3
    // is a user id, not an actor.
    EXPECT_TRUE(service_.watchesFromDoor(3, serial));
    EXPECT_FALSE(service_.watchesFromDoor(2, serial) || service_.watchesFromDoor(3, serial + 1));
    service_.letInSpectator(serial, 3);
    EXPECT_EQ(service_.roomsOf(3).size(), 1u);
    EXPECT_EQ(spectator.heard<RoomChanged>().at(0).changes.getInt("C7"), 42);
    master.say(text(RoomTarget::All, 1));
    // One message only: let in this way, the spectator gets no AdmitPlayer.
    EXPECT_EQ(spectator.heard<Message>().size(), 1u);
    spectator.say(ChangePlayer{"", {{"type", 1}}});
    EXPECT_TRUE(service_.roomsOf(1).at(0).members.at(1).spectator) << "it came in to watch";
}

TEST_F(RoomServiceTest, TheMastersKickRemovesAMemberThatWouldStay) {
    RawClient& master = member(1);
    RawClient& stubborn = member(2);
    RawClient& other = member(3);
    // Neither of these is a kick: the first does not come from the master, and the second is not
    // addressed to a single player, so it arrives as an ordinary message to the master.
    other.say(Send{RoomTarget::Player, 2, "KickPlayer", {}});
    master.say(Send{RoomTarget::Master, kNoActor, "KickPlayer", {}});
    EXPECT_TRUE(stubborn.heard<RoomLeft>().empty());
    EXPECT_EQ(master.heard<Message>().size(), 1u);
    EXPECT_EQ(service_.roomsOf(1).size(), 1u);

    // The kicked client gets the message and the others get PlayerLeft, but the member is out at
    // once, without having to leave by itself.
    master.say(Send{RoomTarget::Player, 2, "KickPlayer", {}});
    EXPECT_EQ(stubborn.heard<Message>().back().name, "KickPlayer");
    EXPECT_EQ(master.heard<PlayerLeft>().at(0).actor, 2);
    EXPECT_TRUE(service_.roomsOf(2).empty());
    // Taken after the kick, so that the comparison below shows that nothing more of the room
    // reaches it.
    const std::size_t heard = stubborn.heard<Message>().size();
    stubborn.say(text(RoomTarget::All, 1));
    stubborn.say(ChangePlayer{"", {{"color", 1}}});
    master.say(text(RoomTarget::All, 1));
    EXPECT_EQ(stubborn.heard<Message>().size(), heard);
    EXPECT_EQ(other.heard<Message>().size(), 1u);
    EXPECT_TRUE(other.heard<PlayerChanged>().empty());
    // Leaving after the kick does no harm: the client hears one RoomLeft in all and keeps its
    // connection.
    stubborn.say(LeaveRoom{});
    EXPECT_EQ(stubborn.heard<RoomLeft>().size(), 1u);
    EXPECT_FALSE(stubborn.closed);
}

TEST_F(RoomServiceTest, RacersAtTheDoorLeaveWithTheMaster) {
    RawClient& master = signedIn(1);
    master.say(CreateRoom{"locked", {.properties = {{"C6", "1"}}}});
    RawClient& waiting = signedIn(2);
    waiting.say(JoinRoom{"locked", {}});
    master.say(LeaveRoom{});
    // It did not ask to leave. With the master gone nobody inside could admit it, and it must not
    // inherit the room from the door.
    EXPECT_EQ(waiting.heard<RoomLeft>().size(), 1u);
    EXPECT_TRUE(service_.roomsOf(2).empty());
}

TEST_F(RoomServiceTest, AWatcherHearsOfManyChangesOfARoomAsOne) {
    RawClient& master = signedIn(1);
    master.say(CreateRoom{"busy", {.lobbyKeys = {"C2"}}});
    RawClient& watcher = signedIn(2);
    watcher.say(JoinLobby{});
    // C2 is a lobby key, so each of these changes alters the listing, yet the watcher hears
    // nothing until sendListings().
    for (int change = 1; change <= 100; ++change) master.say(ChangeRoom{{{"C2", change}}});
    // Made and left between two listings, this room is still reported once as unlisted, though the
    // watcher never saw it listed.
    RawClient& gone = signedIn(3);
    gone.say(CreateRoom{"gone"});
    gone.say(LeaveRoom{});
    EXPECT_TRUE(watcher.heard<RoomListed>().empty());

    service_.sendListings();
    ASSERT_EQ(watcher.heard<RoomListed>().size(), 1u);
    EXPECT_EQ(watcher.heard<RoomListed>().at(0).room.properties.getInt("C2"), 100);
    EXPECT_EQ(watcher.heard<RoomUnlisted>().size(), 1u);
    // Nothing has changed since the last call, so nothing is sent again.
    service_.sendListings();
    EXPECT_EQ(watcher.heard<RoomListed>().size(), 1u);
}

// "cup" belongs to users 1 and 2; every other name to everyone.
TEST_F(RoomServiceTest, ANameThatBelongsToSomeIsKeptFromThemByNobodyElse) {
    service_.keepNames(
        [](UserId user, std::string_view name, std::optional<std::int64_t>) { return name != "cup" || user <= 2; });
    RawClient& watcher = signedIn(5);
    watcher.say(JoinLobby{});
    // Takes the existing room if the user may enter it under this name, and otherwise makes one.
    const auto enter = [&](int user) -> RawClient& {
        RawClient& client = signedIn(user);
        client.say(CreateRoom{"cup", {}, true, {}});
        return client;
    };
    // Counts the players in the snapshot from the moment of entry, the client itself included. It
    // does not change when others come or go.
    const auto players = [](const RawClient& client) { return client.heard<RoomJoined>().at(0).room.players.size(); };

    // A stranger's room under the name is nobody's way in, and is not listed.
    RawClient& squatter = signedIn(9);
    squatter.say(CreateRoom{"cup", {}, false, {}});
    signedIn(8).say(JoinRoom{"cup", {}});
    EXPECT_EQ(players(squatter), 1u);
    EXPECT_FALSE(service_.roomsOf(9).at(0).holdsName);
    EXPECT_EQ(clients_.back().heard<EntryFailed>().at(0).cause, RoomFailure::RoomNotFound);

    // A holder's room holds it while a holder is inside, whoever else comes.
    RawClient& first = enter(1);
    // A stranger may join the holders' room, so the second holder finds three players: the first
    // holder, this stranger and itself.
    RawClient& lingerer = enter(8);
    RawClient& second = enter(2);
    EXPECT_EQ(players(first), 1u);
    EXPECT_EQ(players(second), 3u);
    first.say(LeaveRoom{});
    second.say(LeaveRoom{});
    // Both holders have left, but no holder has come to claim the name, so the room still answers
    // to it: user 7 finds the lingerer there, which makes two.
    signedIn(7).say(CreateRoom{"cup", {}, true, {}});
    EXPECT_EQ(players(clients_.back()), 2u);

    // Left to strangers, it gives the name up to the next holder, who gets a room of its own.
    EXPECT_EQ(players(enter(2)), 1u);
    // The old room lives on without the name, and the strangers in it stay connected.
    EXPECT_FALSE(service_.roomsOf(8).at(0).holdsName);
    EXPECT_TRUE(service_.roomsOf(2).at(0).holdsName);
    EXPECT_TRUE(lingerer.heard<Closed>().empty());
    service_.sendListings();
    // All of this happened between two listings, so the watcher hears only the outcome: the new
    // holder's room with one player, and one room gone. The squatter's room never appears.
    ASSERT_EQ(watcher.heard<RoomListed>().size(), 1u);
    EXPECT_EQ(watcher.heard<RoomListed>().at(0).room.playerCount, 1);
    EXPECT_EQ(watcher.heard<RoomUnlisted>().size(), 1u);
}

// "cup" belongs to users 1 and 2, and strangers 8 and 9 sit in the holders' room.
class HeldRoom : public RoomServiceTest {
protected:
    HeldRoom() {
        service_.keepNames(
            [](UserId user, std::string_view name, std::optional<std::int64_t>) { return name != "cup" || user <= 2; });
    }
    // Enters as a racer, so that only the right to the name decides who may race or become master.
    RawClient& enter(int user) {
        RawClient& client = signedIn(user);
        client.say(CreateRoom{"cup", {}, true, {.properties = {{std::string(kPlayerTypeKey), 1}}}});
        return client;
    }
    static int actorOf(const RawClient& client) { return client.heard<RoomJoined>().at(0).actor; }
    // The successor named by the latest departure this client heard, so it has to be asked right
    // after the one in question.
    static int masterAfterLeaving(const RawClient& client) { return client.heard<PlayerLeft>().back().masterActor; }
};

TEST_F(HeldRoom, OnlyThoseWithARightToTheNameRaceInItWhateverTheMasterLists) {
    RawClient& master = enter(1);
    enter(9);
    RawClient& holder = enter(2);
    // The master lists actors, while the race holds user ids. Actors 1, 2 and 3 are users 1, 9 and
    // 2, so the stranger falls out and users 1 and 2 remain.
    master.say(Send{RoomTarget::Others, kNoActor, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2, 3}}});
    const auto race = service_.raceIn(service_.roomsOf(1).at(0).serial);
    ASSERT_TRUE(race);
    EXPECT_EQ(race->racers, (std::vector<UserId>{1, 2}));

    // The stranger's own word about its race counts for nothing.
    RawClient& stranger = *std::next(clients_.begin());
    stranger.say(Send{RoomTarget::Others, kNoActor, raceResults::kRaceComplete, {2}});
    EXPECT_TRUE(service_.raceIn(service_.roomsOf(1).at(0).serial)->dropped.empty());
    EXPECT_EQ(actorOf(holder), 3);
}

TEST_F(HeldRoom, TheMastersPlacePassesToAHolderBeforeAnyStranger) {
    RawClient& master = enter(1);
    RawClient& stranger = enter(9);
    RawClient& spectator = signedIn(8);
    spectator.say(CreateRoom{"cup", {}, true, {.properties = {{std::string(kPlayerTypeKey), kSpectatorType}}}});
    RawClient& holder = enter(2);
    // Those left are stranger 2, spectator 3 and holder 4 by actor number. Order of entry would
    // choose 2, but the right to the name comes first.
    master.say(LeaveRoom{});
    EXPECT_EQ(masterAfterLeaving(stranger), actorOf(holder)) << "the holder joined last";

    // With no holder left, the stranger racer comes before the spectator, as in any room.
    holder.say(LeaveRoom{});
    EXPECT_EQ(masterAfterLeaving(spectator), actorOf(stranger));
    EXPECT_EQ(service_.roomsOf(9).at(0).master, 9);
}

}  // namespace
}  // namespace vx
