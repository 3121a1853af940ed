// Bets against the real web service, and the betting rooms.
#include <gtest/gtest.h>

#include "content/scenes/room_building.h"
#include "content/screens/online/private_room_screens.h"
#include "content/screens/online/room_widgets.h"
#include "contract/endpoints.h"
#include "contract/prices.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/online/race/race_messages.h"
#include "game/online/room_keys.h"
#include "game/online/rooms/betting_rooms.h"
#include "game/online/rooms/room_messages.h"
#include "game/online/watching/l9_watcher_track_building.h"
#include "game/online/watching/watcher_bets.h"
#include "game/race/control/online_setup.h"
#include "tests/support/track_crew.h"
#include "tests/support/watched_room.h"

namespace vx {
namespace {

// What a spectator has left once admitted, as entry costs one ticket. With the stake taken off as
// well it is the sum after one bet, and the tests compare both exactly.
constexpr float kAfterTicket = Party::kCredits - prices::kSpectatorTicket;
constexpr float kAfterBet = kAfterTicket - prices::kBet;

// The bets component sits on the same object as the room client, so it is reached through the
// client of the given game.
SpectatorBets& betsOn(Driver& game) { return clientOn(game).object().get<SpectatorBets>(); }

// Rows count from 0 in the order of the table, and the fourth child of a row is its button: row 1
// gives the button beside Ben.
Ref<Object> betButton(Driver& game, int row) { return betsOn(game).ttRowsContainer->child(row).child(3); }

float balanceOn(Driver& game) {
    // `app()` takes no game and answers for the one in use, so the switch has to come before the
    // read.
    game.use();
    return app().VorlixCredits;
}

/// The menu takes the balance from the web service.
float balanceAtHome(Driver& game, const std::string& wayOut) {
    // `wayOut` is the button that leaves the race, "OK" or "Main menu" depending on how it ended.
    // The wait after the menu loads leaves time for the service's answer; without it the balance
    // read could still be the one from the race.
    game.press(wayOut);
    game.waitForScene(scenes::kMainMenu);
    game.wait(1);
    return balanceOn(game);
}

// One spectator is already in when a test body begins. Tests admit others before `open` and pass
// them to it, or admit them later when the moment of arrival is what they check.
struct Betting : testing::Test {
    /// Returns with the table on the screens: Ada in the first row, Ben in the second.
    void open(const std::vector<Driver*>& spectators) {
        // Each spectator passed in has the cars before the time trial is skipped, and the pause at
        // the end lets the table come up.
        room.party.enterRace();
        for (Driver* spectator : spectators) room.waitForCars(*spectator);
        room.skipTimeTrial();
        game.wait(1.5f);
    }

