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
                               {{7, -2}, "wp"},
                               {{1, -2}, "wp"},
                               {{7, -3}, "wp"}});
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
