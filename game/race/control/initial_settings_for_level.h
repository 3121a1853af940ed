// The set-up of driving-school levels 7 and 8, whose scene is entered twice on the track that the player built: for a
// time trial alone from the pit, and then for the race from the grid. The records are kept by the scene's
// `SectorBoard`.
#pragma once

#include "game/race/control/race_setup.h"
#include "game/race/control/sector_board.h"

namespace vx {

class BotController;

class InitialSettingsForLevel final : public RaceSetup {
public:
    InitialSettingsForLevel() : RaceSetup(kTrialSecondsPerPiece) {}
    static Ref<InitialSettingsForLevel> self() { return instanceOf<InitialSettingsForLevel>(); }

    static SectorRules sectorRules();
    /// How long the time trial's clock runs, for each piece of the track.
    static constexpr float kTrialSecondsPerPiece = 3;

private:
    void onSetUp() override;
    void onTimeOver() override;
    void setUpTimeTrial(const Object& pit);
    void setUpRace(const Object& pit);
    /// Bots count from 1, like their boxes.
    BotController& addOpponent(int number, const Object& cell, float yaw);
    void recordRaceStart() const;
};

}  // namespace vx