    WatchedRoom room{{.password = "secret"}};
    // Initialised from `room`, so it has to stay declared after it.
    Driver& game = room.admit();
};

TEST_F(Betting, AWinningBetIsPaidOnceAndALosingOneIsNot) {
    Driver& loser = room.admit();
    open({&game, &loser});
    EXPECT_EQ(game.textOf("Trial row(Clone)"), "1 Ada (time over) Bet 100,000 VC");
    // The answer to the first bet is held back so that the next two presses fall while it is
    // pending. Three presses must give one request and take one stake, whether the later press is
    // on the same row or the other.
    game.line().delay(std::string(endpoints::kBetOnPlayer), 60);
    game.press(betButton(game, 0));
    game.press(betButton(game, 0));
    game.press(betButton(game, 1));
    game.waitForText("Selected");
    EXPECT_EQ(game.line().sent(endpoints::kBetOnPlayer).size(), 1u);
    EXPECT_EQ(balanceOn(game), kAfterBet);
    EXPECT_FALSE(betButton(game, 1)->isActive());

    room.crew.startRace();
    // This bet comes after the race has started, while the table is still up, and placing it
    // closes the table.
    loser.press(betButton(loser, 1));
    loser.step(5);
    EXPECT_FALSE(loser.shows("Time trial table"));
    // Ben drops out, so Ada wins: the bet on the first row is paid and the one on the second is
    // lost.
    room.party[1].roomLine().cut();
    room.crew.driveToEnd();
    game.waitForText("You won 100,000 VC in race on winning player.");
    loser.waitForText("Unfortunately your player lost the race.");
    // Only a win carries the chequered flag.
    game.step(1);
    loser.step(1);
    EXPECT_EQ(game.find("Message_Icon").get<Text>().text, "sports_score");
    EXPECT_EQ(loser.find("Message_Icon").get<Text>().text, "info");
    room.party[0].use();
    // Ada's game reports the end with her as the winner, after the win has already been announced.
    // The balance must still show a single payment: `kAfterBet` plus 100,000, not plus 200,000.
    service().EndGame(roomGameId(), room.party.account(0).id, {});

    game.press("OK");
    loser.press("OK");
    EXPECT_EQ(balanceAtHome(game, "Main menu"), kAfterBet + 100'000);
    EXPECT_EQ(balanceAtHome(loser, "Main menu"), kAfterBet);
}

TEST_F(Betting, AFailedBetCostsNothingAndACancelledGameRefunds) {
    open({&game});
    // The request cannot get through, so no stake may stay taken. The failure must also leave
    // betting open, as the next bet, on the other row, has to be accepted.
    game.line().reachable = false;
    game.press(betButton(game, 0));
    game.waitForText("The bet was not accepted");
    EXPECT_EQ(balanceOn(game), kAfterTicket);

    game.line().reachable = true;
    game.press(betButton(game, 1));
    game.waitForText("Selected");
    EXPECT_EQ(balanceOn(game), kAfterBet);

    room.crew.startRace();
    // With one racer left the race can still be finished, so no cancellation may show. It comes
    // when the second racer goes too and nobody is home.
    room.party[0].roomLine().cut();
    game.wait(2);
    EXPECT_FALSE(game.sees("Game Cancelled!"));
    room.party[1].roomLine().cut();
    game.waitForText("Game Cancelled!");
    // The stake comes back but the ticket does not, so the balance is `kAfterTicket` and not
    // `Party::kCredits`.
    EXPECT_EQ(balanceAtHome(game, "OK"), kAfterTicket);
}

TEST_F(Betting, ASpectatorWhoLosesTheServerIsToldWhatBecomesOfTheBet) {
    open({&game});
    game.press(betButton(game, 0));
    game.waitForText("Selected");
    // The spectator's own line is cut and the racers stay connected. Its game cannot tell which
    // side broke, so the message has to cover both cases.
    game.roomLine().cut();
    game.waitForText("Disconnected from server!");
    EXPECT_TRUE(
        game.sees("while nobody has finished, no place in it counts and your bet is refunded in full. If "
                  "only your own connection broke, the race goes on without you."));
}

TEST_F(Betting, ARaceWhoseRacersAllLeaveBeforeItsEndIsToldIsStillFinished) {
    open({&game});
    game.press(betButton(game, 0));
    game.waitForText("Selected");
    room.crew.startRace();
    // The master's report goes through, but it has left before the answer that would have told the spectator.
    room.party[0].line().loseReplies(std::string(endpoints::kEndGame), 1);
    room.crew.driveToEnd();
    for (int racer = 0; racer < 2; ++racer) room.party[racer].roomLine().cut();
    game.wait(3);
    EXPECT_FALSE(game.sees("Game Cancelled!") || game.sees("Game Error!"));
    // The test does not fix who wins, so either verdict will do, as long as the spectator gets
    // one.
    EXPECT_TRUE(game.sees("You won 100,000 VC") || game.sees("Unfortunately your player lost the race."));
    EXPECT_TRUE(game.line().sent(endpoints::kCancelGame).empty());
}

TEST_F(Betting, NoBetIsTakenWithoutTheStakeOrAfterTheFirstMinute) {
    open({&game});
    // One credit short of the stake, so this press must send nothing. The request count further
    // down relies on that: the one it finds is the refused bet that follows.
    app().VorlixCredits = prices::kBet - 1;
    game.press(betButton(game, 0));
    app().VorlixCredits = kAfterTicket;
    // The HTTP code says success and the body says error, so a game that looked at the code alone
    // would take the bet as accepted.
    game.line().answerWith(std::string(endpoints::kBetOnPlayer), 200, R"({"status": "error"})");
    game.press(betButton(game, 0));
    game.waitForText("The bet was not accepted");
    EXPECT_EQ(game.textOf("Countdown"), "60") << "it stands still in the time trial";

    room.crew.startRace();
    game.use();
    const float start = timeSinceSceneLoad();
    // `betPlaced` also turns true when betting closes, though no bet was accepted here, so it
    // tells that no more can be placed.
    room.crew.driveUntil([&] { return betsOn(game).betPlaced; }, "the end of betting");
    EXPECT_NEAR(timeSinceSceneLoad() - start, 60, 1);
    game.press("Times");
    EXPECT_FALSE(game.shows("Bet"));
    // Goes past the hidden button, to check that the method itself refuses once betting is closed.
    betsOn(game).PlaceBetOnPlayer(room.party.account(0).id, 1);
    EXPECT_EQ(game.line().sent(endpoints::kBetOnPlayer).size(), 1u);
    EXPECT_EQ(balanceOn(game), kAfterTicket);

    // The service is unreachable before the racers leave, so the spectator gets an error here
    // instead of "Game Cancelled!".
    game.line().reachable = false;
    for (Driver* racer : room.racerGames) racer->roomLine().cut();
    game.waitForText("Game Error!");
}

TEST_F(Betting, BettingClosesAtTheFirstFinishWithinTheMinute) {
    open({&game});
    room.crew.startRace();
    // A race over sooner than a minute: the leader's word that it is home, as its game sends it at the line.
    room.party[0].use();
    // Goes out from Ada's game, which is in use, to everyone else in the room, so the spectator
    // hears of a finish although no car has been driven there.
    raceMessages::kRaceComplete.send(RoomTarget::Others, rooms().localActor());
    game.waitUntil([&] { return betsOn(game).betPlaced; }, "the end of betting", 10);
    game.press("Times");
    EXPECT_FALSE(game.shows("Bet"));
    betsOn(game).PlaceBetOnPlayer(room.party.account(1).id, 2);
    EXPECT_TRUE(game.line().sent(endpoints::kBetOnPlayer).empty());
    EXPECT_EQ(balanceOn(game), kAfterTicket);
}

TEST_F(Betting, SomeoneWhoComesBeforeTheStartMayBetAndSomeoneWhoComesAfterItMayNot) {
    open({&game});
    Driver& inTime = room.admit();
    room.waitForCars(inTime);
    room.crew.startRace();
    inTime.pressWhenReady("Bet");
    inTime.step(5);
    // The bet went to the first row, Ada's, although this spectator came after the table had
    // opened for the other.
    EXPECT_EQ(betsOn(inTime).betPlacedPlayerID, room.party.account(0).id);

    Driver& late = room.admit();
    room.waitForCars(late);
    late.press("Times");
    EXPECT_TRUE(late.sees("Betting is closed."));
    EXPECT_FALSE(late.shows("Bet") || late.shows("Countdown"));
}

// `door` is the button that opens the list: "Rooms" for those who race, "Spectate" for those who
// watch.
void enterBettingRooms(Driver& game, const std::string& door) {
    game.loadScene(scenes::kBettingRooms);
    game.pressWhenReady(door);
    game.waitUntil([] { return instanceOf<L9_Interface>()->roomsPanel->isActive(); }, "the room list");
    game.step(5);
}

TEST(BettingRooms, ARoomIsBuiltRacedAndWatched) {
    TestServer server;
    Party party(server, 3);
    Driver &master = party[0], &racer = party[1], &spectator = party[2];
    // The master goes first, as the room has to exist before the others can join it by name.
    enterBettingRooms(master, "Rooms");
    createRoom(master, Party::kRoom);
    chooseTeamAndColor(master, 0, 1);
    enterBettingRooms(racer, "Rooms");
    joinRoom(racer, Party::kRoom);
    chooseTeamAndColor(racer, 1, 2);
    enterBettingRooms(spectator, "Spectate");
    joinRoom(spectator, Party::kRoom);
    EXPECT_TRUE(spectator.line().sent(endpoints::kSpectatorUpdate).empty()) << "there is no wait for the start";
    EXPECT_TRUE(spectator.logged("LoadAvailableTickets :") && master.logged("AddPlayerInGame :"));

    master.press("Play");
    TrackCrew({&master, &racer}).closeTrack();
    master.pressWhenReady("Start race");
    master.waitForScene(scenes::kOnlineRace);
    RaceCrew crew({&master, &racer});
    crew.waitForList();
    for (Driver* game : crew.present()) {
        // Each game has its own `OnlineSetup`, so the time is set to zero in both racers' games,
        // each after its own `use()`.
        game->use();
        OnlineSetup::self()->totalTrackTime = 0;
    }
    crew.startRace();
    crew.driveToEnd();
    EXPECT_EQ(outcomeOn(master), outcomeOn(racer));
    EXPECT_EQ(outcomeOn(master).totalTimes.size(), 2u);
    spectator.waitForText("Race results");
}

void buildSceneWithOwnController() {
    auto& room = createObject("Room").add<L10_Bet_MultiplayerController>();
    // Set by hand, as the test using this scene buys no ticket.
    room.IsTicketPurchased = true;
    room.object().add<L10_Bet_MultiplayerRPCs>();
    auto& lobby = room.object().add<L10_Bet_Interface>();
    addRoomBuilder<L10_Bet_MultiplayerTrackBuildingController>(room);
    kit::canvas("Canvas", {privateRoomScreens("Betting rooms", room, lobby), roomOverlays(room)});
}

// Pressing "Play" must start the building and leave its trace in the log, while no master update
// goes to the web service.
TEST(BettingRooms, TheirOwnControllerTellsTheRoomAndNotTheWebService) {
    TestServer server;
    Driver game({.server = &server, .account = server.newAccount("Ada"), .scene = buildSceneWithOwnController});
    game.pressWhenReady("Rooms");
    game.waitForText("No rooms");
    createRoom(game, Party::kRoom);
    chooseTeamAndColor(game, 0, 1);
    game.press("Play");
    game.wait(1);
    EXPECT_TRUE(MultiplayerController::self()->trackBuildingStarted);
    EXPECT_TRUE(game.logged("allowspectator"));
    EXPECT_TRUE(game.line().sent(endpoints::kMasterPlayerUpdate).empty());
}

TEST(SpectatorTrackBuilding, TakesTheBuildersMessagesInSilence) {
    TestServer server;
    Driver game({.server = &server, .account = server.newAccount("Ada"), .scene = [] {
                     createObject("Building").add<L9_Spectator_TrackBuilding>();
                 }});
    connectToRooms();
    game.waitUntil([] { return rooms().isConnectedAndReady(); });
    rooms().createRoom("Room", {});
    game.waitUntil([] { return rooms().inRoom(); });
    // `RoomTarget::All` includes the sender, so one game alone in the room receives its own
    // messages.
    rooms().send(roomMessages::kFixPiece, RoomTarget::All, 0.f, 0.f, 0.f);
    rooms().send(roomMessages::kUndo, RoomTarget::All, 3);
    game.step(5);
    // The two messages are a pair: the undo has no receiver and is logged, which shows that the
    // missing entry for the piece means it was received.
    EXPECT_FALSE(game.logged(roomMessages::kFixPiece));
    EXPECT_TRUE(game.logged(roomMessages::kUndo)) << "a message without a receiver is logged";
}

}  // namespace
}  // namespace vx
