// How the web service counts levels. A mode of the game counts from 0 and the service's level from 1: the level under
// which a mode's statistics, tracks, recordings, rewards and unlocks are filed is its number plus one. The game's modes
// (game/app/modes.h) check that theirs fall on the levels named here.
#pragma once

namespace vx::levels {

constexpr int ofMode(int modeNumber) { return modeNumber + 1; }
constexpr int modeNumberOf(int level) { return level - 1; }

// The levels that the service treats apart.

/// The driving school, from its first level to its grand prix.
inline constexpr int kFirstSchool = 1;
inline constexpr int kGrandPrix = 8;
constexpr bool isSchool(int level) { return level >= kFirstSchool && level <= kGrandPrix; }

/// Spectating and the private rooms: their races pay nothing by their uploads.
inline constexpr int kPrivateRooms = 9;
/// The online heats, from "OQ" to "WC": each of their events is raced at one of them.
inline constexpr int kFirstEventHeat = 10;
inline constexpr int kLastEventHeat = 15;
constexpr bool isEventHeat(int level) { return level >= kFirstEventHeat && level <= kLastEventHeat; }

inline constexpr int kTicketRoom = 21;
/// The grand-prix events.
inline constexpr int kTournament = 23;
/// No race is filed above it.
inline constexpr int kHighest = kTournament;

}  // namespace vx::levels
