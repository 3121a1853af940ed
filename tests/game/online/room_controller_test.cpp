// The room controller and its receiver: the order, forged messages, and heats.
#include "content/scenes/room_building.h"
#include "content/screens/online/room_widgets.h"
#include "game/app/comunication.h"
#include "game/online/rooms/multiplayer_rpcs.h"
#include "game/online/rooms/room_messages.h"
#include "tests/game/online/room_fixture.h"

namespace vx {
namespace {

using namespace roomMessages;
using RoomController = RoomTest;
using Order = std::vector<int>;

int pieceCount() { return findObject("Track")->childCount(); }

TEST_F(RoomController, ForgedAndRepeatedMessagesChangeNothing) {
    gather(3);
    // Indexing the party makes that game the current one, so the rooms() calls that follow speak
    // for its client. Game 1 is actor 2, who is not the master.
    party[1];
    rooms().send(kStartGame, RoomTarget::Others, Order{2, 1, 3});
    rooms().send(kKickPlayer, RoomTarget::Others);
    // Even the master's own messages must do nothing here, because building has not begun.
    party[0];
    rooms().send(kLoadGame, RoomTarget::Others);
    rooms().send(kPassTurn, RoomTarget::Others);
    rooms().setRoomProperties({{"C4", std::numeric_limits<int>::max()}, {"C5", 10}});
    party[2].step(5);
    EXPECT_TRUE(rooms().inRoom());
    EXPECT_FALSE(roomOf(2).trackBuildingStarted);

    party.startBuilding();
    party[2].step(5);
    // Counted after the start has settled, as the baseline that the third game and then all games
    // are compared with.
    const int pieces = pieceCount();
    // It is Ada's turn, so a piece, a pass or an undo from the second racer must leave the turn
    // and the track alone.
    party[1];
    rooms().send(kFixPiece, RoomTarget::Others, 0.2f, 0.1f, 0.f);
    rooms().send(kPassTurn, RoomTarget::Others);
    rooms().send(kUndo, RoomTarget::Others, 3);
    rooms().send(kLoadGame, RoomTarget::Others);
    rooms().send(kStatusResponse, RoomTarget::Others, 1, std::string("{}"));
    party[0];
    // The master repeats its start with a shorter order. Had it been taken, playerIDs would read
    // 3, 1 in place of 1, 2, 3.
    rooms().send(kStartGame, RoomTarget::Others, Order{3, 1});
    rooms().send(kStatusResponse, RoomTarget::Others, 1, std::string("{}"));
    rooms().send(kFixPiece, RoomTarget::Others, 1e30f, 0.1f, 0.f);
    roomOf(0).BtnStartGame();
    party[2].step(5);
    for (int i = 0; i < party.size(); ++i) {
        EXPECT_EQ(roomOf(i).playerIDs, (Order{1, 2, 3}));
        EXPECT_EQ(roomOf(i).TurnProcessor(), "Ada");
        EXPECT_EQ(pieceCount(), pieces);
        EXPECT_EQ(party[i].sceneIndex(), scenes::kPrivateRooms);
    }
    EXPECT_EQ(party[0].line().sent("create_game").size(), 2u);

    // The track goes to whoever asked, not to the player that they name.
    Driver& fan = addRogue(kSpectatorType);
    intrude(fan);
    // The fan names actor 2 in its request, yet the response must turn up in the fan's own log.
    rooms().send(kRequestStatus, RoomTarget::Master, 2);
    fan.step(5);
    EXPECT_TRUE(fan.logged(kStatusResponse));
}

TEST(RoomOrder, ALeaveKeepsTheTurnWithItsRacerOrHandsItToTheNext) {
    struct Case {
        int turn, leaver;
        const char* next;
    };
    // With Ada, Ben and Cleo in order: Ada leaves on her turn and Ben follows; Ada leaves on Ben's
    // turn and he keeps it, though his index drops from 1 to 0; Cleo leaves on hers and the turn
    // wraps round to Ada.
    for (const auto [turn, leaver, next] : {Case{0, 0, "Ben"}, {1, 0, "Ben"}, {2, 2, "Ada"}}) {
        TestServer server;
        Party party(server, 3);
        party.gather();
        party.startBuilding();
        for (int i = 0; i < turn; ++i) {
            // The steps let the previous pass arrive and make this game current, so self() is the
            // controller of the racer whose turn it is.
            party[i].step(5);
            MultiplayerController::self()->PassTurn();
        }
        party[leaver].step(5);
        party[leaver].press("Back");
        party[leaver].press("Leave");
        for (int i = 0; i < party.size(); ++i) {
            if (i == leaver) continue;
            party[i].step(5);
            EXPECT_EQ(MultiplayerController::self()->TurnProcessor(), next) << turn << leaver;
            // One movable piece for each client: the leaver's must be gone and the next racer's
            // must not be doubled.
            EXPECT_EQ(findAllWithTag("Moveable").size(), 1u);
        }
    }
}

// A racer who leaves by a button is told to the others in the same words as one whose game has gone, in the room
// and on the board.
TEST_F(RoomController, EveryDepartureIsToldInTheSameWords) {
    gather(5);
    // Steps each remaining game before it looks, since the news has to travel through the server
    // first.
    const auto toldByAll = [&](const std::vector<int>& stay, const std::string& news) {
        for (const int i : stay) {
            party[i].step(5);
            EXPECT_TRUE(party[i].sees(news)) << i << " " << news;
        }
    };
    party[4].press("Back");
    party[4].press("Leave");
    toldByAll({0, 1, 2, 3}, "Eli left the room.");
    party.quit(4);
    // Dev's game ends without any button, unlike Eli's, which had left the room before it was
    // closed.
    party.quit(3);
    toldByAll({0, 1, 2}, "Dev left the room.");

    // Mid-build, Esc asks first, as the back arrow does, and Esc again stays.
    party.startBuilding();
    party[2].tap(Key::Escape);
    ASSERT_TRUE(party[2].sees("Leave the room?"));
    party[2].tap(Key::Escape);
    party[2].step(5);
    EXPECT_FALSE(party[2].sees("Leave the room?"));
    EXPECT_TRUE(rooms().inRoom());
    party[2].press("Back");
    party[2].press("Leave");
    toldByAll({0, 1}, "Cleo left the room.");
}

TEST_F(RoomController, ASuccessorStartsWithThoseWhoCameLaterAndAFinishedTrackStaysFinished) {
    gather(4);
    party[0].press("Back");
    party[0].press("Leave");
    party[1].pressWhenReady("Track 1");
    party[1].press("Play");
    party[3].step(5);
    // Actor numbers are not reassigned: with the first racer gone the order starts at 2, and it
    // includes those who joined after the new master.
    EXPECT_EQ(roomOf(3).playerIDs, (Order{2, 3, 4}));
    const int pieces = pieceCount();

    party[1].press("Back");
    party[1].press("Leave");
    party[2].step(5);
    EXPECT_EQ(pieceCount(), pieces);
    // The second successor inherits a finished track, so it is offered the race and not another
    // build.
    EXPECT_TRUE(party[2].canPress("Start race"));
    EXPECT_FALSE(party[2].shows("Play"));
}

void buildSmallHeatScene() {
    using namespace kit;
    using Room = MultiplayerController;
    Object& network = createObject("Room controller");
    auto& room = network.add<Room>();
    // Two places, so the second racer to enter fills the heat.
    room.maxPlayersInRoom = 2;
    network.add<MultiplayerRPCs>();
    addRoomBuilder(room);
    canvas("Canvas",
           {button("Enter", call(room, &Room::StartMultiplayerSession)).at(Anchor::Top),
            button("Buy", call(room, &Room::BuyTicket_Btn)).at(Anchor::Left).hidden().bind(room.BuyTicketPanel),
            roomOverlays(room)});
}

TEST_F(RoomController, AHeatTakesATicketFindsItsOwnKindAndStartsWhenFull) {
    // Each call adds a new game, takes it through a refused and a successful purchase, and returns
    // it inside a room.
    const auto enter = [&](int heat) -> Driver& {
        Driver& game = party.add({.scene = buildSmallHeatScene});
        game.wait(0.5f);
        app().DS_SUB_LVL = heat;
        // Half a credit short of the 100,000 needed. The missing 0.5 is shown as 1, and the
        // refusal comes before any connection is made.
        app().VorlixCredits = 99'999.5f;
        game.press("Enter");
        game.press("Buy");
        EXPECT_TRUE(game.sees("You Need 1 to purchase"));
        EXPECT_FALSE(rooms().isConnected());
        game.press("OK");
        app().VorlixCredits = 100'000;
        // This purchase takes the whole balance, down to 0. The next press of Enter then goes on
        // to a room without a second purchase.
        game.press("Enter");
        game.press("Buy");
        EXPECT_TRUE(game.sees("Balence is : 0 VC"));
        game.press("OK");
        // As after watching a match.
        rooms().setPlayerProperty(kPlayerTypeKey, kSpectatorType);
        game.press("Enter");
        game.waitUntil([] { return rooms().inRoom(); });
        game.step(5);
        return game;
    };
    EXPECT_TRUE(enter(3).logged("C0 = 3 AND C1 = \"team\" AND C8 NOT LIKE '%1%'"));
    // Another heat must not match the waiting room, so this game sits alone in its own.
    enter(2);
    EXPECT_EQ(rooms().room().playerCount(), 1);
    // Joins the first game's room and fills it, which starts the building with no button pressed.
    // The order of 1 and 2 also shows that the stale spectator type did not keep either racer out.
    enter(3);
    EXPECT_EQ(roomOf(2).playerIDs, (Order{1, 2}));
    EXPECT_TRUE(roomOf(0).isMyTurn());
    // roomOf(0) has just made the first game current, so this reads the full heat, now closed and
    // unlisted.
    EXPECT_FALSE(rooms().room().open || rooms().room().visible);
    EXPECT_TRUE(roomOf(2).boudaryParent->child(rooms().room().properties.getInt("C5")).isActive());
    EXPECT_FALSE(roomOf(1).trackBuildingStarted);
}

}  // namespace
}  // namespace vx
