// What the room service promises to game code, seen through real room clients in lock step with it.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <list>

#include "engine/scene/scene.h"
#include "tests/support/local_rooms.h"
#include "tests/support/room_probe.h"

namespace vx {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Each player is one game with its own room client, joined by a line to a room service that lives
// in the same process. Nothing moves until the fixture steps the service and the players, so a
// test queues requests, runs some frames and compares the lines that each probe has gathered since
// they were last taken. The line lets a test cut or silence a player's connection from outside.
struct Player : RoomProbe {
    LocalRooms::Line* line = nullptr;
};

class RoomClientTest : public testing::Test {
protected:
    // Errors logged by a player that is still in the list fail its test, even if the test itself
    // never looks at them.
    void TearDown() override {
        for (const Player& player : players_) EXPECT_THAT(player.errors(), IsEmpty());
    }

    // The service moves first, then the players in the order they were made. Without a delay, the
    // default of four frames is enough for a request, its answer and the news to the others.
    void run(int frames = 4) {
        for (int frame = 0; frame < frames; ++frame) {
            server_.step();
            for (Player& player : players_) player.step();
        }
    }

    // Taking the lines empties the record, so later expectations list only what happened after
    // this point.
    void settle() {
        run();
        for (Player& player : players_) player.take();
    }

    Player& offline() {
        Player& player = players_.emplace_back();
        player.line = &server_.attach();
        // The new player is already counted here, so the first is P1 and the second P2.
        player->setNickName(fmt::format("P{}", players_.size()));
        return player;
    }

    Player& inLobby(std::string lobby = "Tournaments", std::string version = "v1") {
        Player& player = offline();
        // The token is a number because the service below reads the user id from it: the first
        // player connects as 101, the second as 102.
        player->connect(std::move(version), std::to_string(100 + players_.size()));
        player->joinLobby(std::move(lobby));
        settle();
        return player;
    }

    // The first player to name a room creates it as actor 1 and master; further calls with the
    // same name join as 2, 3 and so on.
    Player& inRoom(std::string name = "A", RoomOptions options = {}) {
        Player& player = inLobby();
        player->joinOrCreateRoom(std::move(name), std::move(options));
        settle();
        return player;
    }

    // Only C0 is shown to the lobby. The other property exists to prove that what is not a lobby
    // key stays out of the list.
    static RoomOptions heat(int number, int maxPlayers = 2) {
        return {.maxPlayers = maxPlayers, .properties = {{"C0", number}, {"secret", 1}}, .lobbyKeys = {"C0"}};
    }

