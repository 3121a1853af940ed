// One picture of every scene, entered as the tests enter it. The other tours go through a scene's screens.
#include <fmt/format.h>

#include <algorithm>

#include "game/app/scenes.h"
#include "tests/support/scene_visits.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

void shootScene(Gallery& gallery, int scene) {
    const auto visits = sceneVisits();
    const auto visit = std::ranges::find(visits, scene, &SceneVisit::scene);
    if (visit == visits.end()) throw std::runtime_error(fmt::format("no visit leads to scene {}", scene));

    TestServer server;
    Party party(server, 0);
    for (int seat = 0; seat < visit->players; ++seat) addVisitor(party, gallery.options());
    visit->enter(party);
    party[0].step(10);
    for (int seat = 0; seat < party.size(); ++seat) {
        Driver& game = party[seat];
        if (runtime().sceneIndex() == scene) return gallery.shoot(game, scenes::kNames.at(scene));
    }
    throw std::runtime_error(fmt::format("the visit \"{}\" did not end in scene {}", visit->name, scene));
}

const Tour kScenes("scenes", [](Gallery& gallery) {
    for (int scene = 0; scene < std::ssize(scenes::kNames); ++scene) shootScene(gallery, scene);
});

}  // namespace
}  // namespace vx
