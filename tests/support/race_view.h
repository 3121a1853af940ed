// What the screen of one game says about an online race, whether it races or watches, as claims that every window of
// the room must agree on. "place 2" names who is second, "Ada fuel" is her fuel, "leader" is who leads.
//
//     const RaceView ada = raceViewOf(room.party[0]), ben = raceViewOf(room.party[1]);
//     EXPECT_THAT(disagreements({ada, ben}), IsEmpty());
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vx {

class Driver;

struct RaceView {
    std::string window;
    std::map<std::string, std::string> claims;

    /// One claim a line, "key=value", after a first line with the window's name.
    std::string text() const;
    static RaceView parse(const std::string& text);
};

/// What the current race or spectator scene of that game shows now. Empty outside these scenes.
RaceView raceViewOf(Driver& game);
RaceView raceViewOfCurrentGame(const std::string& window);
/// Each line names a claim that two windows make differently, with both values.
std::vector<std::string> disagreements(const std::vector<RaceView>& views);

}  // namespace vx
