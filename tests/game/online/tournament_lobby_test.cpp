/*
 * Plays a tournament with several simulated games against one test server, then checks both what
 * the windows show and what the service has booked. The fixture seats accounts in a party, buys
 * their tickets and walks them through list, stage and prompt into the room, where a clock or a
 * full house starts the track building. Helpers such as rooms(), preferences() and instanceOf()
 * speak for the game in use, so the last Driver that was used or acted decides whose state a line
 * reads. Games and server share the fixture's `now`, so a test passes a deadline by adding seconds
 * instead of waiting.
 */
#include <gtest/gtest.h>

#include "contract/endpoints.h"
#include "engine/core/format.h"
#include "engine/store/preferences.h"
#include "engine/ui/text.h"
#include "game/app/build_settings.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/app/service_wait.h"
#include "game/online/online_session.h"
#include "game/online/tournaments/gpe_interface.h"
#include "game/online/tournaments/gpe_multiplayer_controller.h"
#include "game/online/tournaments/gpe_timmer.h"
#include "tests/support/race_crew.h"
#include "tests/support/tournament.h"
#include "tests/support/track_crew.h"
#include "tests/support/watched_room.h"

namespace vx {
namespace {

using namespace tournament;

// What an account holds after paying for one 3,000,000 ticket. The balance checks add prizes on
// top, so a second charge or a second payout would show.
constexpr double kAfterTicket = kCredits - 3'000'000;

struct TournamentLobby : testing::Test {
    /// The games and the service share one calendar, which stands still unless `now` is moved.
    /// `racers` is the size of the rooms that the window opens.
    Driver& addPlayer(int racers = 6) {
        // `racers` is captured by value because the function may run after addPlayer's arguments
        // are gone. The calendar reads `now` through `this` at each call, so one assignment in a
        // test moves the time for the games.
        const auto shareCalendar = [this, racers](Runtime& game) {
            game.clock().calendar = [this] { return now; };
            buildSettings().maxPlayersInRoom = racers;
        };
        // The name uses the party's size before the newcomer joins, so the first account is
        // Driver0, the second Driver1, and no two share a name.
        const TestAccount account = server.newAccount("Driver" + toText(party.size()), kCredits);
        return party.add({.account = account, .prepare = shareCalendar});
    }

    Driver& addRacer() {
        // Read before addPlayer, when the size is still the index that the newcomer is about to
        // get. Read afterwards, it would be one too high for party.account.
        const int seat = party.size();
        Driver& game = addPlayer();
        // Each call overwrites `code`, so it holds what the latest purchase returned.
        code = buyTicket(server, party.account(seat));
        enter(game, kQualification, code, seat);
        return game;
    }

    /// One who is let in, and has no time to choose a team before the room starts.
    Driver& addLastRacer() {
        // Goes through list, stage and prompt by hand instead of calling enter, since the room may
        // start as soon as this racer is in. The code is passed straight on, and `code` keeps its
        // earlier value.
        Driver& game = addPlayer();
        openList(game);
        openStage(game);
        knock(game, kQualification, buyTicket(server, party.account(party.size() - 1)));
        game.waitUntil(hasStarted, "the start");
        return game;
    }

    // Three racers are enough for a start once the clock runs down, so the clock is hurried
    // instead of filling six places. Only the third game is waited for, and it is the last one
    // acted on when this returns.
    void startWithThree(const char* track = "Track 1") {
        for (int i = 0; i < 3; ++i) addRacer();
        party[0].press(track);
        hurryClock(party[0]);
        party[2].waitUntil(hasStarted, "the start");
    }

    // Reads the controller of the game in use. It needs nothing from the fixture, so it can be
    // handed to waitUntil as a plain function.
    static bool hasStarted() { return MultiplayerController::self()->trackBuildingStarted; }
    // Asks the service, not the game, so a figure that is merely shown in a window cannot satisfy
    // a check.
    double balance(int player) { return server.service().balance(party.account(player).id); }

