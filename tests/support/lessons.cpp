/*
 * Loads the driving-school levels and plays them through the buttons and the autopilot.
 * `followGlow` works through the scripted part by reading which button glows, while the lap
 * helpers steer through named cells of the track. Level 2's lap is cut into pieces that share the
 * caller's pilot, so a test can act between them. Helpers without a game argument read the game in
 * use.
 */
#include "tests/support/lessons.h"

#include "content/world/pit_layout.h"
#include "content/world/tracks.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/car/lesson_car.h"
#include "game/race/control/lesson_display.h"

namespace vx {

// The track is looked up afresh on each call, so the level's scene must already be loaded.
Vec3 placeOf(Hex cell) { return SchoolTrack{findObject("Track")}.positionOf(cell); }

void enterLesson(Driver& game, Mode level, int lap) {
    game.step();
    app().DS_LVL = level;
    app().DS_Lap = lap;
    game.loadScene(level == Mode::DontCrash ? scenes::kLevel1 : scenes::kLevel2);
    game.step(3);
}

void startFromBriefing(Driver& game, int scene) {
    for (int tick = 0; !game.canPress("Skip") && !game.canPress("Start"); ++tick) {
        // Gives up after 301 waits of a tenth of a second, about 30 seconds of game time.
        if (tick > 300) throw DriverError("the briefing offers no way into the level");
        game.wait(0.1f);
    }
    game.press(game.canPress("Skip") ? "Skip" : "Start");
    game.waitForScene(scene);
}

std::vector<std::string> glowingButtons() {
    std::vector<std::string> lit;
    for (const char* button : {"S", "B", "F", "L1", "L2", "R1", "R2", "TV", "Cockpit"}) {
        if ((*LessonDisplay::ins()->glowField(button))->isActive()) lit.emplace_back(button);
    }
    return lit;
}

void followGlow(Driver& game, int untilStep) {
    Autopilot pilot(game);
    // Requires exactly one glow, because `front()` below would otherwise choose arbitrarily among
    // several.
    const auto glows = [&] { return pilot.isReady() && glowingButtons().size() == 1; };
    for (game.use(); LessonDisplay::ins()->Sequence_no < untilStep;) {
        game.waitUntil(glows, "one glow", 5);
        const int step = LessonDisplay::ins()->Sequence_no;
        const std::string button = glowingButtons().front();
        if (button == "Cockpit") {
            game.pressWhenReady(button);
        } else {
            game.pressWhenReady(button + "_Holder/" + button);
        }
        // The press itself has to move the script on. Checking at once names the button that
        // failed, where the loop would otherwise press it again.
        if (LessonDisplay::ins()->Sequence_no == step) throw DriverError("the glowing button does nothing: " + button);
        pilot.waitUntilReady();
    }
}

void driveFreeLap(Driver& game, AutopilotOptions options) {
    Autopilot pilot(game, std::move(options));
    pilot.waitUntilReady();
    // The finish lies just behind the start, so the way round has to be named.
    for (const Hex cell : {Hex{-9, 3}, kLevelOneHalfWayCell, Hex{14, 1}, kLevelOneWinCell})
        pilot.driveThrough(placeOf(cell));
}

void approachPit(Autopilot& pilot) { pilot.driveThrough(placeOf({11, 1})); }

void driveToPitEntry(Autopilot& pilot) {
    pilot.waitUntilReady();
    pilot.driveThrough(placeOf(kPitEntryCell));
}

void drivePitLane(Autopilot& pilot) { pilot.driveThrough(placeOf({5, -3})); }

}  // namespace vx
