// Whether memory stays flat while the same three games go round and round the scenes for an hour of game time.
#include <malloc.h>
#include <sqlite3.h>

#include "engine/net/room_client.h"
#include "engine/platform/window.h"
#include "game/app/scenes.h"
#include "game/race/control/race_display.h"
#include "tests/support/scene_visits.h"
#include "tools/bench/bench.h"

namespace vx {
namespace {

constexpr int kPlayers = 3;
constexpr int kWarmUpRounds = 2;
constexpr double kHour = 3600;

/// Without the service's database, which is in memory here and rightly keeps every race.
double heapKib() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd - sqlite3_memory_used()) / 1024;
}

class LongEvening {
public:
    /// The first game is drawn in the window, if there is one.
    explicit LongEvening(std::shared_ptr<Window> window) : window_(std::move(window)) {
        addVisitor(party_, {.display = window_});
        while (party_.size() < kPlayers) addVisitor(party_);
    }

    /// Through every scene and back to the menu.
    void goRound() {
        for (const SceneVisit& visit : sceneVisits()) {
            if (!visit.repeatable) continue;
            visit.enter(party_);
            lookAround();
            goHome();
        }
    }

    double gameSeconds() {
        party_[0].use();
        return realTime();
    }

private:
    /// Drawing fills the caches of textures, glyphs and meshes, and sweeps them.
    void lookAround() {
        for (int look = 0; look < 2; ++look) {
            party_[0].wait(1);
            if (window_) window_->present();
        }
    }

    void goHome() {
        for (Driver* game : server_.drivers) {
            game->use();
            rooms().disconnect();
            DestroyTrack();
            game->loadScene(scenes::kMainMenu);
        }
        lookAround();
        for (Driver* game : server_.drivers) {
            game->forgetLog();
            game->line().forgetSent();
        }
    }

    std::shared_ptr<Window> window_;
    TestServer server_;
    Party party_{server_, 0};
};

void measureHour(const std::string& name, std::shared_ptr<Window> window) {
    LongEvening evening(std::move(window));
    for (int round = 0; round < kWarmUpRounds; ++round) evening.goRound();
    report(name + "_warm_kib", heapKib(), "KiB");
    const double began = evening.gameSeconds();
    while (evening.gameSeconds() - began < kHour) evening.goRound();
    report(name + "_after_hour_kib", heapKib(), "KiB");
}

const Measurement kDrawn("heap_drawn",
                         [] { measureHour("heap_drawn", std::make_shared<Window>(WindowOptions{.offscreen = true})); });
/// The graphics driver's share swings by megabytes, which would hide a slow leak.
const Measurement kHeadless("heap_headless", [] { measureHour("heap_headless", nullptr); });

}  // namespace
}  // namespace vx
