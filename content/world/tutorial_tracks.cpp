#include "content/world/tutorial_tracks.h"

#include <set>

namespace vx::tutorialTracks {
namespace {

constexpr Hex kAhead{-1, 0};
constexpr Hex kAheadRight{-1, 1};

std::set<Hex> widened(const std::set<Hex>& cells) {
    std::set<Hex> wider = cells;
    for (const Hex cell : cells) {
        for (const Hex step : kHexSteps) wider.insert(cell + step);
    }
    return wider;
}

/// The two moves that are taught first lead to its middle. From there two moves straight on and two turns, in any
/// order, stay on it.
std::set<Hex> pad() { return widened(widened(widened(widened({kPadStart + Hex{-1, -1}})))); }

std::set<Hex> strip() {
    constexpr int kLength = 24;
    std::set<Hex> cells;
    for (int lane = -2; lane <= 2; ++lane) {
        for (int along = 0; along < kLength; ++along) cells.insert(kStripStart + Hex{-along - lane / 2, lane});
    }
    // The right lanes are closed just after the first lane change, so that the second one has its reason.
    for (const Hex closed : {Hex{-2, 1}, Hex{-3, 2}}) cells.erase(kStripStart + closed);
    return cells;
}

std::set<Hex> course() {
    // It runs on beyond the finish, so that the winning move meets no curb in any gear.
    constexpr std::pair<Hex, int> kLegs[] = {{kAhead, 6}, {kAheadRight, 5}, {kAhead, 10}};
    std::set<Hex> line{kCourseStart};
    Hex cell = kCourseStart;
    for (const auto& [step, count] : kLegs) {
        for (int i = 0; i < count; ++i) line.insert(cell = cell + step);
    }
    return widened(line);
}

}  // namespace

std::vector<Hex> cells() {
    std::vector<Hex> all;
    for (const std::set<Hex>& track : {pad(), strip(), course()}) all.insert(all.end(), track.begin(), track.end());
    return all;
}

}  // namespace vx::tutorialTracks
