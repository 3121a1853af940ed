// The room messages from which the server keeps its own record of a race: who races, their time-trial times, their
// laps and how each one's race ended, each racer's with its own actor number first; and the track that they build.
#pragma once

namespace vx::raceResults {

/// From the master, to all: the racers' actor numbers. It begins a race.
inline constexpr char kUpdatePlayerIds[] = "UpdatePlayerIDs";
/// The actor, and the time or the largest float for none.
inline constexpr char kTimetrialTime[] = "TimetrialTime";
/// From the master, to the others: the time trial is over and the cars take the grid.
inline constexpr char kStartRace[] = "StartRace";
/// The actor, and when the first lap began on its own clock.
inline constexpr char kStartRaceAtTime[] = "StartRaceAtTime";
/// The actor, when the lap ended on its own clock, and the lap's number.
inline constexpr char kLapComplete[] = "LapComplete";
/// The actor.
inline constexpr char kRaceComplete[] = "RaceComplete";
/// The actor and the reason.
inline constexpr char kOutOfRace[] = "OutOfRace";
/// The actor, at the end of its move and its turn in a round.
inline constexpr char kUpdateTurn[] = "UpdateTurn";
/// From the master: the actor has held a round for `kStallSeconds` without passing, and is out as inactive.
inline constexpr char kTakeOutIdle[] = "TakeOutIdle";
/// How long a round waits for one racer's pass, in seconds of the wall's clock.
inline constexpr int kStallSeconds = 30;

// And from the building of a room's track, which tells how long its laps are.
/// From the master, to the others: the building order. Building begins afresh.
inline constexpr char kStartGame[] = "StartGame";
/// From the racer whose turn it is, to the others: x, z and yaw of a piece that it lays.
inline constexpr char kFixPiece[] = "FixPieceRequest";

}  // namespace vx::raceResults
