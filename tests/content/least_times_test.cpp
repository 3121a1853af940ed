// The shortest ways through the driving school's own tracks, measured on the tracks as the levels lay them, and the
// tutorial's spoken hints. The server paces the school's rewards by these figures, so none may exceed the real one.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <queue>

#include "content/world/track_plans.h"
#include "content/world/tracks.h"
#include "content/world/tutorial_tracks.h"
#include "contract/school_pace.h"
#include "engine/audio/clip.h"
#include "game/race/control/tutorial_steps.h"
#include "game/track/layers.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

struct Cell {
    Vec3 position;
    /// The child of "Track" that holds it: the piece's number, 0 for the pit piece.
    int piece = 0;
};

std::vector<Cell> cellsOf(const Object& track) {
    std::vector<Cell> cells;
    for (int piece = 0; piece < track.childCount(); ++piece) {
        for (const auto& collider : track.child(piece).findAllBelow<Collider>()) {
            if (collider->layer() == kCellLayer) cells.push_back({collider->center(), piece});
        }
    }
    return cells;
}

/// The shortest glide from any cell that `from` picks to any that `to` picks, over the cell centres, through cells
/// that `through` allows. A glide steps from a cell to its neighbour; a little more than the pitch reaches all of
/// them, and bent cells lie closer.
template <class From, class To, class Through>
float shortestGlide(const std::vector<Cell>& cells, From from, To to, Through through) {
    constexpr float kStep = 1.3f * kRaceCellPitch;
    std::vector<float> distance(cells.size(), std::numeric_limits<float>::infinity());
    using Entry = std::pair<float, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (from(cells[i]) && through(cells[i])) open.emplace(distance[i] = 0, i);
    }
    while (!open.empty()) {
        const auto [reached, i] = open.top();
        open.pop();
        if (reached > distance[i]) continue;
        if (to(cells[i])) return reached;
        for (std::size_t j = 0; j < cells.size(); ++j) {
            const float step = glm::distance(cells[i].position, cells[j].position);
            if (step > kStep || !through(cells[j]) || reached + step >= distance[j]) continue;
            open.emplace(distance[j] = reached + step, j);
        }
    }
    return std::numeric_limits<float>::infinity();
}

auto near(Vec3 point, float radius) {
    return [point, radius](const Cell& cell) { return glm::distance(cell.position, point) <= radius; };
}
constexpr auto anyCell = [](const Cell&) { return true; };

/// From the first piece after the line round to the last before it: every lap drives at least that, whatever lanes
/// and shortcuts it takes.
float shortestLap(TrackName name) {
    SchoolTrack laid;
    Driver game({.scene = [&] { laid = laySchoolTrack(name); }, .bare = true});
    const std::vector<Cell> cells = cellsOf(*laid.track);
    // The pieces come first, in driving order after the pit piece.
    const auto last = static_cast<int>(schoolPlan(name).pieces.size());
    return shortestGlide(
        cells, [](const Cell& cell) { return cell.piece == 1; },
        [last](const Cell& cell) { return cell.piece == last; }, [](const Cell& cell) { return cell.piece != 0; });
}

/// The finishes and the half-way mark are triggers with a reach of their own: a car need only come this close.
constexpr float kFinishReach = 1.5f;
constexpr float kHalfWayReach = 4 + 1;

float levelOneRun() {
    SchoolTrack laid;
    Driver game({.scene = [&] { laid = laySchoolTrack(TrackName::LevelOne); }, .bare = true});
    const std::vector<Cell> cells = cellsOf(*laid.track);
    const auto halfWay = near(laid.positionOf(kLevelOneHalfWayCell), kHalfWayReach);
    return shortestGlide(cells, near(laid.positionOf({0, 0}), 0.1f), halfWay, anyCell) +
           shortestGlide(cells, halfWay, near(laid.positionOf(kLevelOneWinCell), kFinishReach), anyCell);
}

float tutorialCourse() {
    SchoolTrack laid;
    Driver game({.scene = [&] { laid = layLooseCells(tutorialTracks::cells()); }, .bare = true});
    return shortestGlide(cellsOf(*laid.track), near(laid.positionOf(tutorialTracks::kCourseStart), 0.1f),
                         near(laid.positionOf(tutorialTracks::kFinishCell), kFinishReach), anyCell);
}

float tutorialVoice() {
    Driver game({.scene = [] {}, .bare = true});
    float seconds = 0;
    for (const int step : spokenSteps())
        seconds += Clip::fromAsset(fmt::format("voice/tutorial_{}.ogg", step))->length();
    return seconds;
}

TEST(LeastTimes, AreThoseOfTheSchoolsTracksAndHints) {
    // Each figure is the shortest way, less a little for rounding, and so never more than a car drives.
    const struct {
        const char* what;
        float figure;
        float measured;
    } runs[] = {
        {"the fast track's lap", schoolPace::kFastLap, shortestLap(TrackName::Fast)},
        {"the pit lesson's lap", schoolPace::kPitLessonLap, shortestLap(TrackName::PitLesson)},
        {"the strat-part track's lap", schoolPace::kStratPartsLap, shortestLap(TrackName::StratParts)},
        {"level 1 by the half-way mark", schoolPace::kLevelOneRun, levelOneRun()},
        {"the tutorial's course", schoolPace::kTutorialRun, tutorialCourse()},
        {"the tutorial's spoken hints", schoolPace::kTutorialVoiceSeconds, tutorialVoice()},
    };
    for (const auto& run : runs) {
        EXPECT_LE(run.figure, run.measured) << run.what;
        EXPECT_GT(run.figure, run.measured - 1) << run.what << " has grown: its figure should follow";
    }
}

}  // namespace
}  // namespace vx