    // A token that is not a number yields no user id, which the client hears as InvalidToken.
    LocalRooms server_{[](std::string_view token) -> std::optional<UserId> { return RoomValue(token).toInt(); }};
    // A list keeps the references that the helpers hand out valid while more players are added.
    // Declared after the service, it is destroyed before it, so no player outlives the service
    // that its line came from.
    std::list<Player> players_;
};

TEST_F(RoomClientTest, GoesFromOfflineThroughARoomAndBack) {
    Player& host = inRoom();
    Player& guest = offline();
    guest->setPlayerProperty("color", 4);
    EXPECT_EQ(guest->ping(), 0);
    guest->connect("v1", "77");
    // Asked for while still connecting, the lobby is remembered and joined once the client is
    // ready.
    guest->joinLobby("Tournaments");
    EXPECT_EQ(guest->state(), RoomClientState::Connecting);
    run();
    EXPECT_THAT(guest.take(), ElementsAre("connected", "ready", "joined lobby", "list [A 1/0]"));

    guest->joinRoom("A");
    EXPECT_FALSE(guest->isConnectedAndReady());
    // Set during the join, this arrives as an update of its own, while the color set earlier is
    // already part of the entry that the host sees.
    guest->setPlayerProperty("team", 2);
    run();
    EXPECT_THAT(guest.take(), ElementsAre("left lobby", "joined A", "player 2 team=2"));
    EXPECT_THAT(host.take(), ElementsAre("2 entered as P2 color=4 p_id=77, now 2", "player 2 team=2"));
    EXPECT_EQ(guest->player(1)->nickName, "P1");

    host->send("Say", RoomTarget::Others, "too late");
    // The guest leaves before the host's message reaches it, so the message must not turn up after
    // the room is gone.
    guest->leaveRoom();
    run();
    EXPECT_THAT(guest.take(), ElementsAre("left room", "ready"));
    EXPECT_EQ(guest->localActor(), kNoActor);

    guest->joinRoom("A");
    settle();
    // Actor numbers are not reused: the guest was 2 on its first visit and comes back as 3.
    EXPECT_EQ(guest->localActor(), 3);
    guest->send("Say", RoomTarget::Others, "bye");
    // The farewell sent just before must still go out, and the callback waits for the next frame
    // instead of running inside this call.
    guest->disconnect();
    EXPECT_THAT(guest.take(), IsEmpty());
    run();
    EXPECT_THAT(guest.take(), ElementsAre("disconnected"));
    EXPECT_THAT(host.take(), ElementsAre("3: bye", "3 (P2) left, now 1, master 1"));
    EXPECT_EQ(guest->localPlayer().properties.getInt("team"), 2);
}

TEST_F(RoomClientTest, EachFailureHasItsCallbackAndLeavesTheClientWhereItWas) {
    inRoom("Full", heat(1, 1));
    inRoom("Closed", {.open = false});
    Player& player = inLobby();
    // Full has one place, taken by its creator. The lower-case name fails because names are
    // compared with case, and joinOrCreateRoom must not make a second room when the one it finds
    // is closed.
    const std::pair<std::function<void()>, const char*> attempts[] = {
        {[&] { player->createRoom("Full", {}); }, "create failed"},
        {[&] { player->createRoom(std::string(1000, 'x'), {}); }, "create failed"},
        {[&] { player->joinRoom("full"); }, "join failed"},
        {[&] { player->joinRoom("Full"); }, "join failed"},
        {[&] { player->joinOrCreateRoom("Closed", {}); }, "join failed"},
        {[&] { player->joinRandomRoom(""); }, "random failed"},
    };
    for (const auto& [attempt, callback] : attempts) {
        attempt();
        run();
        EXPECT_THAT(player.take(), ElementsAre(callback));
        EXPECT_EQ(player->state(), RoomClientState::InLobby);
    }

    Player& stranger = offline();
    // Without a connection the join fails on its own; it is not kept for later as a lobby request
    // is.
    stranger->joinRoom("Full");
    stranger->connect("v1", "no such token");
    run();
    EXPECT_THAT(stranger.take(), ElementsAre("join failed", "failed: InvalidToken"));
}

TEST_F(RoomClientTest, TheListFollowsTheRoomsOfItsOwnLobbyAndVersion) {
    Player& first = inRoom("A", heat(1));
    Player& second = inRoom("B", heat(2));
    Player& otherLobby = inLobby("tickedRooms");
    Player& otherVersion = inLobby("Tournaments", "v2");
    Player& watcher = inLobby();

    // The lobby sends the changes of each moment folded together.
    first->setRoomVisible(false);
    run();
    // Both changes fall between two steps, so the watcher gets one list that shows the room back
    // with its new value.
    first->setRoomProperty("C0", 5);
    first->setRoomVisible(true);
    run();
    // This is no lobby key and changes nothing in the list. The next line does: B loses its last
    // member and disappears.
    first->setRoomProperty("secret", 2);
    second->leaveRoom();
    run();
    // Joining the lobby again brings the callback and a full list, even though nothing changed.
    watcher->joinLobby("Tournaments");
    otherVersion->createRoom("A", {});
    run();
    EXPECT_THAT(watcher.take(), ElementsAre("list [B 1/2 C0=2]", "list [A 1/2 C0=5] [B 1/2 C0=2]", "list [A 1/2 C0=5]",
                                            "joined lobby", "list [A 1/2 C0=5]"));
    EXPECT_THAT(otherLobby.take(), IsEmpty());
    // Rooms of different versions are apart, so a second room named A can be created under v2
    // while the first one lives on.
    EXPECT_TRUE(otherVersion->isMaster());
}

TEST_F(RoomClientTest, RandomJoinsFillTheOldestMatchAndNeverOverfillIt) {
    inRoom("Other heat", heat(1));
    inRoom("Hidden", heat(3))->setRoomVisible(false);
    inRoom("Other size", heat(3, 6));
    inRoom("Older", heat(3));
    inRoom("Newer", heat(3));
    Player* seekers[] = {&inLobby(), &inLobby(), &inLobby()};
    // All three ask in the same frame. Older and Newer each have one of two places left, so the
    // service must count the first seeker before it places the second, and the third finds
    // nothing. The other rooms fail on their C0, their visibility or their size.
    for (Player* seeker : seekers) (*seeker)->joinRandomRoom("C0 = 3", 2);
    run();
    EXPECT_EQ((*seekers[0])->room().name, "Older");
    EXPECT_EQ((*seekers[1])->room().name, "Newer");
    EXPECT_THAT(seekers[2]->take(), Contains("random failed"));
}

TEST_F(RoomClientTest, TheMasterPassesToRacersBeforeSpectators) {
    Player& creator = inRoom();
    Player& spectator = inRoom();
    Player& racer = inRoom();
    // Type 2 marks a spectator. Actor 2 would be next by number, but the master role skips to
    // racer 3 and falls to the spectator only when nobody else is left.
    spectator->setPlayerProperty("type", 2);
    settle();
    creator->leaveRoom();
    run();
    EXPECT_TRUE(racer->isMaster());
    racer.line->cut();
    run();
    EXPECT_THAT(spectator.take(), ElementsAre("1 (P1) left, now 2, master 3", "3 (P3) left, now 1, master 2"));
    EXPECT_EQ(racer.take().back(), "disconnected");
}

TEST_F(RoomClientTest, OnlyADeadLineTimesOut) {
    Player& holder = inRoom();
    Player& waiter = inRoom();
    holder.line->setDead(true);
    // These 660 frames outlast the patience of both ends with a dead line. The waiter is just as
    // quiet as far as the test goes, yet it must stay.
    run(11 * 60);
    EXPECT_THAT(waiter.take(), ElementsAre("1 (P1) left, now 1, master 2"));
    EXPECT_THAT(holder.take(), ElementsAre("disconnected"));
}

TEST_F(RoomClientTest, OwnWritesShowAtOnceAndStaleOnesOverwriteNothing) {
    Player& master = inRoom("A", {.properties = {{"C2", 0}, {"C8", ""}}});
    Player& guest = inRoom();
    // This copy still holds the empty C8. The service has the guest's 102 by the time the copy is
    // written back, but the master has not seen it, so only C2, which differs from the master's
    // own view, may be changed.
    RoomProperties wholeTable = master->room().properties;
    wholeTable.set("C2", -1);
    guest->setRoomProperty("C8", "102");
    server_.step();
    master->setRoomProperties(wholeTable);
    // The guest writes 9 without having seen the master's -1. The late value loses, and the
    // guest's own view returns to -1.
    guest->setRoomProperty("C2", 9);
    run();
    EXPECT_THAT(master.take(), ElementsAre("room C8=102", "room C2=-1"));
    EXPECT_EQ(guest->room().properties, (RoomProperties{{"C2", -1}, {"C8", "102"}}));

    server_.setDelay(5);
    // With the delay, echoes of earlier laps keep arriving while newer ones are written. An echo
    // of lap 5 must not set the local value back when the client is already at lap 9.
    for (int lap = 1; lap < 30; ++lap) {
        master->setPlayerProperty("lap", lap);
        master->setRoomProperty("C2", lap);
        run(1);
        ASSERT_EQ(master->player(1)->properties.getInt("lap"), lap);
        ASSERT_EQ(master->room().properties.getInt("C2"), lap);
    }
}

TEST_F(RoomClientTest, UnderDelayEveryMemberSeesOneOrderAndOneRoom) {
    Player* members[] = {&inRoom(), &inRoom(), &inRoom(), &inRoom()};
    server_.setDelay(8);
    for (int turn = 0; turn < 60; ++turn) {
        // Seven steps modulo four visits the members in the order 0, 3, 2, 1, so neighbouring
        // turns come from different members and each gets 15 of the 60.
        Player& member = *members[turn * 7 % 4];
        member->send("Say", RoomTarget::All, std::to_string(turn));
        member->setRoomProperty("C8", std::to_string(turn));
        member->setPlayerProperty("lap", turn);
        run(1);
    }
    // More frames than the delay, so that everything under way arrives. Each turn causes three
    // events, which makes 180 lines per member, the sender's own included.
    run(20);
    const auto order = members[0]->take();
    const RoomState room = (*members[0])->room();
    EXPECT_THAT(order, SizeIs(180));
    for (Player* member : std::span(members).subspan(1)) {
        EXPECT_EQ(member->take(), order);
        EXPECT_EQ((*member)->room(), room);
    }
}

TEST_F(RoomClientTest, MessagesReachTheirTargetsAlone) {
    Player& master = inRoom();
    Player& sender = inRoom();
    Player& third = inRoom();
    // Messages must get through while game time stands still.
    setTimeScale(0);
    sender->send("Say", RoomTarget::Others, "others");
    sender->send("Say", RoomTarget::All, "all");
    sender->send("Say", RoomTarget::Master, "master");
    sender->sendTo("Say", 3, "third");
    // Nobody has number 9, so this goes nowhere and disturbs nobody.
    sender->sendTo("Say", 9, "nobody");
    run();
    EXPECT_THAT(master.take(), ElementsAre("2: others", "2: all", "2: master"));
    EXPECT_THAT(sender.take(), ElementsAre("2: all"));
    EXPECT_THAT(third.take(), ElementsAre("2: others", "2: all", "2: third"));
}

TEST_F(RoomClientTest, HandlersGetOnlyFittingArgumentsFromAllowedSenders) {
    Player& master = inRoom();
    Player& receiver = inRoom();
    Player& forger = inRoom();
    std::vector<std::string> calls;
    const auto move = [&](int id, Vec3 to, float time) { calls.push_back(fmt::format("{} {} {}", id, to.z, time)); };
    const auto start = [&](const std::vector<int>& order) { calls.push_back(fmt::format("start {}", order.at(0))); };
    Component& owner = receiver.owner();
    receiver->onMessage(owner, "Move", move, fromNamedActor);
    receiver->onMessage(owner, "Start", start, fromMaster);

    // Of these seven calls two get through. Refused are a start from someone who is not master, a
    // move that names actor 1 though 3 sent it, an integer where a float belongs, a missing
    // argument and a vector of NaN. The largest finite float is still accepted.
    master->send("Start", RoomTarget::Others, std::vector{1, 2});
    forger->send("Start", RoomTarget::Others, std::vector{3, 2});
    forger->send("Move", RoomTarget::Others, 1, kForward, 1.f);
    forger->send("Move", RoomTarget::Others, 3, kForward, 1);
    forger->send("Move", RoomTarget::Others, 3, kForward);
    forger->send("Move", RoomTarget::Others, 3, Vec3(NAN), 1.f);
    forger->send("Move", RoomTarget::Others, 3, kForward, kLargestFloat);
    run();
    EXPECT_THAT(calls, ElementsAre("start 1", "3 1 3.4028235e+38"));
    EXPECT_THAT(receiver.warnings(), SizeIs(5));

    // A handler whose owner is inactive is not called, even for a message that passed before.
    owner.object().setActive(false);
    master->send("Start", RoomTarget::Others, std::vector{1, 2});
    run();
    EXPECT_THAT(calls, SizeIs(2));
}

TEST_F(RoomClientTest, AFailingHandlerEndsThatCallAlone) {
    Player& sender = inRoom();
    Player& receiver = inRoom();
    Component& owner = receiver.owner();
    receiver->onMessage(owner, "Fail", [] { throw std::runtime_error("broken"); });
    sender->send("Fail", RoomTarget::Others);
    sender->send("Say", RoomTarget::Others, "next");
    run();
    EXPECT_THAT(receiver.take(), ElementsAre("1: next"));
    EXPECT_THAT(receiver.errors(), SizeIs(1));
    // The receiver holds the error that this test wants. It has to go before TearDown, which
    // expects none, and its reference is dead from here on.
    players_.pop_back();
}

TEST_F(RoomClientTest, HoldsEventsFromASceneRequestUntilTheTargetSceneHasStarted) {
    Player& master = inRoom();
    Player& loader = inRoom();
    Component& owner = loader.owner();
    // The request closes the gate in the middle of a batch: the message right behind it already
    // has to wait.
    loader->onMessage(owner, "Load", [] { runtime().requestScene(RoomProbe::kLoadingScene); });
    master->send("Load", RoomTarget::Others);
    master->send("Say", RoomTarget::Others, "racers");
    run();
    loader->send("Say", RoomTarget::Others, "still sending");
    // This is as long as the timeout test waits, and the loader, though it holds its events, must
    // not be taken for dead.
    run(11 * 60);
    EXPECT_THAT(master.take(), ElementsAre("2: still sending"));
    master->disconnect();
    run();
    EXPECT_THAT(loader.take(), IsEmpty());
    // The master's departure is held as well, so room state and callbacks change together, once
    // the target scene runs.
    EXPECT_FALSE(loader->isMaster());

    loader.game().requestScene(RoomProbe::kTargetScene);
    run();
    EXPECT_THAT(loader.take(), ElementsAre("1: racers", "1 (P1) left, now 1, master 2"));
}

TEST_F(RoomClientTest, AConditionHoldsBetweenTwoEventsAndDisconnectingDiscardsThem) {
    Player& sender = inRoom();
    Player& builder = inRoom();
    bool spawning = false;
    Component& owner = builder.owner();
    builder->holdWhile(owner, [&] { return spawning; });
    // The handler raises the condition itself, so each release lets exactly one event through
    // before the next is held.
    builder->onMessage(owner, "Say", [&](const std::string&) { spawning = true; });
    for (const char* text : {"one", "two", "three"}) sender->send("Say", RoomTarget::Others, text);
    run();
    EXPECT_THAT(builder.take(), ElementsAre("1: one"));
    spawning = false;
    run();
    EXPECT_THAT(builder.take(), ElementsAre("1: two"));

    builder->disconnect();
    run();
    EXPECT_THAT(builder.take(), ElementsAre("disconnected"));
    // The third message was still waiting at the disconnect. Lifting the condition must not bring
    // it back in the new connection.
    spawning = false;
    builder->connect("v1", "5");
    run();
    EXPECT_THAT(builder.take(), ElementsAre("connected", "ready"));
}

}  // namespace
}  // namespace vx
