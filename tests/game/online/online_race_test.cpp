/*
 * Runs several complete games against one test server and checks that they agree on a race: its
 * racers, grid, turns, places and what is reported to the service. The fixture builds the session
 * in stages, gather, enterTrial and enterRace, each resting on the one before. Racers go by index
 * from 0, while the room knows them by actor number, index + 1. Picking a game puts its window in
 * use, and singletons read afterwards are that game's, so a test picks before it looks. News
 * reaches the other games only as frames pass, which is what settle() is for.
 */
#include "tests/support/online_race.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "contract/endpoints.h"
#include "contract/form.h"
#include "engine/core/format.h"
#include "engine/net/room_client.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_3d.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/information_pop_up.h"
#include "game/online/race/multiplayer_opponent.h"
#include "game/online/race/race_keys.h"
#include "game/online/race/race_messages.h"
#include "game/online/room_keys.h"
#include "game/race/car/lap_rules.h"
#include "game/race/car/online_car.h"
#include "game/race/control/online_display.h"
#include "game/race/control/online_setup.h"
#include "game/race/control/race_setup.h"
#include "game/race/control/sector_board.h"

namespace vx {
namespace {

using Texts = std::vector<std::string>;

/// A field of each form that the game has posted to that path, oldest first.
Texts posted(Driver& game, std::string_view path, const std::string& field) {
    // A request without the field adds nothing to the list. Comparing the whole list therefore
    // checks not only the values but also how often the form was posted.
    Texts values;
    for (const HttpRequest& request : game.line().sent(path)) {
        for (const auto& [name, value] : decodeForm(request.body)) {
            if (name == field) values.push_back(value);
        }
    }
    return values;
}

class RaceCoordinator : public testing::Test {
protected:
    // Builds the session without entering the race, so a test can still interfere with the start.
    void gather(int racers) {
        room.emplace(OnlineRaceOptions{.racers = racers});
        count = racers;
    }

    void enterTrial(int racers) {
        gather(racers);
        room->enter();
    }

    /// On the grid in the order of their numbers, with the countdown running.
    void enterRace(int racers) {
        enterTrial(racers);
        // Times of 30, 31 and 32 seconds put three racers on the grid in the order of their index.
        for (int i = 0; i < count; ++i) endTrial(i, 30.f + static_cast<float>(i));
        // Idle racers are not driven by the crew, so a test starts with cars that stand still
        // until it drives them.
        for (int i = 0; i < count; ++i) crew().idle(game(i));
        crew().startRace();
        settle();
    }

    void endTrial(int racer, float time) {
        // The bare call is needed for its effect: it puts this racer's window in use, so that
        // ins() below finds this racer's car.
        game(racer);
        OnlineCar::ins()->endTimeTrial(time);
    }

    /// As if the racer had driven its laps, each in that time.
    void finish(int racer, float lapTime) {
        MultiplayerGamePlay& own = race(racer);
        const float start = own.playerLaps.at(racer + 1).front().startTime;
        // Laps are reported by the moment they end, counted from the start of the first one: with
        // 100 seconds a lap that is 100, 200 and 300 seconds after it, and the total is 300.
        for (int lap = 1; lap <= 3; ++lap) own.LapComplete(start + lapTime * static_cast<float>(lap), lap);
        OnlineDisplay::ins()->resultsPanel->setActive(true);
        own.SendRaceComplete();
        settle();
    }

    void leave(int racer) {
        room->quit(racer);
        settle();
    }

    // Steps whichever driver is first in the server's list rather than game(0), which may have
    // quit. The window in use can be another one afterwards, so tests pick theirs again.
    void settle() { room->server.drivers.front()->step(25); }
    Driver& game(int racer) { return room->party[racer]; }
    MultiplayerGamePlay& race(int racer) { return raceOn(game(racer)); }
    RaceCrew& crew() { return room->crew; }
    std::string userId(int racer) { return toText(room->party.account(racer).id); }
    std::string published(int racer, std::string_view key) {
        game(racer);
        return rooms().localPlayer().properties.getText(key);
    }

