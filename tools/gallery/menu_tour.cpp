/*
 * Walks through the main menu as a guest and as a member, with a short visit to the level 7
 * briefing. The tours move by pressing buttons, so each must go Back to the menu before it can
 * open the next entry. Members need longer waits before some pictures, as more is still moving on
 * their screens.
 */
#include "game/menu/main_menu_controller.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

const Tour kGuest("menu", [](Gallery& gallery) {
    TestServer server;
    Driver game(gallery.options({.server = &server}));
    game.wait(1);
    gallery.shoot(game, "home");
    game.press("Driving School");
    gallery.shoot(game, "school-new");
    game.press("Level 1");
    gallery.shoot(game, "level-map");
    // The first Back closes the level map and the second the school.
    game.press("Back");
    game.press("Back");
    game.press("Profile");
    gallery.shoot(game, "profile-guest");
    game.press("Back");
    game.press("Settings");
    game.press("Quality");
    gallery.shoot(game, "settings");
    game.press("Medium");
    game.press("Back");
    game.press("Team manager");
    gallery.shoot(game, "team-manager");
    game.press("Back");
    game.press("Team coach");
    gallery.shoot(game, "team-coach");
    game.press("Back");
    game.press("Quit");
    gallery.shoot(game, "quit");
});

const Tour kTrackBuilding("level7-briefing", [](Gallery& gallery) {
    TestServer server;
    // The account is made with 8 so that Level 7 can be opened.
    Driver game(gallery.options({.server = &server, .account = server.newAccount("Astrid", 295000, 8)}));
    game.wait(1);
    game.press("Driving School");
    game.step(3);
    gallery.shoot(game, "school-all-open");
    game.press("Level 7");
    // Lets the video run for a moment before the picture.
    game.wait(3);
    gallery.shoot(game, "video");
});

const Tour kMember("menu-member", [](Gallery& gallery) {
    TestServer server;
    Driver game(gallery.options({.server = &server, .account = server.newAccount("Astrid", 295000, 6)}));
    game.wait(1);
    // Called directly, so the tip appears now without the tour having to bring it about.
    MainMenu_Controller::ins()->Tip_Sequence(1);
    game.step(3);
    gallery.shoot(game, "tip");
    game.press("Profile");
    game.step(3);
    gallery.shoot(game, "profile");
    game.press("Back");
    game.press("Driving School");
    game.step(3);
    gallery.shoot(game, "school");
    game.press("Level 2");
    game.wait(3);
    gallery.shoot(game, "level-video");

    // The reply must be in place before the restart, so that the game meets the other version as
    // it starts.
    game.line().answerWith("/settings/version", 200, R"({"version": "9.1"})");
    game.restart();
    game.wait(1);
    gallery.shoot(game, "update");
    // The update question has to be put away before the menu's buttons can be pressed.
    game.press("Remind me later");
    game.press("Log out");
    gallery.shoot(game, "log-out");
});

}  // namespace
}  // namespace vx
