/*
 * Pictures the school's garage and the shop, once with credits to spend and once with none. Scenes
 * are loaded directly instead of through the menus, and a wait after most presses lets the screen
 * settle before its picture.
 */
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "tests/support/test_server.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

const Tour kGarage("garage", [](Gallery& gallery) {
    TestServer server;
    Driver game(gallery.options({.server = &server, .account = server.newAccount("Ada", 60000)}));
    // Set before the scene loads, so the garage opens for this level.
    app().DS_LVL = Mode::StratParts;
    game.loadScene(scenes::kLevel6Garage);
    game.wait(1);
    gallery.shoot(game, "school");
    // Targets are pressed in this order, and one listed twice is pressed twice. The cards lie one
    // after the other, so "Next card" has to come before the card it brings up.
    for (const char* target : {"Double Turn/Card", "Double Turn/Card", "Next card", "Extra Fuel/Card", "Next card"}) {
        game.press(target);
        game.wait(1);
    }
    gallery.shoot(game, "loadout");

    game.loadScene(scenes::kGarage);
    game.wait(1);
    gallery.shoot(game, "shop");
    game.press("DOUBLE_TURN/Card");
    game.wait(1);
    gallery.shoot(game, "purchase");
    game.press("Buy");
    game.wait(1);
    gallery.shoot(game, "purchased");
    game.press("OK");
    game.press("Online loadout");
    game.wait(1);
    gallery.shoot(game, "online-loadout");
    // The online loadout follows the purchase above, so there is a Double Turn card to put in it.
    for (int press = 0; press < 2; ++press) game.press("Double Turn/Card");
    game.wait(1);
    gallery.shoot(game, "online-loadout-all-owned");
});

const Tour kGarageShort("garage-short", [](Gallery& gallery) {
    TestServer server;
    // With a balance of 0 the purchase can't go through, so Buy leads to the panel for too few
    // credits. That one is closed with Cancel, where the tour above presses OK.
    Driver game(gallery.options({.server = &server, .account = server.newAccount("Bo", 0)}));
    game.loadScene(scenes::kGarage);
    game.wait(1);
    game.press("DOUBLE_TURN/Card");
    game.wait(1);
    game.press("Buy");
    game.wait(1);
    gallery.shoot(game, "purchase-short");
    game.press("Cancel");
    game.press("Online loadout");
    // Nothing was bought in this tour, so the card is pressed with none owned.
    game.press("Double Turn/Card");
    game.wait(1);
    gallery.shoot(game, "online-loadout-none");
});

}  // namespace
}  // namespace vx
