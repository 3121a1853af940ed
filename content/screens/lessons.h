// What the menu says about each level of the driving school.
#pragma once

#include <array>

#include "game/app/modes.h"

namespace vx {

// The fields are filled by position in `kLessons`, so a new one belongs at the end, with a
// default, or every entry has to change. All are pointers to literals, which lets the whole table
// be a compile-time constant.
struct Lesson {
    const char* title;
    // The name of an icon, of the same kind as the menu's buttons take.
    const char* icon;
    // A few words on what the level is about, against the full text in `briefing`.
    const char* summary;
    /// "{tutorialReward}" in it stands for the guided tutorial's reward, which the menu writes in the player's
    /// language.
    const char* briefing;
    /// The help line for a player who is about to take it.
    const char* help;
    /// What the reward is paid for, after its amount, where that is not the win: " a lap".
    const char* rewardFor = "";
};

// In the order of the levels, so index 0 is level 1 and index 7 is level 8; the help lines name
// their level, and have to be changed if entries move. An entry too many does not compile, but one
// too few does: the last would then hold null pointers for its texts. Figures in the texts, such
// as the 10 seconds for a piece or the six lights, are plain words that do not follow the game's
// rules when those change. A blank line (two newlines) parts the paragraphs of a briefing. Only
// the first briefing uses the reward's placeholder. Levels 3 and 5 set `rewardFor`, with a leading
// space because it follows the amount directly, as in "50 VC a lap"; the others leave it empty.
inline constexpr std::array<Lesson, kSchoolLevels> kLessons{{
    {"Don't Crash", "sports_motorsports", "Gears, turns and lane changes",
     "A race is a game of counting. Every move carries your car one cell for each gear, so pick the gear first and the "
     "direction second.\n\nFollow the hints round the track and stay off the curbs.\n\nNever driven before? In the "
     "guided tutorial a voice explains every button. It is played with the pointer, pays {tutorialReward} and "
     "opens level 2, as level 1 does.",
     "Start with level 1. Each level that you win opens the next."},
    {"Drive Fast", "local_fire_department", "Outrun the fire",
     "This level runs on a clock: at your third press a fire starts behind you and spreads more than a cell a "
     "second, whether you move or not.\n\nKeep ahead of it, and take the rear pit lane to the finish. The gear "
     "changes only between moves, so make your first move before you shift up. A curb, the fire or the front pit "
     "lane ends the attempt.",
     "Level 2: a fire chases you by the clock, so think quickly and use the high gears."},
    {"Win the Race", "sports_score", "Beat the robot driver",
     "This level runs on a clock: your rival, a robot, moves every three to five seconds, whether you move or "
     "not.\n\nTake the shortest line and cross the finish first.",
     "Level 3: the robot moves by the clock and never waits. Take the shortest line and finish first.", " a lap"},
    {"Drive Far", "local_gas_station", "Make the fuel last",
     "Every move burns fuel, so fewer and longer moves get you further.\n\nBeat the robot to the finish before the "
     "tank "
     "runs dry, and keep the spare tank for when you need it. The robot moves by the clock, as in level 3.",
     "Level 4: watch the fuel gauge, and use the spare tank before you run dry."},
    {"Pit Stop", "build", "Tyres, fuel and repairs",
     "Two rivals, and you move in turns.\n\nStop in your own pit box to refuel, change tyres and repair the motor, "
     "and "
     "still lead the field over the line. Each lap that you end in the lead pays the reward.",
     "Level 5: plan your pit stop. Your box has your car's colour.", " a lap"},
    {"Strat Parts", "extension", "Play your tricks at the right time",
     "Pick your strat parts in the garage: extra fuel, a double turn, a curb taken away and more.\n\nEach works once, "
     "so "
     "play it where it wins the race. Six lights on the dashboard count your turn down: move before they are all out, "
     "or the turn is lost.",
     "Level 6: load up with strat parts in the garage, and save them for the right moment."},
    {"Track Building", "route", "Build a track, then win on it",
     "This level runs on a clock twice. Take turns with the other driver to lay the track, piece by piece: you have "
     "10 seconds to place each piece, or the turn passes.\n\nWhen it is closed, a time trial decides the grid: its "
     "clock counts down 3 seconds for each piece of the track, and a lap not finished in time starts last.",
     "Level 7: place each piece within 10 seconds, then beat the time trial's clock and race on your track."},
    {"Grand Prix", "emoji_events", "Five heats for the title",
     "Build one track and race five heats on it. A good place takes you to the next heat, and the prizes grow as you "
     "go.\n\nYou need to be signed in to go past the first heat.",
     "Level 8: five heats on your own track. A good place in each takes you to the next."},
}};

}  // namespace vx
