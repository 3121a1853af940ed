/*
 * Pictures the online choice, the fan club, the community pages and the school's missions. One
 * tour uses a signed-in account and the other a guest, each with a test server of its own. Replies
 * the server wouldn't give by itself are planted on the driver's line before the page that asks
 * for them is opened.
 */
#include <fmt/format.h>

#include "tools/gallery/gallery.h"

namespace vx {
namespace {

// Builds 50 rows whose values fall or rise steadily: points run from 1250 down to 123 (1250 - 49 *
// 23) and lap records from 31.20 up to 98.33. The five names repeat, and among them are a very
// long one and one with markup, to try the table's layout and its text handling.
std::string rankingReply() {
    constexpr const char* kNames[] = {"Astrid", "Maximiliane von Hohenzollern-Sigmaringen the Unovertakeable", "Bo",
                                      "<b>Søren</b>", "Kenji"};
    JsonArray rows;
    for (int i = 0; i < 50; ++i) {
        rows.add(JsonObject()
                     .add("name", kNames[i % std::size(kNames)])
                     .add("points", 1250 - i * 23)
                     .add("average", fmt::format("{:.1f}", 24.5 - i * 0.3))
                     .add("personal_lap_record", fmt::format("{:.2f}", 31.2 + i * 1.37)));
    }
    return JsonObject().add("status", "success").add("session", JsonArray()).add("all", rows).text();
}

const Tour kHeats("online-choice", [](Gallery& gallery) {
    TestServer server;
    Driver game(gallery.options({.server = &server, .account = server.newAccount("Astrid", 295000, 6)}));
    game.wait(1);
    gallery.shoot(game, "home");
    game.press("Fan club");
    gallery.shoot(game, "fan-club");
    game.press("Back");
    game.press("Online Heats");
    gallery.shoot(game, "choice");
    game.press("Online Qualifier");
    gallery.shoot(game, "colour");
    game.press("Green");
    gallery.shoot(game, "team");

    // The line is cut before the restart, so the game starts up with no server to reach.
    game.line().reachable = false;
    game.restart();
    game.wait(1);
    game.press("Fan club");
    gallery.shoot(game, "fan-club-offline");
});

const Tour kCommunity("community", [](Gallery& gallery) {
    TestServer server;
    Driver game(gallery.options({.server = &server}));
    game.line().answerWith("/hall", 200, rankingReply());
    game.wait(1);
    game.press("Community");
    gallery.shoot(game, "front");
    // Each round starts on the community's front page and must return there with Back, or the next
    // page's button wouldn't be found.
    for (const auto& [page, name] : {std::pair{"Hall of Fame", "hall-of-fame"},
                                     {"Paddock News", "news"},
                                     {"Vorlix Stock", "stock"},
                                     {"Player Assets", "assets"},
                                     {"Yield Regulator", "yield"}}) {
        game.press(page);
        game.step(3);
        gallery.shoot(game, name);
        game.press("Back");
    }
    game.press("Back");
    game.press("Driving School");
    game.press("Missions");
    game.pressWhenReady("Mission 3");
    game.step(3);
    gallery.shoot(game, "missions");
});

}  // namespace
}  // namespace vx
