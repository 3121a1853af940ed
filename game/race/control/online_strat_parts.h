// The strat-part panels of the online races. They draw on the online loadout, and a change of weather goes to the room.
#pragma once

#include "game/race/control/strat_parts.h"
#include "game/race/online/race_room.h"

namespace vx {

class OnlineStratParts : public StratParts {
protected:
    using StratParts::StratParts;

private:
    const Loadout& garageLoadout() const override { return onlineLoadout(); }
    void onWeatherPartUsed(int gear, int tyreType) override { RaceRoom::self()->UseWeatherStratPart(gear, tyreType); }
};

class Ryn_StratParts final : public OnlineStratParts {
public:
    Ryn_StratParts()
        : OnlineStratParts(
              {.extraTurnOutlastsPress = true, .extraTurnActsAtSelection = false, .topViewRest = Vec2(550, -150)}) {}
};

class TR_StratParts final : public OnlineStratParts {
public:
    TR_StratParts()
        : OnlineStratParts({.extraTurnOutlastsPress = true,
                            .announcesFuelAndRepair = false,
                            .repairClosesPanel = false,
                            .keepsFiguresFresh = false}) {}
};

}  // namespace vx
