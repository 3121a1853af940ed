// Level 6 as the tests of its display, strat parts and bots enter it.
#pragma once

#include <gtest/gtest.h>

#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/race/car/race_car.h"
#include "game/race/control/ds_l6_game_controller.h"
#include "game/race/control/strat_parts.h"
#include "tests/support/level6.h"

namespace vx {

class Level6 : public testing::Test {
protected:
    void enter(std::initializer_list<StratPiece> parts = {}) { enterLevel6(game, parts); }

    void start(std::initializer_list<StratPiece> parts = {}) {
        enter(parts);
        game.waitUntil([] { return !car().IsCrashed; }, "the start");
    }

    /// Taps each key in turn, and waits for the player's next turn or a crash.
    void drive(std::initializer_list<Key> keys) {
        for (const Key key : keys) {
            game.tap(key);
            game.step(2);
            game.waitUntil(
                [] { return car().IsCrashed || (!car().isMoveUnderWay() && AIController::self()->allBotsDone); },
                "the next turn");
        }
    }

    /// Takes the bot out of the way.
    static void retireBot() { bot().object().setActive(false); }

    static RaceCar& car() { return *RaceCar::ins(); }
    static DS_L6_GameController& level() { return *DS_L6_GameController::ins(); }
    static BotController& bot() { return *AIController::self()->bots.at(0); }
    static std::string statistic(const std::string& key) { return app().gameStats.lapInfo[1].valueOr(key, "0"); }

    // The keys of the dashboard.
    static constexpr Key kForward = Key::W, kTurnLeft = Key::A, kTurnRight = Key::D, kShiftLeft = Key::Q;
    static constexpr Key kShiftRight = Key::E, kGearUp = Key::R, kGearDown = Key::F, kView = Key::Space;

    TestServer server;
    Driver game{{.server = &server}};
};

}  // namespace vx
