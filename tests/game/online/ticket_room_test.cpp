#include "tests/support/ticket_room.h"

#include <gtest/gtest.h>

#include "contract/endpoints.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/online/tickets/tr_multiplayer_controller.h"
#include "tests/support/race_crew.h"
#include "tests/support/track_crew.h"

namespace vx {
namespace {

using Gains = std::vector<double>;

struct TicketRoom : testing::Test {
    void gather(int racers, int laps = 1) {
        while (party.size() < racers) party.add();
        gatherInTicketRoom(party, racers, 5, laps);
    }

    void play(int master) {
        party[master].press("Play");
        party[master].waitUntil([] { return MultiplayerController::self()->trackBuildingStarted; }, "the start");
    }

    /// Two racers in the race on the second ready-made track, past its time trial.
    RaceCrew raceOnTrack2() {
        gather(2);
        party[0].press("Track 2");
        play(0);
        party[0].pressWhenReady("Start race");
        RaceCrew crew({&party[0], &party[1]});
        crew.driveTimeTrial();
        crew.startRace();
        return crew;
    }

    /// What each account has won or lost, by the service's books.
    Gains gains() {
        Gains all;
        for (int i = 0; i < party.size(); ++i) {
            all.push_back(server.service().balance(party.account(i).id) - party.account(i).credits);
        }
        return all;
    }

