// What the school's briefings promise about its clocks, against the rules that run them.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "content/screens/lessons.h"
#include "game/race/control/initial_settings_for_level.h"
#include "game/track/track_building_controller.h"

namespace vx {
namespace {

using ::testing::HasSubstr;

// A player learns of a clock before it bites: every level that runs on one says so, and level 7 gives the figures
// of both of its clocks as the game keeps them.
TEST(Briefings, SayWhichLevelsRunOnAClockAndHowLong) {
    for (const int level : {2, 3, 4, 7}) EXPECT_THAT(kLessons.at(level - 1).briefing, HasSubstr("clock")) << level;
    const std::string trackBuilding = kLessons.at(6).briefing;
    EXPECT_THAT(trackBuilding,
                HasSubstr(fmt::format("{} seconds to place each piece", TrackBuildingController::kTurnSeconds)));
    EXPECT_THAT(trackBuilding,
                HasSubstr(fmt::format("{} seconds for each piece", InitialSettingsForLevel::kTrialSecondsPerPiece)));
}

}  // namespace
}  // namespace vx
