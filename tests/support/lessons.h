// Playing driving-school levels 1 and 2.
#pragma once

#include "game/app/modes.h"
#include "game/track/lattice.h"
#include "tests/support/autopilot.h"

namespace vx {

/// Loads level 1 or 2 as the menu does. In level 1, lap 2 leaves the lesson out.
void enterLesson(Driver& game, Mode level, int lap = 1);

/// From a level's briefing in the menu, by Skip while its video plays and Start after it, into the level's scene.
void startFromBriefing(Driver& game, int scene);

/// A cell of the scene's school track.
Vec3 placeOf(Hex cell);

/// The dashboard buttons that glow.
std::vector<std::string> glowingButtons();
/// Presses whatever glows, with the pointer, until the script has reached that step.
void followGlow(Driver& game, int untilStep);

/// Level 1's lap without help, to the win.
void driveFreeLap(Driver& game, AutopilotOptions options = {});
/// Level 2's lap, until the pit lane is in sight; until the car has entered it; and from there to the win.
void approachPit(Autopilot& pilot);
void driveToPitEntry(Autopilot& pilot);
void drivePitLane(Autopilot& pilot);

}  // namespace vx
