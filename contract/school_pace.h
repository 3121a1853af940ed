// How fast the driving school can be played at best. The game drives by these figures, and the server paces the
// school's rewards by them: a reward that comes sooner after the last one than its level can be driven was never
// earned. Distances are in world units of a race, times in seconds of play, which never run faster than the clock.
#pragma once

#include <algorithm>

#include "contract/track_laps.h"

namespace vx::schoolPace {

using trackLaps::kTopGear;
/// A glide's speed, in world units a second, is 1 + gear / this: in the races, and in the lessons (levels 1 and 2 and
/// the guided tutorial), whose glide also puts the car on the first cell of a move instead of gliding there.
inline constexpr float kRaceGearsPerGlideUnit = trackLaps::kGearsPerGlideUnit;
inline constexpr float kLessonGearsPerGlideUnit = 1;
/// The start lights of the races with bots: one a second, and the car waits for the last.
inline constexpr int kCountdownLamps = 3;
/// A lap of levels 6 to 8 counts at the line only with this many moves in it.
inline constexpr int kFewestMovesAtLine = 15;
/// Every move, gear change, mirror and view is a press of a button, and nobody presses faster.
inline constexpr float kMostPressesPerSecond = 7;

/// The game times the first sector of a lap, and the whole lap, as its length over the speed that it shows, a hundred
/// times the cells that a move covers on average. No lap is shorter than that sector, so no lap or first-sector time is
/// less than the sector at the top gear.
inline constexpr float kFirstSectorLength = 1500;
inline constexpr float kLeastTimedSeconds = kFirstSectorLength / (kTopGear * 100);

/// Between neighbouring cells of a race.
inline constexpr float kRaceCellPitch = trackLaps::kCellPitch * trackLaps::kRaceScale;

/// The shortest ways through the school's own tracks, over the cell centres and with every shortcut taken: a lap of
/// each fixed track, level 1 from its start by the half-way mark to the finish, and the tutorial's last course.
inline constexpr float kFastLap = 59.2f;
inline constexpr float kPitLessonLap = 65.5f;
inline constexpr float kStratPartsLap = 58.1f;
inline constexpr float kLevelOneRun = 50.7f;
inline constexpr float kTutorialRun = 15.8f;
/// The guided tutorial's spoken hints, during which play stands still, in all.
inline constexpr float kTutorialVoiceSeconds = 130;

constexpr float glideSpeed(int gear, float gearsPerUnit) { return 1 + static_cast<float>(gear) / gearsPerUnit; }

/// The least time of a move: its glide over as many cells as its gear, of which a lesson skips the first, and never
/// less than a press.
constexpr float leastMoveSeconds(int gear, float gearsPerUnit, bool skipsFirstCell) {
    const int glided = skipsFirstCell ? gear - 1 : gear;
    return std::max(static_cast<float>(glided) * kRaceCellPitch / glideSpeed(gear, gearsPerUnit),
                    1 / kMostPressesPerSecond);
}

/// Over `distance` at best, all the way in the gear that covers a cell the quickest.
constexpr float leastDrivingSeconds(float distance, float gearsPerUnit, bool skipsFirstCell) {
    float perCell = leastMoveSeconds(1, gearsPerUnit, skipsFirstCell);
    for (int gear = 2; gear <= kTopGear; ++gear) {
        perCell = std::min(perCell, leastMoveSeconds(gear, gearsPerUnit, skipsFirstCell) / static_cast<float>(gear));
    }
    return distance / kRaceCellPitch * perCell;
}
constexpr float raceSeconds(float distance) { return leastDrivingSeconds(distance, kRaceGearsPerGlideUnit, false); }
constexpr float lessonSeconds(float distance) { return leastDrivingSeconds(distance, kLessonGearsPerGlideUnit, true); }

/// A lap of a track that the player built, whose length nobody knows beforehand: the fewest moves that count a lap,
/// each at least a move of one cell in first gear.
inline constexpr float kBuiltLapSeconds = kFewestMovesAtLine * leastMoveSeconds(1, kRaceGearsPerGlideUnit, false);

/// The least play between two payments of a driving-school level's reward, level 8 standing for a heat of its grand
/// prix. Levels 3 and 5 pay at the end of each lap after the first crossing of the line, level 4 at the end of its
/// second lap, and the others once a race: level 6 after three laps, level 7 after its time trial and two laps at
/// least, and a heat after five laps, time trial included; the races with bots wait for the start lights. 0 for any
/// other level.
constexpr float leastSecondsBetweenPayments(int level) {
    switch (level) {
        case 1: return lessonSeconds(kLevelOneRun);
        case 2: return lessonSeconds(kFastLap);
        case 3: return raceSeconds(kFastLap);
        case 4: return 2 * raceSeconds(kFastLap);
        case 5: return raceSeconds(kPitLessonLap);
        case 6: return 3 * raceSeconds(kStratPartsLap) + kCountdownLamps;
        case 7: return 3 * kBuiltLapSeconds + kCountdownLamps;
        case 8: return 5 * kBuiltLapSeconds + kCountdownLamps;
        default: return 0;
    }
}

/// The guided tutorial, which pays as level 1: every hint spoken, and its last course from the start to the finish.
inline constexpr float kTutorialSeconds = kTutorialVoiceSeconds + lessonSeconds(kTutorialRun);

}  // namespace vx::schoolPace
