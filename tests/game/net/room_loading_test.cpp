// Two whole games in one room, with real accounts and the real loading scene.
#include <gmock/gmock.h>

#include "engine/net/room_client.h"
#include "game/app/scenes.h"
#include "game/menu/loading_screen_manager.h"
#include "tests/support/driver.h"
#include "tests/support/test_server.h"

namespace vx {
namespace {

// Records the racer list that the master sends, in a scene that does not exist yet when the
// message goes out. Two games share one server: one starts loading, the other sends during the
// load, and the list must reach the component once its scene has started and registered the
// handler.
struct RacerList : Component {
    std::vector<int> actors;

    void onStart() override {
        rooms().onMessage(*this, "Racers", [this](std::vector<int> list) { actors = std::move(list); }, fromMaster);
    }
};

void enterRoom(Driver& game, const TestAccount& account) {
    // This makes the given game current, so that rooms() below means its client.
    game.use();
    rooms().connect("v1", account.token);
    game.waitUntil([] { return rooms().isConnectedAndReady(); });
    rooms().joinOrCreateRoom("A", {});
    game.waitUntil([] { return rooms().inRoom(); });
    EXPECT_EQ(rooms().localPlayer().properties.getInt(kUserIdKey), account.id);
}

TEST(RoomLoading, AMessageSentOnceDuringTheLoadReachesTheSceneThatFollows) {
    TestServer server;
    server.rooms().setDelay(3);
    Driver master({.server = &server});
    Driver racer({.server = &server, .scene = [] { createObject("Race").add<RacerList>(); }});
    enterRoom(master, server.newAccount("Ada"));
    enterRoom(racer, server.newAccount("Bob"));

    racer.use();
    LoadingScreenManager::LoadScene(Driver::kCustomScene);
    racer.waitForScene(scenes::kLoading);
    master.use();
    // The racer is in the loading scene, and the message is sent just once, so it has to be kept.
    rooms().send("Racers", RoomTarget::Others, std::vector{1, 2});
    racer.waitForScene(Driver::kCustomScene);
    // One more frame lets the new scene hear what was held.
    racer.step();
    EXPECT_THAT(instanceOf<RacerList>()->actors, testing::ElementsAre(1, 2));
}

}  // namespace
}  // namespace vx
