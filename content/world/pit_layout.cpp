#include "content/world/pit_layout.h"

#include <algorithm>

namespace vx {

std::vector<PitCell> pitLaneAndStraight() {
    std::vector<PitCell> cells;
    for (const int r : {1, 0}) {
        for (int q = 7; q >= -2; --q) {
            const auto grid = std::ranges::find(kGridCells, Hex{q, r});
            cells.push_back({{q, r}, grid == kGridCells.end() ? "wp" : std::to_string(grid - kGridCells.begin() + 1)});
        }
    }
    cells.insert(cells.end(), {{{-3, 0}, "wp_pit_f"},
                               {kPitEntryCell, "Pit_Rear"},
                               {kPitJoinCell, "wp"},
                               {{-2, -1}, "wp_pit_f"},
                               {{1, -2}, "wp"}});
    // The pit lane holds every car to first gear from its first cell on, so that a car that comes in fast still
    // stops beside its own box and does not run on through the others.
    cells.insert(cells.end(), {{{7, -2}, "gEntry"}, {{7, -3}, "gEntry"}});
    for (int q = 6; q >= 3; --q) cells.push_back({{q, -3}, "gEntry"});
    cells.push_back({{2, -3}, "pitExit"});
    return cells;
}

std::vector<Hex> pitPieceCells() {
    std::vector<Hex> cells;
    for (const PitCell& pitCell : pitLaneAndStraight()) cells.push_back(pitCell.cell);
    cells.insert(cells.end(), kPitBoxes.begin(), kPitBoxes.end());
    return cells;
}

}  // namespace vx
