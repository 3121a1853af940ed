/*
 * Tells the timing sectors by piece number and swaps the billboards between laps 1 and 2.
 */
#include "game/race/control/school_race_display.h"

namespace vx {
namespace {

int sectorOf(const Object& object) {
    const std::optional<int> piece = pieceNumberOf(object);
    // Without a piece the optional is empty, equals no number and gives `kNoSector`.
    return piece == 7 ? 1 : piece == 13 ? 2 : piece == 0 ? kFinishSector : kNoSector;
}

}  // namespace

SectorRules SchoolRaceDisplay::sectorRules() { return {sectorOf}; }

void SchoolRaceDisplay::SwitchBillBoards(int lap) {
    RaceDisplay::showLap(lap);
    if (lap != 1 && lap != 2) return;
    Billboards_L1->setActive(lap == 1);
    Billboards_L2->setActive(lap == 2);
}

}  // namespace vx
