// Levels 7 and 8 from the menu to their end, by pointer and keys, against the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "contract/endpoints.h"
#include "contract/prizes.h"
#include "engine/core/format.h"
#include "engine/render/text_3d.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/l8_gp_controller.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/race/car/race_car.h"
#include "game/race/control/ds_l6_game_controller.h"
#include "game/race/strat_piece.h"
#include "game/replay/game_sequence_manager.h"
#include "game/replay/movement_controller.h"
#include "game/track/layers.h"
#include "tests/support/autopilot.h"
#include "tests/support/lessons.h"
#include "tests/support/track_building.h"

namespace vx {
namespace {

class BuiltLevels : public testing::Test {
protected:
    explicit BuiltLevels(int openLevels = 7) : account(server.newAccount("Ada", 0, openLevels)) {}

    /// `help`: what the school's help line says once the service has told how far the player has come.
    void enterFromMenu(int level, const char* help = nullptr) {
        game.waitForScene(scenes::kMainMenu);
        game.pressWhenReady("Driving School");
        if (help) game.waitForText(help, 5);
        game.pressWhenReady("Level " + toText(level));
        game.pressWhenReady("Start");
        game.waitForScene(scenes::kTrackBuilding);
    }

    void pressInto(const std::string& button, int scene) {
        game.pressWhenReady(button);
        game.waitForScene(scenes::kLoading);
        game.waitForScene(scene);
        game.step(2);
    }

    void driveTheTrial() {
        pressInto("Play", scenes::kBuiltTrackRace);
        pilot.race();
        game.waitForText("Time Trial Result");
        pressInto("Start the race", scenes::kBuiltTrackRace);
    }

    double serverBalance() { return server.service().balance(account.id); }