    std::optional<OnlineRace> room;
    int count = 0;
};

TEST_F(RaceCoordinator, APrivateRoomRacesFromLobbyToPodiumAndThenAgain) {
    gather(2);
    room->party.enterRace();
    crew().driveWholeRace();
    settle();
    const RaceOutcome outcome = outcomeOn(game(0));
    EXPECT_EQ(outcome.totalTimes.size(), 2u) << outcome;
    EXPECT_EQ(outcomeOn(game(1)), outcome);
    // RaceWinners gives actor numbers; less 1 it is the index that game() and userId() take.
    const int winner = race(0).RaceWinners().at(0) - 1;
    // Game 0 is the master and reports for the whole room. Comparing complete lists shows that
    // each status was posted once and in this order.
    EXPECT_EQ(posted(game(0), endpoints::kChangeGameStatus, "game_mode"), (Texts{"2", "3"}));
    EXPECT_EQ(posted(game(0), endpoints::kTimeTrialPosition, "tt_position"), Texts{published(0, "tt_pos")});
    EXPECT_EQ(posted(game(0), endpoints::kEndGame, "winner_player"), Texts{userId(winner)});
    EXPECT_EQ(published(winner, "r_time"), fixedText(outcome.totalTimes.at(winner + 1), 2) + " seconds");

    game(winner).press("Statistics");
    EXPECT_TRUE(game(winner).sees("#1"));
    for (const int row : {0, 1}) {
        const std::string moves = race(winner).PlayersInfo[row]->child(3).get<Text>().text;
        // Three laps were driven, so the sum has to reach three times the least that one lap
        // takes.
        EXPECT_GE(parseInt(moves), 3 * kFewestMovesAtLine) << "the moves of all laps";
    }
    game(winner).press("My race");
    EXPECT_TRUE(game(winner).sees("TT") && game(winner).sees("This Race: 0"));
    game(winner).press("Close");

    for (int i : {0, 1}) game(i).pressWhenReady("Main menu");
    for (int i : {0, 1}) game(i).waitForScene(scenes::kMainMenu);
    EXPECT_FALSE(findObject("Track"));
    room->party.gather();
    room->party.startRace(1);
    // One lap will do this time.
    crew().driveTimeTrial();
    crew().startRace();
    for (int i : {0, 1}) {
        game(i).use();
        // Each game holds its own maxLaps, and it is one more than the laps to drive, so both
        // windows need the 2.
        app().maxLaps = 2;
    }
    crew().driveToEnd();
    settle();
    EXPECT_EQ(outcomeOn(game(0)).totalTimes.size(), 2u);
    EXPECT_EQ(outcomeOn(game(1)), outcomeOn(game(0)));
    // The second race must report under an id of its own, or its result would be booked on the
    // first.
    const Texts games = posted(game(0), endpoints::kEndGame, "game_id");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_NE(games[0], games[1]);
}

TEST_F(RaceCoordinator, ASlowLoaderGetsTheListAndTheNextMasterSendsIt) {
    gather(3);
    game(0).pressWhenReady("Start race");
    game(2).waitForScene(scenes::kLoading);
    Driver& slow = game(2);
    // Off the server's list, this game gets no more frames and stays in the loading scene while
    // the others go on. It has to be put back before anything waits for it.
    std::erase(room->server.drivers, &slow);
    // The first master goes before the slow game is ready, so the list has to come from the next
    // one, actor 2.
    leave(0);
    game(1).waitUntil([] { return MultiplayerGamePlay::self() && MultiplayerGamePlay::self()->isReady; });
    room->server.drivers.push_back(&slow);
    crew().waitForList();
    // The list is now 2 and 3, so actor 3 stands at index 1 of it.
    EXPECT_EQ(race(2).playerIDs, (std::vector{2, 3}));
    EXPECT_EQ(race(2).myIndex, 1);
    EXPECT_EQ(rooms().room().properties.getInt(roomKeys::kRacePhase), roomKeys::kTimeTrial);
}

TEST_F(RaceCoordinator, ARacerWhoLeftWhileTheMasterLoadedIsOut) {
    gather(3);
    game(0).pressWhenReady("Start race");
    // The departure falls into the loading, before there is a list of racers, yet actor 3 must be
    // counted as out rather than forgotten.
    leave(2);
    crew().waitForList();
    settle();
    for (int i : {0, 1}) EXPECT_EQ(outcomeOn(game(i)).outOfRace, (std::map<int, std::string>{{3, kDisconnected}}));
}

TEST_F(RaceCoordinator, EqualTrialTimesThatCrossOnTheWayGiveOneGrid) {
    enterTrial(3);
    // With messages held back, each game knows its own time before it hears the others'. The three
    // equal times therefore arrive in different orders, and a grid that broke ties by arrival
    // would differ from window to window.
    room->server.rooms().setDelay(8);
    for (int i : {2, 0, 1}) endTrial(i, kLargestFloat);
    crew().startRace();
    const std::vector<int> grid = race(0).timeTrialOrder();
    for (int i : {1, 2}) EXPECT_EQ(race(i).timeTrialOrder(), grid);
}

// The gantry's "YOUR LAP" showed the trial's lap at the start of the race.
TEST_F(RaceCoordinator, TheBoardsShowNoTrialTimeOnceTheRaceBegins) {
    enterTrial(2);
    const auto shownTimes = [] {
        std::vector<std::string> times;
        for (const Ref<Object>& text : findAllWithTag("player_time_txt")) times.push_back(text->get<Text3D>().text);
        return times;
    };
    for (int i : {0, 1}) {
        game(i);
        // As the trial's lap does at the line.
        SectorBoard::ins()->showPlayerTime(kFinishSector, 31.25f);
        // Makes sure that the time is on a board to begin with. Without this, the check at the end
        // would also pass for boards that never showed it, or for an empty list, which Each
        // accepts.
        ASSERT_THAT(shownTimes(), testing::Contains(lapTimeText(31.25f)));
        endTrial(i, 31.25f + static_cast<float>(i));
    }
    for (int i : {0, 1}) crew().idle(game(i));
    crew().startRace();
    settle();
    for (int i : {0, 1}) {
        game(i);
        EXPECT_THAT(shownTimes(), testing::Each(lapTimeText(0))) << i;
    }
}

TEST_F(RaceCoordinator, ASpectatorGetsTheListButHasNoSay) {
    enterTrial(2);
    // The spectator's window is in use from here until game(1) is called, so the listener and the
    // first five messages are the spectator's, sent as actor 3.
    Driver& spectator = room->addSpectator();
    std::vector<std::vector<int>> lists;
    rooms().onMessage(app(), "UpdatePlayerIDs", [&](const std::vector<int>& list) { lists.push_back(list); });
    raceMessages::kRequestPlayers.send(RoomTarget::Master, 3);
    raceMessages::kStartRace.send(RoomTarget::Others);
    raceMessages::kTimetrialTime.send(RoomTarget::Others, 3, 1.f);
    raceMessages::kOutOfRace.send(RoomTarget::Others, 3, kRunDry);
    raceMessages::kRaceComplete.send(RoomTarget::Others, 3);
    // Ben is a racer but not the master, so starting the race is not his to do.
    game(1);
    raceMessages::kStartRace.send(RoomTarget::Others);
    raceMessages::kOutOfRace.send(RoomTarget::Others, 1, kRunDry);
    game(0);
    // A list in another order, sent in the middle of the trial, must not replace the one that the
    // racers hold: they keep 1, 2.
    raceMessages::kUpdatePlayerIds.send(RoomTarget::Others, {2, 1});
    spectator.step(10);

    // On entering, in answer, and the master's stray one.
    EXPECT_EQ(lists.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(race(i).playerIDs, (std::vector{1, 2}));
        EXPECT_TRUE(race(i).IsTimetrial && race(i).reachOrder.empty() && race(i).timeTrialTimes.empty());
    }
}

TEST_F(RaceCoordinator, ARoundWaitsForEveryRacerButNotForEver) {
    enterTrial(3);
    room->skipTrials();
    room->start();
    Autopilot ada(game(0), {.byKeys = true}), ben(game(1), {.byKeys = true});
    ASSERT_TRUE(ada.tryRaceMove() && ben.tryRaceMove());
    // Two seconds are not enough to go on without Cleo. With the 1.1 seconds below it makes 3.1,
    // and the round then begins without that move.
    game(0).wait(2);
    EXPECT_FALSE(race(0).IsMyTurn || race(1).IsMyTurn);
    const Vec3 driven = ada.car().object().position();
    game(2);
    // Ada's move must already show in Cleo's window, although the round is still held.
    EXPECT_TRUE(OnlineSetup::self()->opponents.at(1)->get<MultiplayerOpponent>().IsOnDestination(driven));
    game(0).wait(1.1f);
    EXPECT_TRUE(race(0).IsMyTurn && race(1).IsMyTurn);

    ada.tryRaceMove();
    ben.tryRaceMove();
    // This time a departure closes the gap: the turns return once it is known, without the wait of
    // more than two seconds that the first round took.
    leave(2);
    EXPECT_TRUE(race(0).IsMyTurn && race(1).IsMyTurn);
}

// Words and numbers of another racer's own: a flood of lines and markup, sent once the player's race is over and its
// time stands all but still, and laps that no race has.
TEST_F(RaceCoordinator, AnotherRacersWordsStayShortAndLeaveTheWayOut) {
    enterRace(2);
    finish(0, 50);
    game(0);
    // Set in Ada's window, after her finish. Six seconds at this scale move the game's clock by
    // only 0.06, so a message that faded by that clock would stay on her screen.
    setTimeScale(0.01f);
    game(1);
    const float now = timeSinceSceneLoad();
    // The largest int and a negative number. Either, if accepted, would change Ben's laps, of
    // which there is one so far: the lap begun at the start.
    for (const int lap : {2147483647, -7}) raceMessages::kLapComplete.send(RoomTarget::Others, 2, now, lap);
    std::string flood;
    while (flood.size() < 100'000) flood += "<size=300>GONE</size>\n\n\n";
    raceMessages::kOutOfRace.send(RoomTarget::Others, 2, flood);
    settle();
    game(0);
    EXPECT_FALSE(game(0).sees("Ben completed lap"));
    EXPECT_EQ(race(0).playerLaps.at(2).size(), 1u);
    const std::string shown = Information_PopUp::Instance()->Message_txt->text;
    EXPECT_LE(std::ranges::count(shown, '\n'), 3) << shown.substr(0, 200);
    EXPECT_LE(shown.size(), 200u);
    // The last line is the news about Ben. Its opening bracket is shown as an escape, so the words
    // stay plain text instead of being obeyed as a size.
    EXPECT_TRUE(shown.substr(shown.rfind('\n') + 1).starts_with("Ben is out of the race: <lt>size=300>GONE")) << shown;
    game(0).wait(6);
    EXPECT_FALSE(Information_PopUp::Instance()->AnimState);
    game(0).press("Main menu");
    game(0).waitForScene(scenes::kMainMenu);
}

// By the leave question or by a game that has gone, the others are told in the same words.
TEST_F(RaceCoordinator, ALeaverIsToldAsOneWhoseGameHasGone) {
    enterRace(3);
    // Cleo leaves by the question and Ben by a game that ends. Both must give kDisconnected and
    // the same sentence, with only the name different.
    game(2).press("Back");
    game(2).press("Leave");
    settle();
    leave(1);
    for (const auto& [actor, name] : {std::pair(2, "Ben"), std::pair(3, "Cleo")}) {
        EXPECT_TRUE(game(0).sees(name + outOfRaceNews(kDisconnected))) << name;
        EXPECT_EQ(race(0).outOfRace.at(actor), kDisconnected);
    }
}

TEST_F(RaceCoordinator, TheLeaveQuestionSaysThatTheRoomRacesOnAndHoldsNothing) {
    enterRace(2);
    game(0).press("Back");
    EXPECT_TRUE(game(0).sees("The others race on while you decide, and the lights of your turn keep going out."));
    // The others do not stop for one player's question, so it must not hold play in this window
    // either.
    EXPECT_FALSE(playHeld());
    game(0).press("Leave");
    game(0).waitForScene(scenes::kMainMenu);
}

// The table that waits for the others' trials has one button, which asks before it leaves the race, as the back arrow
// does: neither Esc nor Enter leaves.
TEST_F(RaceCoordinator, TheTrialTableAsksBeforeItLeavesAndNoKeyLeaves) {
    enterTrial(2);
    endTrial(0, 30);
    game(0).waitUntil([] { return OnlineDisplay::ins()->TimetrailPanel->activeSelf(); }, "the trial table");
    ASSERT_TRUE(game(0).canPress("Leave race"));
    // The keys come one straight after the other, so a question opened by Escape and then answered
    // by Enter would be caught as well.
    game(0).tap(Key::Escape);
    game(0).tap(Key::Enter);
    game(0).step(5);
    EXPECT_TRUE(game(0).shows("TimetrailPanel"));
    EXPECT_EQ(runtime().sceneIndex(), scenes::kOnlineRace);

    game(0).press("Leave race");
    game(0).step(5);
    ASSERT_TRUE(game(0).sees("Leave the race?"));
    // Before the race there are no turns, and once the trial is driven no clock of the player's runs.
    EXPECT_TRUE(game(0).sees("The others race on while you decide."));
    EXPECT_FALSE(game(0).sees("lights of your turn"));
    EXPECT_EQ(runtime().sceneIndex(), scenes::kOnlineRace);
    // Staying must bring back the same table, and from it leaving still has to work, which the
    // presses below go on to show.
    game(0).press("Stay in the race");
    game(0).step(5);
    EXPECT_FALSE(game(0).sees("Leave the race?"));
    EXPECT_TRUE(game(0).shows("TimetrailPanel"));
    game(0).press("Leave race");
    game(0).press("Leave");
    game(0).waitForScene(scenes::kMainMenu);
}

// The trial's boxes are the racers', and those that nobody holds stand empty, on every racer's board.
TEST_F(RaceCoordinator, TheBoxesThatNobodyHoldsStandEmpty) {
    enterTrial(2);
    for (int racer = 0; racer < 2; ++racer) {
        game(racer).step(2);
        for (int box = 0; box < kMostRacersInRoom; ++box) {
            const Color color = PitAt(box)->parent()->parent()->get<MeshRenderer>().material().color;
            // Checks both ways at once: with two racers, boxes 0 and 1 must not have the empty
            // colour, and those from 2 on must have it.
            EXPECT_EQ(color == kEmptyPitColor, box >= 2) << racer << " " << box;
        }
    }
    // Ben has not ended his trial, so the question speaks of its clock, where a racer who is done
    // reads nothing of one.
    game(1).press("Back");
    game(1).step(5);
    EXPECT_TRUE(game(1).sees("The others race on while you decide, and the clock of your time trial keeps running."));
}

TEST_F(RaceCoordinator, AnIdleRacerIsDroppedAfterThirtySeconds) {
    enterRace(2);
    // Only Ben is driven, so Ada, idle since enterRace, is the one whose time runs out.
    crew().drive(game(1), {.byKeys = true});
    const double start = realTime();
    // The 40 only limits how long the test waits. The moment of the drop is checked afterwards, to
    // within one second of 30.
    crew().driveUntil([&] { return game(0).sees("Out of race because of inactivity."); }, "the drop", 40);
    EXPECT_NEAR(realTime() - start, 30, 1);
    settle();
    EXPECT_EQ(outcomeOn(game(1)).outOfRace, (std::map<int, std::string>{{1, kInactive}}));
    EXPECT_TRUE(game(1).sees("Ada is out of the race for inactivity."));
    EXPECT_EQ(race(1).MyPositionInRace, 1);
    game(1).roomLine().cut();
    game(1).waitForText("Disconnected from server!");
}

// The server of the room is lost mid-race: the racer is told so in words, and the panel leads back to the room list,
// which connects anew, not to the main menu.
TEST_F(RaceCoordinator, ALostServerSaysSoAndLeadsBackToTheRoomList) {
    enterRace(2);
    // Only Ada's line is cut, and her game cannot tell that from a server that stopped, so the
    // text has to cover both cases.
    game(0).roomLine().cut();
    game(0).waitForText("Disconnected from server!");
    // A private room has nothing paid for it to give back.
    EXPECT_TRUE(
        game(0).sees("If it has stopped, the race ends where it stands: while nobody has finished, no place in "
                     "it counts. If only your own connection broke, the others race on without you."));
    game(0).press("Back to the rooms");
    game(0).waitForScene(scenes::kPrivateRooms);
    game(0).waitUntil([] { return rooms().state() == RoomClientState::InLobby; }, "the lobby again");
    EXPECT_TRUE(game(0).sees("Room list"));
}

// A racer that stays in the room but never passes holds every round. Those who wait for it are not idle: the master
// puts the staller out, and every window, the staller's own too, says so.
TEST_F(RaceCoordinator, AStallerIsPutOutAndNotThoseWhoWaitForIt) {
    enterRace(3);
    // Zero switches off Cleo's own drop for inactivity, so this game stays in the room and never
    // passes. What puts Cleo out is then the limit that the master keeps, kStallLimit.
    race(2).maxAllowedInactiveTime = 0;
    crew().drive(game(0), {.byKeys = true});
    crew().drive(game(1), {.byKeys = true});
    const double start = realTime();
    crew().driveUntil([&] { return race(1).outOfRace.contains(3); }, "the staller's drop", 60);
    EXPECT_NEAR(realTime() - start, kStallLimit, 4);
    settle();
    for (int i : {0, 1, 2}) EXPECT_EQ(outcomeOn(game(i)).outOfRace, (std::map<int, std::string>{{3, kInactive}}));
    EXPECT_TRUE(game(0).sees("Cleo is out of the race for inactivity."));
    for (int i : {0, 1}) {
        game(i);
        EXPECT_EQ(PitAt(2)->child("sign/name").get<Text3D>().text, "Cleo (out)") << i;
    }
    EXPECT_TRUE(game(2).sees("Out of race because of inactivity."));
    // Counted from after the drop: three more rounds show that the race goes on, and equal counts
    // show that the two games begin their rounds together.
    const int rounds = race(0).roundsBegun;
    crew().driveUntil([&] { return race(0).roundsBegun >= rounds + 3; }, "three rounds after the drop", 20);
    EXPECT_EQ(race(0).roundsBegun, race(1).roundsBegun);
}

TEST_F(RaceCoordinator, TheOthersDriveOnAfterAnIdleRacerIsDropped) {
    enterRace(3);
    crew().drive(game(1), {.byKeys = true});
    crew().drive(game(2), {.byKeys = true});
    // The idle racer is actor 1, the master, so the rounds must go on although the master's own
    // racer is out.
    crew().driveUntil([&] { return race(1).outOfRace.contains(1); }, "the drop", 40);
    // Moves are read in the racer's own window, hence the call to game() before ins().
    const auto moves = [&](int racer) {
        game(racer);
        return CarCore::ins()->MoveCounter;
    };
    const int ben = moves(1), cleo = moves(2);
    crew().driveUntil([&] { return moves(1) >= ben + 3 && moves(2) >= cleo + 3; }, "three rounds after the drop", 20);
}

TEST_F(RaceCoordinator, ResultsRankByTimeAndKeepTheirPlaces) {
    enterRace(3);
    finish(2, 100);
    EXPECT_TRUE(game(0).sees("Cleo reached finish line."));
    EXPECT_GE(race(0).MyPositionInRace, 2);
    EXPECT_EQ(race(0).txtLeadingPlayer->text, "Cleo");
    // This is the third lap by itself, 100 seconds or 1:40, and not the total of 300.
    EXPECT_EQ(race(0).lap3Time->text, "Time: 00:01:40");
    EXPECT_EQ(race(2).MyPositionInRace, 1);

    // Cleo has finished already, so neither this late word nor the departure below may take the
    // place away. For Ben, who has not finished, the same word counts.
    race(2).OutOfRace(kRunDry);
    race(1).OutOfRace(kRunDry);
    settle();
    leave(2);
    EXPECT_FALSE(race(0).isOver());
    // Three laps of 90.25 seconds make 270.75, less than Cleo's 300, so Ada is placed first
    // although she came in after Cleo.
    finish(0, 90.25f);
    for (int i : {0, 1}) {
        const auto [places, names] = race(i).ResultTexts();
        EXPECT_EQ(places, "1\n2\n - \n");
        EXPECT_EQ(names, "Ada ( 270.75 seconds)\nCleo ( 300.00 seconds)\nBen(Run Dry)\n");
        EXPECT_TRUE(game(i).shows("Podium"));
    }
    // A racer who is out publishes the largest int as place, behind any real one, and the reason
    // where the time would stand.
    EXPECT_EQ(published(0, "r_pos") + " " + published(1, "r_pos") + " " + published(1, "r_time"),
              "1 2147483647 Run Dry");

    // Ben is out and the results are in, so these repeated words must change nothing and bring no
    // second report.
    race(1).OutOfRace(kInactive);
    race(1).SendRaceComplete();
    settle();
    EXPECT_EQ(posted(game(0), endpoints::kEndGame, "winner_player"), Texts{userId(0)});
    EXPECT_EQ(game(0).line().sent(endpoints::kSaveHistory).size(), 1u);
    leave(0);
    // Ben is the next master now, but the race has been reported, so he must not report it again.
    EXPECT_TRUE(game(1).line().sent(endpoints::kEndGame).empty());
}

TEST_F(RaceCoordinator, ADepartureEndsTheRaceAndTheNextMasterReportsIt) {
    enterRace(3);
    finish(0, 50);
    // Ben's total is 3 x 40 = 120 seconds against Ada's 150, so the winner is not the one who
    // finished first.
    finish(1, 40);
    // Ada can no longer reach the service when the race ends. She is still the master, though, so
    // Ben must post nothing until she has left.
    game(0).line().reachable = false;
    leave(2);
    EXPECT_TRUE(game(1).canPress("Main menu"));
    EXPECT_TRUE(game(1).line().sent(endpoints::kEndGame).empty());
    leave(0);
    EXPECT_EQ(posted(game(1), endpoints::kEndGame, "winner_player"), Texts{userId(1)});
}

TEST_F(RaceCoordinator, ARaceThatNobodyFinishesIsCancelled) {
    enterTrial(2);
    // Ben is out before the race starts, so when Ada runs dry nobody has finished and no winner
    // can be named.
    leave(1);
    endTrial(0, 30);
    crew().startRace();
    race(0).OutOfRace(kRunDry);
    settle();
    // Ada lasted longer.
    EXPECT_EQ(race(0).ResultTexts()[1], "Ada(Run Dry)\nBen(Disconnected)\n");
    // In the words that a spectator reads for it.
    EXPECT_TRUE(game(0).sees("Game Cancelled!"));
    EXPECT_FALSE(game(0).sees("Finished"));
    EXPECT_EQ(posted(game(0), endpoints::kCancelGame, "game_id"), Texts{toText(room->gameId)});
    EXPECT_TRUE(game(0).line().sent(endpoints::kEndGame).empty());
}

TEST_F(RaceCoordinator, ARaceSceneOutsideARoomCanFindOne) {
    enterTrial(2);
    for (int i : {0, 1}) {
        game(i);
        // Drops the room but stays in the race scene, so that StartMultiplayerSession has to come
        // by a room itself.
        rooms().disconnect();
        settle();
        race(i).StartMultiplayerSession();
        game(i).waitUntil([] { return rooms().inRoom(); }, "a room");
    }
    // Both games are in one room: the second must join the room that the first is in, not open
    // another.
    EXPECT_EQ(rooms().room().playerCount(), 2);
    EXPECT_EQ(rooms().room().name.size(), 8u);
}

}  // namespace
}  // namespace vx
