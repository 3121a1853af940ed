// The keys under which the online modes publish what they know of a room and of a player. Those that the server reads
// as well are defined in contract/room_state.h and named here for the game's own use: the ticket price, the lock and
// its mark, `kUserIdKey`, `kPlayerTypeKey` and `kRacerIdsKey`.
#pragma once

#include <string_view>

#include "contract/room_races.h"
#include "contract/room_state.h"

namespace vx {

namespace roomKeys {

/// The heat's number. In a ticket room the ticket's price, as a float.
inline constexpr std::string_view kHeat = kTicketPriceKey;
inline constexpr std::string_view kTicketPrice = kTicketPriceKey;
/// The cup type. In a ticket room the number of laps, as text.
inline constexpr std::string_view kCupType = "C1";
inline constexpr std::string_view kLaps = kCupType;
/// `kWaiting`, then `kBuilding`, and from the race on the id of the saved track, if one was saved.
inline constexpr std::string_view kTrackId = "C2";
/// 0 before the race scene, then `kTimeTrial`, then `kRace`.
inline constexpr std::string_view kRacePhase = "C3";
/// `kBuildTrack`, or the index of a ready-made track.
inline constexpr std::string_view kTrackChoice = roomRaces::kTrackChoiceKey;
/// Which of the `kBoundaries` shapes the building board has.
inline constexpr std::string_view kBoundary = "C5";
/// Empty for an open room, `kPasswordLock` for one with a password, and in a grand-prix event the ticket codes.
inline constexpr std::string_view kLock = kLockKey;
/// The web service's id of the room's game; 0 until the master has registered it.
inline constexpr std::string_view kGameId = "C7";
/// How many racers a named room takes, as its creator set it. Its maximum of members stays open, since spectators
/// are members too.
inline constexpr std::string_view kPlaces = "C9";
/// In a tournament room, the seconds left of the room's clock, as a float, which the master tells whenever the count
/// begins or somebody enters, so that every window shows the same clock.
inline constexpr std::string_view kClockLeft = "C10";

inline constexpr int kWaiting = 0, kBuilding = -1;
inline constexpr int kTimeTrial = 1, kRace = 2;
inline constexpr int kBuildTrack = roomRaces::kBuiltTrack;
inline constexpr int kBoundaries = 10;
using vx::kPasswordLock;

/// A lock of ticket codes, which only a tournament's rooms have.
inline bool isLockedByCodes(std::string_view lock) { return !lock.empty() && lock != kPasswordLock; }

}  // namespace roomKeys

namespace playerKeys {

/// A number for `ColorAt`.
inline constexpr std::string_view kColor = "color";
/// A sponsor team's id; `kNoTeam` until the racer has chosen one in this room.
inline constexpr std::string_view kTeam = "team";
inline constexpr int kNoTeam = -1;
inline constexpr std::string_view kTotalGames = "totalGames";
inline constexpr std::string_view kGamesWon = "gamesWon";

}  // namespace playerKeys

/// The counterpart of `kSpectatorType`. The web service numbers its player and ticket types alike.
inline constexpr int kRacerType = 1;

}  // namespace vx
