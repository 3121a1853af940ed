// The room messages from which the server keeps its own record of a race: who races, their time-trial times, their
// laps and how each one's race ended. Each racer sends its own, with its actor number first.
#pragma once

namespace vx::raceResults {

/// From the master, to all: the racers' actor numbers. It begins a race.
inline constexpr char kUpdatePlayerIds[] = "UpdatePlayerIDs";
/// The actor, and the time or the largest float for none.
inline constexpr char kTimetrialTime[] = "TimetrialTime";
/// The actor, and when the first lap began on its own clock.
inline constexpr char kStartRaceAtTime[] = "StartRaceAtTime";
/// The actor, when the lap ended on its own clock, and the lap's number.
inline constexpr char kLapComplete[] = "LapComplete";
/// The actor.
inline constexpr char kRaceComplete[] = "RaceComplete";
/// The actor and the reason.
inline constexpr char kOutOfRace[] = "OutOfRace";

}  // namespace vx::raceResults
