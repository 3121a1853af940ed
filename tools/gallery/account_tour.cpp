/*
 * Walks a driven game through the account screens, and through what appears between scenes, and
 * takes a named picture at each stop. Each tour is one sequence in a single game, so a step relies
 * on the screen that the step before it left open.
 */
#include "content/screens/pop_up.h"
#include "content/world/backdrop.h"
#include "game/app/scenes.h"
#include "game/app/services_handler.h"
#include "game/menu/information_pop_up.h"
#include "game/menu/loading_screen_manager.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

const Tour kAccount("account", [](Gallery& gallery) {
    TestServer server;
    Driver game(gallery.options({.server = &server}));
    game.wait(1);
    game.press("Sign up or sign in");
    game.press("Sign in tab");
    gallery.shoot(game, "sign-in");
    // Both fields are still empty, which brings up the refusal. Its text is awaited before the
    // picture, and OK closes it before the next tab is pressed.
    game.press("Sign in now");
    game.waitForText("Incomplete email and password");
    gallery.shoot(game, "refused");
    game.press("OK");
    game.press("Forgot password tab");
    gallery.shoot(game, "forgot-password");
    game.press("Sign up tab");
    game.fill("Name field", "Astrid");
    game.fill("E-mail field", "astrid@example.org");
    game.fill("Password field", "chequered flag");
    game.fill("Zip code field", "8000");
    gallery.shoot(game, "sign-up");
    game.press("Countries");
    gallery.shoot(game, "countries");
    game.press("Denmark");
    game.press("Create account");
    gallery.shoot(game, "terms");
    game.press("Accept");
    game.waitForText("User Successfully Registered");
    gallery.shoot(game, "message");
    game.press("OK");
    game.press("Invite");
    gallery.shoot(game, "invite");
});

const Tour kBetweenScenes("between-scenes", [](Gallery& gallery) {
    const auto build = [] {
        addMenuBackdrop();
        buildInformationPopUp();
    };
    TestServer server;
    Driver game(gallery.options({.server = &server, .scene = build}));
    Information_PopUp::Instance()->ShowMessage("Astrid completed lap 2");
    Information_PopUp::Instance()->ShowMessage("Added Extra Turn");
    game.wait(1);
    gallery.shoot(game, "pop-up");

    // Holds back the answer to the upload, so that it is still under way four steps later, when
    // the picture is taken.
    game.line().delay("/save_history", 10);
    service().SyncMoveHistory();
    game.step(4);
    gallery.shoot(game, "upload");

    game.wait(1);
    LoadingScreenManager::LoadScene(scenes::kMainMenu);
    // A fixed number of steps, as a wait for the menu itself would miss the loading screen.
    game.step(36);
    gallery.shoot(game, "loading");
});

}  // namespace
}  // namespace vx