    // Seconds since the epoch, one minute before the 14:30 start that a later test announces. It
    // is declared before `server` so that it has its value if the server asks for the time while
    // it is being built.
    double now = *parseDateTime("2031-05-05 14:29");
    // The cast drops fractions of a second. `party` is declared after the server because it is
    // built on it, and is therefore destroyed first.
    TestServer server{{.clock = [this] { return std::chrono::system_clock::from_time_t(static_cast<time_t>(now)); }}};
    Party party{server, 0};
    std::string code;
};

// Runs a qualification to its prizes, tries to collect them twice, then tests the semi-final's
// time limit from both sides: 170 seconds after the win is in time, 181 is too late.
TEST_F(TournamentLobby, TheTopThreeArePaidOnceAndHaveThreeMinutesForTheNextStage) {
    startWithThree();
    party[0].pressWhenReady("Start race");
    RaceCrew({&party[0], &party[1], &party[2]}).driveWholeRace();
    party[0].wait(2);

    const std::vector<int> winners = raceOn(party[0]).RaceWinners();
    ASSERT_EQ(winners.size(), 3u);
    const std::array prizes{1'500'000, 1'000'000, 750'000};
    const std::array discounts{"50% Coupon", "33% Coupon", "25% Coupon"};
    for (int place = 0; place < 3; ++place) {
        // RaceWinners counts players from 1 while the party counts from 0, so winner 3 is
        // party[2].
        const int player = winners[place] - 1;
        Driver& game = party[player];
        EXPECT_EQ(game.sceneIndex(), scenes::kEventRace);
        EXPECT_TRUE(game.sees(discounts[place])) << place;
        EXPECT_FALSE(game.logged(code));

        const std::string& token = party.account(player).token;
        // Reports a result again and claims the coupon again, directly at the service. The balance
        // below must still hold a single prize: for first place kAfterTicket + 1,500,000.
        const GameStats again{.level = webLevel(Mode::GrandPrixEvent), .lap_position = 1};
        server.post(endpoints::kGameState, {{"json", again.ToJson(token, "again" + toText(place))}});
        const Fields claim{{"token", token}, {"room_id", "1"}, {"winnerPos", "1"}};
        EXPECT_EQ(server.post(endpoints::kGpeCouponWinner, claim)["status"], "error");
        EXPECT_EQ(balance(player), kAfterTicket + prizes[place]);
        game.press("OK");
        game.press("Main menu");
    }

    // Leaves 10 of the 180 seconds. In this stage the winner's own e-mail address takes the place
    // of the ticket code.
    now += 170;
    enter(party[0], kSemiFinal, party.account(0).email, 0);
    Driver& late = party[1];
    openList(late);
    openStage(late);
    // Still within the time, but with another winner's address, so this refusal is about whose
    // address it is.
    knock(late, kSemiFinal, party.account(0).email);
    EXPECT_TRUE(late.sees("Invalid Email ID!"));
    // Now 181 seconds have passed, and the same prompt refuses even the player's own address.
    now += 11;
    late.fill("E-mail address", party.account(1).email);
    late.press("Join room");
    EXPECT_TRUE(late.sees("Invalid Email ID!"));
    late.press("Cancel");
    // With the time gone, the player is back at the first stage and must qualify again.
    openStage(late);
    late.waitForText(kQualification);

    // A clock that is put back gets past the prompt, but not past the service.
    party[2].use().clock().calendar = [this] { return now - 60; };
    // This game reckons 181 - 60 = 121 seconds since the win, so its prompt lets the address
    // through and the refusal has to come from the service.
    openList(party[2]);
    openStage(party[2]);
    knock(party[2], kSemiFinal, party.account(2).email);
    party[2].waitForText("did not admit you");
    // Gives the host time to notice a newcomer, and makes its view of the room the one that is
    // counted.
    party[0].wait(1);
    EXPECT_EQ(rooms().room().playerCount(), 1);
}

TEST_F(TournamentLobby, FromTheShopThroughTheFinal) {
    // One purchase per player has to carry through three stages. `code` ends as the last
    // purchase's code, and the three use it for the qualification; later stages take their own
    // addresses.
    for (int i = 0; i < 3; ++i) code = buyTicketInShop(addPlayer());
    // `now` is not moved here, so the limit between two stages cannot run out however long the
    // races take.
    for (const std::string room : {kQualification, kSemiFinal, kFinal}) {
        for (int i = 0; i < 3; ++i) enter(party[i], room, room == kQualification ? code : party.account(i).email, i);
        party[0].press("Track 1");
        hurryClock(party[0]);
        party[0].pressWhenReady("Start race");
        RaceCrew({&party[0], &party[1], &party[2]}).driveWholeRace();
        party[0].wait(2);
        for (int i = 0; i < 3; ++i) {
            party[i].pressWhenReady("OK");
            party[i].pressWhenReady("Main menu");
        }
    }
    // Who wins is left open, so only the sum is checked. The qualification pays 1,500,000 +
    // 1,000,000 + 750,000 = 3,250,000, and one ticket each has been charged.
    EXPECT_EQ(balance(0) + balance(1) + balance(2), 3 * kAfterTicket + 3'250'000 + 6'000'000 + 18'000'000);
}

TEST_F(TournamentLobby, OnlyATicketsHolderWithItsCodeStays) {
    Driver& host = addRacer();
    Driver& guest = addPlayer();
    openList(guest);
    openStage(guest);
    // An empty code and an unknown one are both refused at the prompt, which stays open until
    // Cancel.
    for (const std::string& wrong : {std::string(), std::string("GP0000")}) {
        knock(guest, kQualification, wrong);
        EXPECT_TRUE(guest.sees("Invalid password!")) << wrong;
        guest.press("Cancel");
    }
    // The waiting room lists its codes to everybody, but a borrowed one is not the guest's own: the game turns the
    // guest away before the room, as the service would.
    knock(guest, kQualification, " " + code + " ");
    // The spaces around the code are ignored: the answer is about the missing ticket and not about
    // an invalid password.
    guest.waitForText("Buy one in the shop");
    EXPECT_FALSE(rooms().inRoom());
    host.wait(1);
    EXPECT_EQ(rooms().room().playerCount(), 1);
    // The game refused by itself, so no request to add the player went out, the borrowed code was
    // not kept in the preferences and nothing was charged.
    EXPECT_TRUE(guest.line().sent(endpoints::kAddPlayer).empty());
    EXPECT_EQ(preferences().getString("gpe_room_pass").find(code), std::string::npos);
    EXPECT_EQ(balance(1), kCredits);
}

TEST_F(TournamentLobby, TheClockCountsRacersAloneAndTheStartClosesAnOpenChoice) {
    // One racer with two who watch is no room of three.
    Driver& host = addRacer();
    for (int i = 0; i < 2; ++i) {
        Driver& watcher = addPlayer();
        watcher.step();
        // Set before joining, so that the room does not take the watcher for a racer at first. The
        // step above makes the watcher's game the one in use.
        rooms().setPlayerProperty(kPlayerTypeKey, kSpectatorType);
        connectToRooms();
        rooms().joinLobby("Tournaments");
        watcher.waitUntil([] { return rooms().state() == RoomClientState::InLobby; }, "the lobby");
        rooms().joinRoom(kQualification);
        watcher.waitUntil([] { return rooms().inRoom(); }, "the room");
    }
    host.step(5);
    EXPECT_EQ(rooms().room().playerCount(), 3);
    hurryClock(host);
    host.waitForText("Not Enough Players");
    host.wait(3);
    EXPECT_FALSE(hasStarted());
    // Seats are not reused after quitting: the next three players get 3, 4 and 5, which is why
    // party[3] and account(5) appear below.
    for (int i = 0; i < 3; ++i) party.quit(i);

    // Three racers, the last of whom is still choosing a team when the clock runs down.
    addRacer();
    addRacer();
    Driver& late = addPlayer();
    openList(late);
    openStage(late);
    knock(late, kQualification, buyTicket(server, party.account(5)));
    late.waitForText("Choose your team");
    hurryClock(party[3]);
    late.waitUntil(hasStarted, "the start");
    EXPECT_FALSE(late.shows("Choose your team") || late.shows("Choose your colour"));
}

TEST_F(TournamentLobby, ASkippedStageIsRefusedEvenToTheRoomsCreator) {
    Driver& game = addPlayer();
    openList(game);
    // Sets the progress in the game alone, so that it offers the semi-final. The service knows of
    // no win for this account and must refuse, although the player would be the first in the room.
    preferences().setInt("gpe_tID", 1);
    app().GPE_SUB_LVL = 2;
    openStage(game);
    knock(game, kSemiFinal, party.account(0).email);
    game.waitForText("did not admit you");
    game.press("OK");
    game.wait(1);
    EXPECT_FALSE(rooms().inRoom());
    openStage(game);
    game.waitForText(kQualification);
    EXPECT_EQ(balance(0), kCredits);
}

TEST_F(TournamentLobby, TheClockWaitsForItsTimeAndGivesUpWithTooFewRacers) {
    Driver& game = addPlayer();
    // A fixed answer puts the start at 14:30 while the calendar says 14:29. The code "b" is the
    // second in the ticket list, so the whole list has to be searched.
    game.line().answerWith(endpoints::kTournamentRooms, 200,
                           R"({"status":"success","data":[{"id":1,"level":1,"title":"Grand Prix Qualification A",)"
                           R"("tickets":"a,b","start_time":"14:30"}]})");
    buyTicket(server, party.account(0));
    enter(game, kQualification, "b", 0);
    // Five seconds of play do not move the calendar, so no countdown may appear yet.
    game.wait(5);
    EXPECT_FALSE(game.sees("m : "));
    now += 60;
    game.waitForText("1m : 59s", 3);
    // From 1:59 to 0:09 is 110 seconds; the limit of 112 leaves two to spare. The next limit does
    // the same with the last 9 seconds.
    game.waitForText("0m : 09s", 112);
    game.waitForText("Not Enough Players", 11);
    game.waitForText(kTitle, 3);
    EXPECT_FALSE(rooms().inRoom());
}

TEST_F(TournamentLobby, EveryWindowShowsTheRoomsClockWheneverItEntered) {
    const auto clockOf = [this](int player) {
        party[player].use();
        return instanceOf<GPE_Timmer>()->timer;
    };
    addRacer();
    party[0].wait(20);
    addRacer();
    party[0].wait(15);
    addRacer();
    party[0].wait(1);
    // Makes sure that the count has really run. Clocks that all stood at their first value would
    // agree below and prove nothing.
    ASSERT_LT(clockOf(0), GPE_Timmer::kSeconds - 30);
    for (int player = 1; player < 3; ++player) EXPECT_NEAR(clockOf(player), clockOf(0), 0.5f) << player;
    // A window that stalls, as one does while it lays out the room that it has entered, loses time, and the master's
    // next word puts that right.
    party[2].use();
    // Puts this window five seconds behind the others. Waiting a little longer than one telling
    // interval guarantees that a correction falls due.
    instanceOf<GPE_Timmer>()->timer += 5;
    party[0].wait(GPE_Timmer::kTellInterval + 0.5f);
    EXPECT_NEAR(clockOf(2), clockOf(0), 0.5f);
    // A figure out of the count is no clock.
    party[0].use();
    rooms().setRoomProperty(roomKeys::kClockLeft, 1e9f);
    party[0].wait(1);
    EXPECT_NEAR(clockOf(1), clockOf(0), 0.5f);
}

TEST_F(TournamentLobby, TheSixthRacerStartsTheBuildingWhichNoClockOrLatecomerDisturbs) {
    for (int i = 0; i < 5; ++i) addRacer();
    // With five racers the words appear, but the building has not begun three seconds later; it
    // takes the sixth.
    hurryClock(party[1]);
    party[1].waitForText("Starting the Race");
    party[1].wait(3);
    EXPECT_FALSE(hasStarted());
    addLastRacer();
    // Kept now, while the last racer's game is in use. The colour is then looked up from party[0],
    // which shows that it has reached another window.
    const int last = rooms().localActor();
    EXPECT_FALSE(party[5].shows("Choose your team") || party[5].shows("Choose your colour"));
    // The five before chose green to white: the last drives the blue that is left, in every window.
    party[5].step(2);
    party[0].wait(1);
    ASSERT_TRUE(rooms().player(last));
    EXPECT_EQ(colorNumberOf(*rooms().player(last)), 0);
    EXPECT_EQ(rooms().room().properties.getInt(roomKeys::kTrackId), roomKeys::kBuilding);
    for (int i = 2; i < 6; ++i) party.quit(i);

    // Only two racers are left and two hours have gone by, yet the room stays closed to a ticket
    // holder because its track is being built.
    now += 2 * 60 * 60;
    Driver& late = addPlayer();
    code = buyTicket(server, party.account(6));
    openList(late);
    openStage(late);
    knock(late, kQualification, code);
    EXPECT_TRUE(late.sees("full or racing"));
    party.quit(6);

    TrackCrew({&party[0], &party[1]}).closeTrack();
    party[0].pressWhenReady("Start race");
    party[1].waitForScene(scenes::kEventRace);
}

TEST_F(TournamentLobby, ASpectatorBuysOneTicketAndWatches) {
    startWithThree();
    Driver& fan = addPlayer();
    askToWatch(fan, kQualification);
    EXPECT_TRUE(fan.sees("Tournament: Vorlix Grand Prix\nRoom: Grand Prix Qualification A\nPrice: 150,000 VC"));
    fan.press("Buy ticket");
    fan.waitUntil([] { return rooms().inRoom(); }, "the room");
    EXPECT_EQ(app().VorlixCredits, kCredits - 150'000);
    fan.wait(2);
    // A spectator has no place to give up, so nothing asks.
    fan.press("Back");
    fan.pressWhenReady("Watch a match");
    fan.waitForScene(scenes::kPrivateRooms);
    pickRoom(fan, kQualification);
    fan.waitUntil([] { return rooms().inRoom(); }, "the room, on the same ticket");
    fan.wait(2);
    // The spectator has entered twice and paid once.
    EXPECT_EQ(balance(3), kCredits - 150'000);

    party[0].pressWhenReady("Start race");
    fan.waitForScene(scenes::kSpectating);
    RaceCrew crew({&party[0], &party[1], &party[2]});
    crew.driveTimeTrial();
    EXPECT_EQ(clientOn(fan).gamePlayers.size(), 3u);
    crew.startRace();
    // The standings expect the room's own prizes.
    fan.press("Shutter");
    fan.wait(1);
    for (const char* prize : {"1,500,000 VC", "1,000,000 VC", "750,000 VC"}) EXPECT_TRUE(fan.sees(prize)) << prize;
    crew.driveToEnd();
    fan.wait(2);
    EXPECT_EQ(balance(3), kCredits - 150'000);
}

TEST_F(TournamentLobby, ASpectatorWatchesTheRaceAndBets) {
    startWithThree();
    Driver& fan = addPlayer();
    askToWatch(fan, kQualification);
    fan.press("Buy ticket");
    const std::vector<Driver*> drivers{&party[0], &party[1], &party[2]};
    TrackCrew(drivers).closeTrack();
    party[0].pressWhenReady("Start race");
    fan.waitForScene(scenes::kSpectating);
    RaceCrew(drivers).driveTimeTrial();
    fan.pressWhenReady("Bet");
    fan.waitForText("Selected");
    // 150,000 for the ticket and 100,000 for the bet, as booked by the service.
    EXPECT_EQ(balance(3), kCredits - 150'000 - 100'000);
}

/// The free places that the row of a stage's room shows.
std::string placesShown(Driver& game, const std::string& room) {
    game.use();
    for (const Ref<Object>& row : instanceOf<GPE_Interface>()->roomsListPanel->children()) {
        // Inactive rows are passed over, so a hidden row with the same name cannot answer.
        if (row->isActive() && row->child("name").get<Text>().text == room)
            return row->child("places").get<Text>().text;
    }
    // A text instead of a failure, so that the comparison in the test prints what was missing.
    return "no row";
}

TEST_F(TournamentLobby, AStageRoomHasTheStagesSizeInEveryWindowMadeOrNot) {
    Driver& small = addPlayer(2);
    code = buyTicket(server, party.account(0));
    openList(small);
    openStage(small);
    // Nobody has entered yet, so the size comes from the stage, not from this window's setting of
    // 2. With one racer inside, a window set to 3 shows 5 of 6.
    EXPECT_EQ(placesShown(small, kQualification), "6 of 6");
    knock(small, kQualification, code);
    small.waitForText("Choose your team");
    EXPECT_TRUE(small.sees("The room starts with 6 racers, or with 3"));

    Driver& other = addPlayer(3);
    openList(other);
    openStage(other);
    EXPECT_EQ(placesShown(other, kQualification), "5 of 6");
}

void expectToldOfTheLostConnection(const std::vector<Driver*>& games) {
    for (Driver* game : games) {
        game->waitForText("Disconnected from multiplayer server!");
        game->press("OK");
        // Back at the tournaments, connected anew.
        game->waitForScene(scenes::kEventLobby);
        // The scene is there before the connection is, so the lobby is awaited separately.
        game->waitUntil([] { return rooms().state() == RoomClientState::InLobby; }, "the lobby again");
        EXPECT_TRUE(game->sees("Tournaments"));
    }
}

TEST_F(TournamentLobby, ALostConnectionIsToldInWordsWhileWaitingOrChoosing) {
    Driver& waiting = addRacer();
    Driver& choosing = addPlayer();
    openList(choosing);
    // One game sits in a room and the other only looks at the list; both must be told.
    server.rooms().cutAll();
    expectToldOfTheLostConnection({&waiting, &choosing});
}

TEST_F(TournamentLobby, ALostConnectionIsToldInWordsWhileBuilding) {
    startWithThree();
    server.rooms().cutAll();
    expectToldOfTheLostConnection({&party[0], &party[1], &party[2]});
}

TEST_F(TournamentLobby, EscClosesTheTicketDialogs) {
    addRacer();
    Driver& game = addPlayer();
    openList(game);
    openStage(game);
    game.use();
    pressInRow(game, *instanceOf<GPE_Interface>()->roomsListPanel, kQualification, "btnJoin");
    game.waitUntil([&] { return game.canPress("Ticket code"); }, "the prompt");
    // One Esc, though the field has the focus from the prompt's opening.
    game.tap(Key::Escape);
    game.step();
    EXPECT_FALSE(game.shows("Ticket code"));
    EXPECT_TRUE(game.shows("Tournaments"));
    game.press("Back");

    game.pressWhenReady("Spectate");
    game.waitForScene(scenes::kPrivateRooms);
    pickRoom(game, kQualification);
    game.waitUntil([&] { return game.canPress("Buy ticket"); }, "the offer");
    // Esc may close only the offer. If it also reached the screen behind, the scene would change.
    game.tap(Key::Escape);
    game.step();
    EXPECT_FALSE(game.shows("Buy ticket"));
    EXPECT_EQ(game.sceneIndex(), scenes::kPrivateRooms);
}

TEST_F(TournamentLobby, AFailedRequestLeavesNoOverlayUp) {
    addRacer();
    Driver& game = addPlayer();
    askToWatch(game, kQualification);
    // Loses one reply, so the purchase ends in an error box. OK and Back can be pressed afterwards
    // only if no waiting overlay is left on top.
    game.line().loseReplies(endpoints::kGpeSpectatorTicket, 1);
    game.press("Buy ticket");
    game.pressWhenReady("OK");
    game.press("Back");

    openList(game);
    game.press("INFO");
    EXPECT_TRUE(game.sees("3rd Prize: 25% Coupon\n\nSemi 1st Prize: 3000000"));
    game.line().loseReplies(endpoints::kTournamentRooms, 1);
    game.press("Enter");
    game.pressWhenReady("OK");
    openStage(game);
}

// A service that hangs holds no screen: the wait ends within ten seconds in words, and Esc leaves it sooner.
TEST_F(TournamentLobby, AWaitForAServiceThatHangsEndsInWordsOrByEsc) {
    addRacer();
    Driver& game = addPlayer();
    askToWatch(game, kQualification);
    game.line().delay(endpoints::kGpeSpectatorTicket, 3600 * 60);
    game.press("Buy ticket");
    // Taken right after the press, so that the wait is measured from the request. The two extra
    // seconds below only keep the text search from ending first.
    const double asked = realTime();
    game.waitForText(ServiceWait::kNoAnswer, ServiceWait::kGiveUpSeconds + 2);
    EXPECT_NEAR(realTime() - asked, ServiceWait::kGiveUpSeconds, 0.5);
    game.press("OK");
    EXPECT_FALSE(game.shows("Busy") || game.shows("Buy ticket"));
    game.press("Back");

    openList(game);
    game.line().delay(endpoints::kTournamentRooms, 3600 * 60);
    game.press("Enter");
    game.wait(1);
    ASSERT_TRUE(game.shows("Loading"));
    // One second into the wait, long before it would give up by itself, so it is Esc that leads to
    // the main menu.
    game.tap(Key::Escape);
    game.waitForScene(scenes::kMainMenu, 5);
}

}  // namespace
}  // namespace vx
