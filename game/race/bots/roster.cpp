/*
 * Gathers the scene's bots, deals them shuffled names and runs their turns. `AssignTurnToBots`
 * resets the count, each bot reports through `BotProcessedTurn`, and the last report sets
 * `allBotsDone`.
 */
#include "game/app/comunication.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"

namespace vx {

int& OPPONENTS_COUNT() {
    struct Opponents {
        int count = 1;
    };
    return classWide<Opponents>().count;
}

void AIController::BotInit() {
    bots.clear();
    for (const Ref<Object>& car : findAllWithTag("robo")) {
        if (const Ref<BotController> bot = car->find<BotController>()) bots.push_back(bot);
    }
    if (bots.empty()) return;
    OPPONENTS_COUNT() = static_cast<int>(bots.size());

    // Shuffles in place: each slot from the back swaps with a random one at or before it.
    for (int left = static_cast<int>(botNames.size()); left > 1; --left) {
        std::swap(botNames[left - 1], botNames[rng().range(0, left)]);
    }
    app().gameSequence.AddPlayer("Player");
    // With more bots than names, the names repeat from the first.
    for (std::size_t i = 0; i < bots.size(); ++i) bots[i]->takeName(botNames[i % botNames.size()]);
}

void AIController::AssignTurnToBots() {
    allBotsDone = bots.empty();
    // Reset before the loop, because bots that are out report within it.
    botsPlayedTurn = 0;
    for (const Ref<BotController>& bot : bots) {
        if (bot->object().activeSelf() && bot->botScript.fuel > 0) {
            bot->MoveWithDelay();
        } else {
            // A bot without fuel still counts as done, or the round would never complete.
            bot->object().setActive(false);
            BotProcessedTurn();
        }
    }
}

void AIController::BotProcessedTurn() {
    if (++botsPlayedTurn < OPPONENTS_COUNT()) return;
    botsPlayedTurn = 0;
    allBotsDone = true;
}

}  // namespace vx