    TestServer server;
    Party party{server, 0};
};

TEST_F(TicketRoom, FromTheListToThePodiumOnABuiltTrack) {
    gather(2);
    Driver &ada = party[0], &ben = party[1];
    EXPECT_TRUE(ben.sees("Ticket: 5,000 VC\nLaps: 1"));
    EXPECT_TRUE(ada.sees("1.\t\t6,305 VC\n2.\t\t3,395 VC"));
    EXPECT_FALSE(ben.shows("Play"));
    EXPECT_EQ(gains(), (Gains{0, 0}));

    play(0);
    EXPECT_EQ(gains(), (Gains{-5000, -5000}));
    TrackCrew({&ada, &ben}).closeTrack();
    ada.pressWhenReady("Start race");
    // Every balance on the screen is the service's, after the buy-in and after the payout.
    const auto shownBalances = [&] {
        std::vector<float> shown;
        for (Driver* game : {&ada, &ben}) {
            game->use();
            shown.push_back(app().VorlixCredits);
        }
        return shown;
    };
    const auto books = [&] {
        return std::vector<float>{static_cast<float>(server.service().balance(party.account(0).id)),
                                  static_cast<float>(server.service().balance(party.account(1).id))};
    };
    ben.waitUntil([] { return runtime().sceneIndex() == scenes::kTicketRace; }, "the race");
    ben.wait(1);
    EXPECT_EQ(shownBalances(), books());
    EXPECT_TRUE(ben.sees(creditsFigure(books()[1])));
    RaceCrew({&ada, &ben}).driveWholeRace();
    ben.wait(2);
    EXPECT_EQ(shownBalances(), books());

    EXPECT_EQ(ben.sceneIndex(), scenes::kTicketRace);
    EXPECT_TRUE(ben.sees("6,305 VC") && ben.sees("3,395 VC"));
    const bool adaWon = raceOn(ben).RaceWinners().at(0) == 1;
    EXPECT_EQ(gains(), adaWon ? (Gains{1305, -1605}) : (Gains{-1605, 1305}));
}

// A share of the pot can have a fraction, which is paid, and so shown.
TEST_F(TicketRoom, TheExpectedPrizesShowTheirFractions) {
    gather(5);
    EXPECT_TRUE(party[4].sees("1.\t\t10,912.5 VC\n2.\t\t8,487.5 VC\n3.\t\t4,850 VC"));
}

TEST_F(TicketRoom, TheMasterWhoLeavesAReadyMadeTrackLeavesTheStartAndItsTicketToTheOthers) {
    gather(3);
    party[0].press("Track 1");
    play(0);
    party[0].pressWhenReady("Back");
    party[0].press("Leave");
    Driver &ben = party[1], &cleo = party[2];
    ben.pressWhenReady("Start race");
    RaceCrew({&ben, &cleo}).driveWholeRace();
    ben.wait(2);

    EXPECT_TRUE(cleo.sees("7,275 VC") && cleo.sees("4,365 VC"));
    const bool benWon = raceOn(ben).RaceWinners().at(0) == 2;
    EXPECT_EQ(gains(), benWon ? (Gains{-5000, 2275, -635}) : (Gains{-5000, -635, 2275}));
}

TEST_F(TicketRoom, ARacerWhoQuitsInTheRaceWinsNothing) {
    RaceCrew crew = raceOnTrack2();
    crew.forget(party[1]);
    party.quit(1);
    crew.driveToEnd();
    party[0].wait(2);
    EXPECT_EQ(gains(), (Gains{1305, -5000}));
}

// The game cannot tell a stopped server from a broken line, so the racer is told what either means for the ticket.
TEST_F(TicketRoom, ALostServerIsToldWithWhatBecomesOfTheTicket) {
    RaceCrew crew = raceOnTrack2();
    crew.forget(party[1]);
    party[1].roomLine().cut();
    party[1].waitForText("Disconnected from server!");
    EXPECT_TRUE(
        party[1].sees("while nobody has finished, no place in it counts and every ticket paid for it is "
                      "refunded in full."));
    party[1].press("Back to the rooms");
    party[1].waitForScene(scenes::kTicketRooms);
}

// Before the race, the list's own words of the loss would not be seen, and no ticket is spent yet: the server refunds a
// payer who is gone from the room before the race begins, and every payer of a room whose server stops.
TEST_F(TicketRoom, AServerLostWhileTheTrackIsBuiltIsToldWithWhatBecomesOfTheTicket) {
    gather(2);
    play(0);
    Driver& ben = party[1];
    ben.waitUntil([] { return MultiplayerController::self()->trackBuildingStarted; }, "the building");
    ben.roomLine().cut();
    ben.waitForText("Disconnected from multiplayer server!");
    EXPECT_TRUE(ben.sees("you are out of the room. Any ticket paid for it is refunded in full."));
    ben.press("OK");
    ben.waitUntil(
        [] {
            const Ref<MultiplayerController> list = MultiplayerController::self();
            return list && !list->trackBuildingStarted && rooms().state() == RoomClientState::InLobby;
        },
        "the list again");
    EXPECT_EQ(ben.sceneIndex(), scenes::kTicketRooms);
}

// A colour from an earlier room is no choice made in this one: the host's Play waits until a newcomer has chosen.
TEST_F(TicketRoom, ANewcomerHasNoColourUntilItChoosesOne) {
    gather(1);
    Driver& ben = party.add();
    openTicketRooms(ben);
    askIntoTicketRoom(ben, Party::kRoom);
    bool readyBeforeTheChoice = false;
    party[0].waitUntil(
        [&] {
            party[0].use();
            readyBeforeTheChoice |= racers().size() == 2 && everyRacerHasAColor();
            return ben.sees("Choose your team");
        },
        "Ben's choice");
    party[0].wait(1);
    EXPECT_FALSE(readyBeforeTheChoice || everyRacerHasAColor());
    chooseTeamAndColor(ben, 1, 2);
    party[0].waitUntil([] { return everyRacerHasAColor(); }, "Ben's colour");
}

TEST_F(TicketRoom, NobodyGetsInWithoutTheCreditsOrAfterTheStart) {
    gather(1);
    Driver& poor = party.add({.account = server.newAccount("Pia", 4999)});
    openTicketRooms(poor);
    orderTicketRoom(poor, "Mine", 5, 3);
    EXPECT_TRUE(poor.sees("You do not have enough VC to create 5,000 VC room."));
    EXPECT_TRUE(poor.sees("Every win of a driving-school level pays VC: level 1 pays 35,000 VC."));
    poor.press("OK");
    askIntoTicketRoom(poor, Party::kRoom);
    EXPECT_TRUE(poor.sees("You do not have enough VC to join 5,000 VC room."));

    play(0);
    Driver& late = party.add();
    openTicketRooms(late);
    askIntoTicketRoom(late, Party::kRoom);
    late.waitForText("Error joining room!");
    late.press("OK");
    orderTicketRoom(late, Party::kRoom, 1, 1);
    late.waitForText("Unable to create Room!");
    late.press("OK");
    EXPECT_TRUE(late.canPress("New room"));
    EXPECT_EQ(gains(), (Gains{-5000, 0, 0}));
}

// Credits that came while the game was elsewhere, as a refund of a room whose server died: the list asks for the
// balance when it opens, so the player sees them and may spend them.
TEST_F(TicketRoom, TheListTakesTheBalanceFromTheService) {
    gather(1);
    Driver& pia = party.add({.account = server.newAccount("Pia", 4999)});
    pia.wait(1);
    server.service().grantCredits(party.account(1).id, 1);
    openTicketRooms(pia);
    pressInRow(pia, *TR_MultiplayerController::self()->roomsListPanel, Party::kRoom, "btnJoin");
    EXPECT_TRUE(pia.sees("Balance: 5,000 VC"));
    pia.press("Join room");
    pia.waitForText("Choose your team");
}

// A pot or a refund may be settled while the list is open, as when another server settles the room of one that was
// lost, some seconds after the game is back at the list: the open list shows the new balance within seconds.
TEST_F(TicketRoom, TheOpenListFollowsTheBalance) {
    Driver& pia = party.add({.account = server.newAccount("Pia", 4000)});
    openTicketRooms(pia);
    pia.wait(1);
    ASSERT_TRUE(pia.sees("4,000 VC"));
    server.service().grantCredits(party.account(0).id, 1000);
    pia.wait(6);
    EXPECT_TRUE(pia.sees("5,000 VC"));
    EXPECT_FALSE(pia.sees("4,000 VC"));
}

TEST_F(TicketRoom, EscClosesTheDialogsOfTheList) {
    gather(1);
    Driver& game = party.add();
    openTicketRooms(game);
    game.press("New room");
    ASSERT_TRUE(game.shows("New ticket room"));
    game.tap(Key::Escape);
    game.step();
    EXPECT_FALSE(game.shows("New ticket room"));

    pressInRow(game, *TR_MultiplayerController::self()->roomsListPanel, Party::kRoom, "btnJoin");
    ASSERT_TRUE(game.canPress("Join room"));
    game.tap(Key::Escape);
    game.step();
    EXPECT_FALSE(game.shows("Join room"));
    EXPECT_EQ(game.sceneIndex(), scenes::kTicketRooms);
    EXPECT_TRUE(game.canPress("New room"));
}

TEST_F(TicketRoom, StartsOnlyWhenAllHavePaidAndChargesOnce) {
    gather(2);
    Driver &ada = party[0], &ben = party[1];
    server.service().grantCredits(party.account(1).id, -Party::kCredits);
    ada.press("Play");
    ada.waitForText("Nobody was charged.");
    ada.press("OK");
    EXPECT_TRUE(rooms().room().open);
    server.service().grantCredits(party.account(1).id, Party::kCredits);
    EXPECT_EQ(gains(), (Gains{0, 0}));

    ada.line().loseReplies(endpoints::kTicketGame, 1);
    ada.press("Play");
    ada.waitForText("Cannot connect");
    ada.press("OK");
    EXPECT_FALSE(rooms().room().open);
    EXPECT_TRUE(ben.sees("Waiting for the host"));
    play(0);
    EXPECT_EQ(gains(), (Gains{-5000, -5000}));
}

TEST_F(TicketRoom, AForgedPaymentChargesNobody) {
    gather(2);
    party.add();
    const auto demand = [this](int caller, const char* price, const char* ids) {
        const Fields fields{{"token", party.account(caller).token}, {"room_ticket", price}, {"ids", ids}};
        return server.post(endpoints::kTicketGame, fields)["status"].text();
    };
    EXPECT_EQ(demand(1, "5000", "1,2"), "error");
    EXPECT_EQ(demand(0, "5000", "1,2,3"), "error");
    party[0].use();
    rooms().setRoomProperty(roomKeys::kTicketPrice, 900'000.f);
    party[0].step(5);
    EXPECT_EQ(demand(0, "900000", "1,2"), "error");
    EXPECT_EQ(gains(), (Gains{0, 0, 0}));
    EXPECT_EQ(demand(0, "5000", "1,2"), "success");
}

}  // namespace
}  // namespace vx
