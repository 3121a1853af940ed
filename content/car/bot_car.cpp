/*
 * Makes the cars that the computer drives. `botCar` describes one, and `addBot` creates it on a
 * cell, turned by `yaw` about the vertical axis, then links it to the controller and its pit.
 */
#include "content/car/bot_car.h"

#include "content/models/car_model.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/track/layers.h"

namespace vx {

Prefab botCar() {
    return {"Bot", [](Object& car) {
                car.tag = "robo";
                buildBotCar(car);
                car.add<Collider>(Sphere{kCarRadius}, kRivalLayer, kBotWatches);
                car.add<BotController>();
            }};
}

BotController& addBot(const Object& cell, float yaw, const Ref<Object>& pit) {
    BotController& bot = instantiate(botCar(), cell.position(), euler(0, yaw, 0)).get<BotController>();
    // Read when the bot is made, so the controller has to exist by then.
    bot.aiController = AIController::self();
    bot.pitNodeObject = pit;
    return bot;
}

}  // namespace vx
