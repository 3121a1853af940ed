// The player properties that a racer publishes during the race, for the other racers and the spectators.
#pragma once

#include <limits>
#include <string>
#include <string_view>

namespace vx {

namespace playerKeys {

/// The place in the time trial, or `kNoPlace`, and the text of its time.
inline constexpr std::string_view kTrialPlace = "tt_pos";
inline constexpr std::string_view kTrialTime = "tt_time";
/// The position in the running race.
inline constexpr std::string_view kPosition = "pos";
/// The final place, or `kNoPlace`, and the text of the total time or of the reason for being out.
inline constexpr std::string_view kRacePlace = "r_pos";
inline constexpr std::string_view kRaceTime = "r_time";
/// The laps completed; -1 from the grid to the line.
inline constexpr std::string_view kLap = "lap";
/// The moves since the grid. The statistics cannot tell, since they begin afresh with each lap.
inline constexpr std::string_view kTotalMoves = "total_moves";
inline constexpr std::string_view kGear = "gear";
inline constexpr std::string_view kFuel = "fuel";
inline constexpr std::string_view kSpeed = "speed";
/// The number of crashes since the last repair.
inline constexpr std::string_view kMotor = "motor";

}  // namespace playerKeys

inline constexpr int kNoPlace = std::numeric_limits<int>::max();

/// The longest reason or result of another racer that is shown; the rest is cut off.
inline constexpr int kMostResultCharacters = 24;

/// The end of a race that nobody finished, in every window.
inline constexpr char kCancelledTitle[] = "Game Cancelled!";

// Why a racer is out of the race.
inline constexpr char kRunDry[] = "Run Dry";
inline constexpr char kInactive[] = "Inactive";
inline constexpr char kDisconnected[] = "Disconnected";

/// What the others are told, after the racer's name, when it goes out for that reason.
inline std::string outOfRaceNews(std::string_view reason) {
    if (reason == kInactive) return " is out of the race for inactivity.";
    if (reason == kRunDry) return " ran out of fuel and is out of the race.";
    if (reason == kDisconnected) return " left the room.";
    return " is out of the race: " + std::string(reason) + ".";
}

}  // namespace vx