    TestServer server;
    TestAccount account;
    Driver game{{.server = &server, .account = account}};
    Autopilot pilot{game, {.byKeys = true}};
};

TEST_F(BuiltLevels, LevelSevenIsBuiltTrialledRacedAndWonAndLeadsToTheGrandPrix) {
    // A part carried keeps every lap off the lane records, which the lap record does not need.
    schoolLoadout().set(StratPiece::WEATHER, 1);
    enterFromMenu(7);
    buildTrack(game);
    driveTheTrial();
    EXPECT_TRUE(game.sees("1/3"));
    // At GO the boards show no lap of the race yet, and none of the trial's.
    for (const Ref<Object>& board : findAllWithTag("player_time_txt")) {
        EXPECT_EQ(board->get<Text3D>().text, "00.00");
    }
    pilot.race();

    game.waitForText("Player Account Balance: 175,000 VC");
    game.step(2);
    EXPECT_EQ(serverBalance(), 175'000);
    EXPECT_EQ(app().DS_L8_Lock, 1);

    // Mission 7 lists the fastest laps of all time, the time trial's among them.
    const Json fastest = server.post(std::string(endpoints::kHallOfFameSchool) + "7", {})["all"][0];
    EXPECT_EQ(fastest["name"].text(), "Ada");
    const float listed = parseFloat(fastest["personal_lap_record"].text()).value_or(0);
    EXPECT_GT(listed, 0);
    EXPECT_LE(listed, RaceCar::ins()->bestLapTime() + 0.005f);

    EXPECT_TRUE(game.sees("Next: Grand Prix. Five heats for the title."));
    pressInto("Next level", scenes::kMainMenu);
    game.waitForText("Build one track and race five heats on it.");
    startFromBriefing(game, scenes::kTrackBuilding);
    game.waitForText("Build a track with five rivals");
    EXPECT_EQ(app().maxLaps, 6);
}

class GrandPrix : public BuiltLevels {
protected:
    GrandPrix() : BuiltLevels(8) {}

    /// From the heat screen to the podium. The heat is cut to one lap, in which no bot finishes, but those who are to
    /// be ahead are entered as having done so.
    void raceHeat(const char* button, int heat, int place) {
        // The service has paid the heats so far, and both the heat screen and the race show what it holds.
        game.waitUntil([&] { return instanceOf<L8_GPController>()->txtMyBalance->text == creditsText(winnings); },
                       "the balance of heat " + toText(heat));
        game.pressWhenReady(button);
        if (heat == 1) buildTrack(game);
        driveTheTrial();
        ASSERT_EQ(app().DS_SUB_LVL, heat);
        EXPECT_TRUE(game.sees("1/5"));
        EXPECT_TRUE(game.sees("Vorlix Credits : " + creditsFigure(winnings))) << "heat " << heat;
        const int maxLaps = std::exchange(app().maxLaps, 2);
        // The last of the roster finish first, so that the order of the finish is not the roster's.
        int ahead = place - 1;
        std::vector<std::string> aheadOfPlayer;
        const std::vector<Ref<BotController>>& bots = AIController::self()->bots;
        for (auto bot = bots.rbegin(); bot != bots.rend(); ++bot) {
            (*bot)->MyCurrentLap = -9;
            if (ahead-- <= 0) continue;
            DS_L6_GameController::ins()->reachOrder.emplace_back((*bot)->object());
            aheadOfPlayer.push_back((*bot)->shownName());
        }
        pilot.race();
        app().maxLaps = maxLaps;

        game.waitForText("Heat result");
        EXPECT_EQ(app().DS_LVL, Mode::GrandPrix) << "a heat's finish leads on to the next heat";
        // The podium names the bots that finished ahead, in their order, and so do the results of a player on it,
        // in the same colour.
        const HeatPodium& podium = DS_L6_GameController::ins()->podium;
        for (std::size_t k = 0; k < std::min(aheadOfPlayer.size(), podium.placeNames.size()); ++k) {
            EXPECT_EQ(podium.placeNames[k]->text, aheadOfPlayer[k]) << "place " << k + 1;
            if (place > 3) continue;
            const Text& row = podium.resultRows.at(k)->findDescendant("name")->get<Text>();
            EXPECT_EQ(row.text, aheadOfPlayer[k]) << "place " << k + 1;
            EXPECT_EQ(podium.placeNames[k]->color, row.color);
        }
        game.waitUntil([this] { return !game.sees("Saving the race"); }, "the upload of the recording");
        const float prize = prizes::GrandPrixPrizeForLevel(heat, place);
        EXPECT_EQ(game.sees("Ada\n" + creditsText(prize)), place <= 3);
        winnings += prize;
        EXPECT_EQ(serverBalance(), winnings) << "heat " << heat;
        // The race screen, and the statistics of a player on the podium, show the balance with this heat's prize.
        game.waitForText("Vorlix Credits : " + creditsFigure(winnings), 5);
        if (place > 3) return;
        game.press("Statistics");
        EXPECT_TRUE(game.sees("Total Balance: " + creditsFigure(winnings) + "VC")) << "heat " << heat;
        game.press("Close");
    }

    void leavePodiumByTheMenu(const char* schoolHelp) {
        EXPECT_FALSE(game.canPress("Next heat"));
        game.press("Main menu");
        enterFromMenu(8, schoolHelp);
    }

    /// Every car makes the moves that the race recorded for it, in their order.
    void watchReplay(int heat, const GameSequenceRecorder& raced) {
        game.pressWhenReady("Replays");
        pressInto("Heat " + toText(heat), scenes::kReplay);
        game.press("Speed");
        game.slide("Speed bar", 1);
        const auto& cars = instanceOf<GameSequenceManager>()->playersInGame;
        ASSERT_EQ(cars.size(), 6);

        int moves = 0;
        for (const auto& [time, events] : raced.param) {
            // A crash can follow its move within the frame.
            std::map<std::string, GameParams> latest;
            for (const GameParams& event : events) {
                if (event.PT != kZero) latest.insert_or_assign(event.PN, event);
            }
            for (const auto& [name, event] : latest) {
                const MovementController& car = cars.at(name)->get<MovementController>();
                game.waitUntil([&] { return distance(car.gotoPos, event.PT) < 0.01f; }, "move " + toText(++moves));
                if (name == kRecordedPlayer && event.act == "Crash") continue;
                EXPECT_FALSE(overlapSphere(event.PF, 0.05f, kCellLayer).empty()) << "the track lies as it was raced";
            }
        }
        EXPECT_GT(moves, 100);
        game.waitForText("Move history completed!");
        pressInto("Back to the grand prix", scenes::kTrackBuilding);
    }

    float winnings = 0;
};

TEST_F(GrandPrix, FiveHeatsOnOneTrackPayTheirPrizesAndCanBeWatchedAgain) {
    enterFromMenu(8);
    raceHeat("Next heat", 1, 4);
    const int track = app().trackID;
    pressInto("Next heat", scenes::kTrackBuilding);
    raceHeat("Next heat", 2, 3);
    const GameSequenceRecorder secondHeat = app().gameSequence;
    pressInto("Next heat", scenes::kTrackBuilding);
    raceHeat("Next heat", 3, 2);
    pressInto("Next heat", scenes::kTrackBuilding);
    watchReplay(2, secondHeat);
    raceHeat("Next heat", 4, 1);
    pressInto("Next heat", scenes::kTrackBuilding);
    raceHeat("Next heat", 5, 1);
    EXPECT_EQ(app().trackID, track);

    leavePodiumByTheMenu("You have finished the Driving School.");
    game.waitForText("GrandPrix Completed!");
    EXPECT_EQ(winnings, 6000 + 14'000 + 24'000 + 27'000);
    EXPECT_TRUE(game.textOf("Total winnings").starts_with("71,000"));
    EXPECT_EQ(app().VorlixCredits, winnings);
}

TEST_F(GrandPrix, AFailedHeatLeadsOnlyToARestartOnANewTrack) {
    enterFromMenu(8);
    raceHeat("Next heat", 1, 5);
    const int track = app().trackID;
    leavePodiumByTheMenu("Level 8: five heats");
    game.waitForText("You are out of this grand prix");
    EXPECT_FALSE(game.shows("Next heat"));

    raceHeat("Restart", 1, 1);
    EXPECT_NE(app().trackID, track);
    pressInto("Next heat", scenes::kTrackBuilding);
    game.waitForText("The next heat is raced on the track that you built.");
    EXPECT_EQ(app().DS_SUB_LVL, 2);
}

}  // namespace
}  // namespace vx
