// Random presses in every scene. A test's name ends with its seed, and a hang ends at the test's time limit.
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/core/format.h"
#include "game/app/scenes.h"
#include "tests/support/monkey.h"
#include "tests/support/scene_visits.h"
#include "tests/support/seeds.h"

namespace vx {
namespace {

/// The index of a visit, and a seed.
using Outing = std::tuple<int, int>;

/// The first seed, which every run of the suite plays, is a short one.
int deedsFor(int seed) { return seed == 1 ? 60 : 400; }

class SeededPresses : public testing::TestWithParam<Outing> {
protected:
    void enter() {
        for (int i = 0; i < visit.players; ++i) addVisitor(party, {.seed = static_cast<std::uint64_t>(seed)});
        visit.enter(party);
        for (Driver* game : server.drivers) {
            monkeys.emplace_back(*game, random.next());
            // The first factor is 0 or 1, as the upper bound is not drawn, so about half of the
            // players get no delay and the rest one of 0 to 89.
            game->line().delay({}, random.range(0, 2) * random.range(0, 90));
        }
        server.rooms().setDelay(random.range(0, 2) * random.range(0, 20));
    }

    void TearDown() override {
        if (!HasFailure()) return;
        std::printf("Again with VORLIX_SEEDS=%d-%d\n", seed, seed);
        for (const Monkey& monkey : monkeys) std::printf("A player's last deeds:\n%s\n", monkey.diary().c_str());
    }

    const SceneVisit& visit = sceneVisits()[std::get<0>(GetParam())];
    const int seed = std::get<1>(GetParam());
    // One generator, seeded from seed and scene, feeds the delays, the monkeys and the choice of
    // player: seed 3 in scene 7 starts from 307. The draws must keep their order for a failing
    // outing to repeat.
    Random random{static_cast<std::uint64_t>(seed * 100 + visit.scene)};
    TestServer server;
    Party party{server, 0};
    std::vector<Monkey> monkeys;
};

TEST_P(SeededPresses, LogNoErrorAndMeetNoDeadEnd) {
    enter();
    // An entry that ends in another scene would leave the presses testing the wrong one.
    ASSERT_TRUE(std::ranges::any_of(server.drivers, [&](Driver* game) { return game->sceneIndex() == visit.scene; }));
    // The deeds are shared out among the players, not dealt to each: seed 1 gives 60 in all.
    for (int deed = 0; deed < deedsFor(seed); ++deed) monkeys[random.range(0, visit.players)].act();
    for (Monkey& monkey : monkeys) monkey.findWayHome();
}

// GoogleTest accepts only letters, digits and underscores here, so the names of visits must keep
// to them.
std::string nameOf(const testing::TestParamInfo<Outing>& outing) {
    const auto [visit, seed] = outing.param;
    return std::string(sceneVisits()[visit].name) + "_" + toText(seed);
}

const std::pair<int, int> kSeeds = seedRange(1);

// kSeeds includes both ends while Range leaves out its end, hence the added one.
INSTANTIATE_TEST_SUITE_P(Scene, SeededPresses,
                         testing::Combine(testing::Range(0, static_cast<int>(sceneVisits().size())),
                                          testing::Range(kSeeds.first, kSeeds.second + 1)),
                         nameOf);

TEST(Monkey, NoticesADeadEnd) {
    TestServer server;
    Driver game({.server = &server, .scene = [] {}});
    EXPECT_THAT([&] { Monkey(game, 1).findWayHome(); },
                testing::ThrowsMessage<DriverError>(testing::HasSubstr("dead end")));
}

// Fails when a scene is added to the names without a visit that enters it.
TEST(SceneVisits, LeaveNoSceneOut) {
    for (int scene = 0; scene < std::ssize(scenes::kNames); ++scene)
        EXPECT_GT(std::ranges::count(sceneVisits(), scene, &SceneVisit::scene), 0) << scenes::kNames[scene];
}

}  // namespace
}  // namespace vx
