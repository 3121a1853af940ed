/*
 * Checks the sponsors' pictures with their copies on disk, the repeated request for the sponsor
 * list, and the banner. The tests restart the game or move its clock, then count the requests on
 * the line, so each count is taken as a difference from before the step under test.
 */
#include <gmock/gmock.h>

#include "engine/services/device.h"
#include "engine/store/files.h"
#include "game/app/ads_manager.h"
#include "game/app/build_settings.h"
#include "game/app/comunication.h"
#include "game/app/image_cache.h"
#include "game/app/scenes.h"
#include "game/app/team_sponsors.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

TEST(Sponsors, PicturesAreDownloadedOnlyWhenTheirCopyIsOldOrDamaged) {
    TestServer server;
    double hoursLater = 0;
    Driver game({.server = &server, .prepare = [&](Runtime& started) {
                     // The lambda reads the variable by reference, so assigning to it later moves
                     // the running game's clock.
                     started.clock().calendar = [&] { return std::time(nullptr) + hoursLater * 3600; };
                 }});
    const auto downloadsOfARestart = [&] {
        const std::size_t before = game.line().sent("/sponsors/").size();
        game.restart();
        game.step(6);
        // Each picture must be there whether it came from the disk or the line.
        for (const Team& team : app().teamSponsors->teams) EXPECT_TRUE(team.logo && team.carMap) << team.t_name;
        return game.line().sent("/sponsors/").size() - before;
    };
    game.step(6);
    const std::size_t pictures = app().teamSponsors->teams.size() * 2;
    // With no teams, the comparisons below would hold without testing anything.
    ASSERT_GT(pictures, 0u);

    hoursLater = 71.9;
    EXPECT_EQ(downloadsOfARestart(), 0u);
    // Spoils a single copy that is still young enough, so exactly one download is due.
    ASSERT_TRUE(replaceFile(cacheFileOf(game.line().sent("/sponsors/").front().url), "damaged"));
    EXPECT_EQ(downloadsOfARestart(), 1u);
    hoursLater = 72.1;
    // Past 72 hours each picture is fetched again, even the one replaced just before.
    EXPECT_EQ(downloadsOfARestart(), pictures);
}

TEST(Sponsors, AreAskedForAtGrowingIntervalsAndNameWebAddressesOnly) {
    TestServer server;
    Driver game({.server = &server});
    game.line().reachable = false;
    const std::size_t before = game.line().sent("/get-active-sponsors").size();
    game.restart();
    game.wait(6);
    EXPECT_EQ(game.line().sent("/get-active-sponsors").size() - before, 3u);

    game.line().reachable = true;
    game.line().answerWith("/get-active-sponsors", 200, R"([{"id":"5","name":"Odd","image":"file:///etc/passwd"}])");
    game.wait(2);
    const Team* team = app().teamSponsors->GetSponsorWithID(5);
    ASSERT_TRUE(team);
    // The sponsor is kept, but its picture is neither loaded nor requested, because the address is
    // not a web one.
    EXPECT_FALSE(team->logo);
    EXPECT_TRUE(game.line().sent("file:").empty());
}

TEST(Banner, ShowsBySceneAndOpensItsPage) {
    TestServer server;
    Driver game({.server = &server});
    game.waitUntil([] { return app().adsManager->IsAdAvailable; });
    const auto heightIn = [&](int scene) {
        // An empty scene leaves only the banner to look at. The result is the y of its lower
        // anchor, or -1 when it isn't shown.
        game.use().defineScene(scene, {"Empty", [] {}});
        game.loadScene(scene);
        return game.shows("Advert") ? game.find("Advert").get<UiRect>().anchorMin.y : -1;
    };
    EXPECT_EQ(heightIn(scenes::kReplay), 0);
    game.press("Advert");
    EXPECT_THAT(device().openedLinks(), ::testing::ElementsAre(buildSettings().webSiteUrl()));
    EXPECT_EQ(heightIn(scenes::kEventLobby), 1);
    EXPECT_EQ(heightIn(scenes::kLevel1), -1);
    EXPECT_EQ(heightIn(scenes::kEventRace), -1);
}

}  // namespace
}  // namespace vx
