#include "contract/track_laps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <vector>

namespace vx::trackLaps {
namespace {

/// The steps to a cell's neighbours.
constexpr std::array<LatticeCell, 6> kSteps{{{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}}};

constexpr LatticeCell kTrack1[] = {{9, 0},   {-5, 0},  {-7, 3},  {-9, 2},  {-12, 5}, {-11, 7}, {-10, 9},
                                   {-8, 10}, {-7, 12}, {-4, 10}, {-1, 10}, {-2, 13}, {0, 14},  {3, 12},
                                   {6, 12},  {9, 9},   {12, 7},  {11, 5},  {13, 2},  {12, 0}};
constexpr LatticeCell kTrack2[] = {{9, 0},    {-4, -1}, {-7, 2},  {-10, 5}, {-11, 8}, {-9, 9}, {-11, 12},
                                   {-11, 15}, {-8, 15}, {-6, 12}, {-3, 12}, {-2, 14}, {1, 13}, {4, 11},
                                   {7, 8},    {9, 9},   {12, 6},  {11, 4},  {11, 1}};
constexpr LatticeCell kTrack3[] = {{9, 0},    {-5, 0},   {-8, 3},  {-11, 6}, {-14, 9}, {-12, 10}, {-12, 13},
                                   {-11, 15}, {-10, 17}, {-7, 17}, {-4, 16}, {-1, 14}, {1, 15},   {4, 12},
                                   {7, 9},    {10, 7},   {13, 6},  {14, 3},  {14, 0},  {12, -1}};

/// The pit's road lies within these rows and columns, the cells past the line aside.
constexpr int kPitFirstRow = -4, kPitLastRow = 1;

}  // namespace

std::span<const LatticeCell> readyMadePlan(int index) {
    switch (index) {
        case 0: return kTrack1;
        case 1: return kTrack2;
        case 2: return kTrack3;
        default: return {};
    }
}

LatticeCell cellAt(float x, float z) {
    const double row = std::round((static_cast<double>(z) - kPitZ) / kSnapRowStep);
    const double column = std::round((static_cast<double>(x) - kPitX) / kCellPitch - row / 2);
    return {static_cast<int>(column), static_cast<int>(row)};
}

bool mayBePitRoad(LatticeCell cell) {
    if (std::ranges::find(kPastTheLine, cell) != std::end(kPastTheLine)) return true;
    if (cell.r < kPitFirstRow || cell.r > kPitLastRow) return false;
    // The straight runs from the gate to the first lane piece; the pit lane and its boxes lie beside it, from where
    // the lane joins it before the gate.
    return cell.r >= 0 ? cell.q >= kGateCell.q && cell.q <= 7 : cell.q >= 0 && cell.q <= 7;
}

std::optional<int> leastLapCells(std::span<const LatticeCell> lanePieces) {
    std::set<LatticeCell> road;
    for (int r = kPitFirstRow; r <= kPitLastRow; ++r) {
        for (int q = kGateCell.q - 1; q <= 7; ++q) {
            if (mayBePitRoad({q, r})) road.insert({q, r});
        }
    }
    for (const LatticeCell centre : lanePieces) {
        road.insert(centre);
        for (const LatticeCell step : kSteps) road.insert(centre + step);
    }
    // A lap leaves the gate past the line and comes back to it from the other side, without crossing it on the way.
    road.erase(kGateCell);
    std::map<LatticeCell, int> cells;
    std::deque<LatticeCell> next;
    for (const LatticeCell start : kPastTheLine) {
        if (road.contains(start)) next.push_back(start), cells[start] = 1;
    }
    const auto returnsToGate = [](LatticeCell cell) {
        if (std::ranges::find(kPastTheLine, cell) != std::end(kPastTheLine)) return false;
        return std::ranges::any_of(kSteps, [&](LatticeCell step) { return cell + step == kGateCell; });
    };
    while (!next.empty()) {
        const LatticeCell cell = next.front();
        next.pop_front();
        const int crossed = cells[cell];
        if (returnsToGate(cell)) return crossed + 1;
        for (const LatticeCell step : kSteps) {
            const LatticeCell neighbour = cell + step;
            if (road.contains(neighbour) && cells.emplace(neighbour, crossed + 1).second) next.push_back(neighbour);
        }
    }
    return std::nullopt;
}

float leastLapSeconds(int cells) {
    const float topSpeed = std::min(1 + static_cast<float>(kTopGear) / kGearsPerGlideUnit, kRoomGlideTopSpeed);
    return static_cast<float>(cells) * kCellPitch * kRaceScale / topSpeed;
}

}  // namespace vx::trackLaps
