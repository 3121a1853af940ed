// How the web service counts levels. A mode of the game counts from 0 and the service's level from 1: the level under
// which a mode's statistics, tracks, recordings, rewards and unlocks are filed is its number plus one. The game's modes
// (game/app/modes.h) check that theirs fall on the levels named here.
#pragma once

#include <algorithm>
#include <string_view>

#include "contract/endpoints.h"

namespace vx::levels {

constexpr int ofMode(int modeNumber) { return modeNumber + 1; }
constexpr int modeNumberOf(int level) { return level - 1; }

// The levels that the service treats apart.

/// The driving school, from its first level to its grand prix.
inline constexpr int kFirstSchool = 1;
inline constexpr int kGrandPrix = 8;
constexpr bool isSchool(int level) { return level >= kFirstSchool && level <= kGrandPrix; }
/// The grand prix is raced in heats 1 to 5, and won when each has been passed in turn.
inline constexpr int kFirstGrandPrixHeat = 1;
inline constexpr int kGrandPrixHeats = 5;
/// The worst place that passes a heat of the grand prix: 4, 3, 2, 1 and 1 for heats 1 to 5.
constexpr int passingPlaceOf(int heat) { return heat >= 1 && heat <= 3 ? 5 - heat : 1; }
/// The tutorial, the first level, which pays its own reward once.
inline constexpr int kTutorial = kFirstSchool;
/// The lessons, driven alone on a fixed course: they report place 1 even for a loss.
inline constexpr int kLastLesson = 2;
constexpr bool isLesson(int level) { return level >= kFirstSchool && level <= kLastLesson; }
/// The levels whose cars pay a bonus for driving in the lead without a crash.
inline constexpr int kFirstCleanMoveBonus = 3;
inline constexpr int kLastCleanMoveBonus = 6;
constexpr bool paysCleanMoveBonus(int level) { return level >= kFirstCleanMoveBonus && level <= kLastCleanMoveBonus; }

/// Spectating and the private rooms: their races pay nothing by their uploads.
inline constexpr int kPrivateRooms = 9;
/// The online heats, from "OQ" to "WC": each of their events is raced at one of them, the level of its list of events.
constexpr bool isEventHeat(int level) {
    return level != 0 && std::ranges::any_of(endpoints::kEventLists,
                                             [level](const endpoints::EventList& list) { return list.level == level; });
}
/// The code of the heat raced at `level`; empty for a level that is no heat's.
constexpr std::string_view heatCodeOf(int level) {
    for (const endpoints::EventList& list : endpoints::kEventLists) {
        if (level != 0 && list.level == level) return list.heatName;
    }
    return {};
}
/// The level of the heat whose code is `heatCode`; 0 for a code that no list of events has.
constexpr int eventLevelOf(std::string_view heatCode) {
    for (const endpoints::EventList& list : endpoints::kEventLists) {
        if (list.level != 0 && list.heatName == heatCode) return list.level;
    }
    return 0;
}
/// The online qualifier, whose heats pay the team cup's prizes.
inline constexpr int kOnlineQualifier = eventLevelOf("OQ");
/// The eSport bar, whose heats pay their event's prizes.
inline constexpr int kESportBar = eventLevelOf("EB");
static_assert(kOnlineQualifier != 0 && kESportBar != 0);
inline constexpr int kLastEventHeat = std::ranges::max(endpoints::kEventLists, {}, &endpoints::EventList::level).level;

inline constexpr int kTicketRoom = 21;
/// The grand-prix events.
inline constexpr int kTournament = 23;
/// The grand-prix events' mode number, which a report may carry in place of their level: the service pays it as an
/// event's heat.
inline constexpr int kTournamentHeats = modeNumberOf(kTournament);
/// No race is filed above it.
inline constexpr int kHighest = kTournament;

}  // namespace vx::levels
