// The modes in which a scene runs, and what each of them does. A mode's number is what the app object's `DS_LVL` has
// always held, what rooms and recordings carry and, one more (`webLevel`), the level under which the web service
// files a race, so a number here must never change. Rules ask a mode what it does (`rulesOf`), not where its number
// lies; this is the only file that writes the numbers.
#pragma once

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "contract/endpoints.h"
#include "contract/levels.h"
#include "contract/rankings.h"

namespace vx {

enum class Mode : int {
    // The driving school, levels 1 to 8.
    DontCrash = 0,
    DriveFast = 1,
    WinTheRace = 2,
    DriveFar = 3,
    PitStop = 4,
    StratParts = 5,
    /// Level 7: the player builds a track, drives its time trial and then races on it.
    TrackBuilding = 6,
    GrandPrix = 7,
    /// Watching a room's race; the private rooms, which the same menu entry opens, run in it too.
    Spectating = 8,
    // The online heats, in the order of their codes.
    HeatOQ = 9,
    HeatNC = 10,
    HeatEB = 11,
    HeatHRC = 12,
    HeatEC = 13,
    HeatWC = 14,
    TicketRoom = 20,
    GrandPrixEvent = 22,
};

/// When the start lights hold the player's car.
enum class Countdown { Never, Always, RaceOnly };

/// What a player pays to race in a mode's rooms.
enum class Entry { Free, Ticket, TournamentTicket };

struct ModeRules {
    Mode mode;
    /// 1 to 8 in the driving school, 0 elsewhere.
    int schoolLevel = 0;
    /// Driven alone on a fixed course, whose free drive ends at the win line.
    bool lesson = false;
    /// The lesson of the moves, taught step by step: its help texts follow the steps, its first lap marks where each
    /// move leads, and it has its information billboards and its closing message.
    bool teachesMoves = false;
    /// A crash damages the motor; otherwise it ends the run at once.
    bool damagesMotor = true;
    /// A race's move burns fuel, and an empty tank ends the race. The lessons count presses on their gauge all the
    /// same.
    bool burnsFuel = true;
    /// Driving in the lead without a crash pays a bonus for each few presses.
    bool paysCleanMoveBonus = false;
    /// A fire spreads along the course; the level's button in the menu lights the menu's fire too.
    bool spreadingFire = false;
    /// The first level with a robot to race; the first tutorial, run in this mode, brings one in.
    bool introducesRobot = false;
    /// The first tutorial's scene serves this mode: as level 1, and as the lessons of the fire and of the robot. Its
    /// repeat button loads it again while the selector stands at such a mode.
    bool servedByTutorial = false;
    /// The first level whose races carry strat parts; the garage's loadout shows its hint.
    bool introducesStratParts = false;
    /// The race is recorded, and has no time trial for its recording to begin with: the recording begins afresh as
    /// each scene of the mode loads.
    bool recordsWithoutTimeTrial = false;
    /// The bots' moves burn fuel too.
    bool botsBurnFuel = false;
    /// The race is a grand prix's heat (`DS_SUB_LVL`) against five bots, with a prize for each place; the heat screen
    /// leads from one heat to the next, and a car out of fuel is out of the heat.
    bool grandPrixHeats = false;
    /// The race is driven on the track that the player has built.
    bool racesBuiltTrack = false;
    Countdown countdown = Countdown::Never;
    /// The pit is closed at the start, and opens when the car drives into the rear pit lane.
    bool pitClosedAtStart = false;
    /// A lap counts when the car has passed this many track pieces more than the track has.
    int extraLapPieces = 0;
    /// A lap's time is its lane record only when it had no crash, no strat part was carried and at least
    /// `laneRecordFuel` was left; otherwise every lap's is.
    bool cleanLaneRecord = false;
    float laneRecordFuel = 0;
    /// Spectating, the rooms, the heats, the ticket rooms and the events.
    bool online = false;
    /// What a race in the mode's rooms costs, which the room gives back when the race ends without a finisher.
    Entry entry = Entry::Free;
    /// The rooms are the web service's, open to all: the heats, the ticket rooms and the events, not the private
    /// rooms.
    bool publicRooms = false;
    /// The race is a stage of a grand-prix event (`GPE_SUB_LVL`): its finish moves the player on to the next stage and
    /// keeps the profile, the service files it and takes the first stage's bets under that stage, and the rooms'
    /// screen serves the event.
    bool eventStages = false;
    /// An online heat's code, by which the heats' screen and the service's lists of events name it; empty for the
    /// other modes. The service's table of event lists gives it to the heat's level.
    std::string_view heatCode;

    /// Spectating and the private rooms: online, in rooms that are not the service's.
    constexpr bool privateRooms() const { return online && !publicRooms; }
};

/// Levels 1 and 2: driven alone, with neither motor damage nor fuel.
constexpr ModeRules lessonRules(ModeRules rules) {
    rules.lesson = true;
    rules.damagesMotor = false;
    rules.burnsFuel = false;
    rules.servedByTutorial = true;
    return rules;
}

/// A room's race, after its time trial.
constexpr ModeRules onlineRules(Mode mode, bool publicRooms, bool eventStages = false) {
    return {.mode = mode,
            .countdown = Countdown::RaceOnly,
            .online = true,
            .publicRooms = publicRooms,
            .eventStages = eventStages};
}

constexpr ModeRules paidBy(Entry entry, ModeRules rules) {
    rules.entry = entry;
    return rules;
}

/// An online heat, whose code is that of the list of events at its level. `kModes` does not compile with a heat whose
/// level has no list.
constexpr ModeRules heatRules(Mode mode) {
    ModeRules rules = onlineRules(mode, true);
    rules.heatCode = levels::heatCodeOf(levels::ofMode(static_cast<int>(mode)));
    if (rules.heatCode.empty()) throw std::logic_error("A heat mode whose level has no row in kEventLists");
    return rules;
}

inline constexpr std::array kModes{
    lessonRules({.mode = Mode::DontCrash, .schoolLevel = 1, .teachesMoves = true}),
    lessonRules({.mode = Mode::DriveFast, .schoolLevel = 2, .spreadingFire = true}),
    ModeRules{.mode = Mode::WinTheRace,
              .schoolLevel = 3,
              .burnsFuel = false,
              .paysCleanMoveBonus = true,
              .introducesRobot = true,
              .servedByTutorial = true},
    ModeRules{.mode = Mode::DriveFar, .schoolLevel = 4, .paysCleanMoveBonus = true},
    ModeRules{.mode = Mode::PitStop, .schoolLevel = 5, .paysCleanMoveBonus = true, .countdown = Countdown::Always},
    ModeRules{.mode = Mode::StratParts,
              .schoolLevel = 6,
              .paysCleanMoveBonus = true,
              .introducesStratParts = true,
              .recordsWithoutTimeTrial = true,
              .botsBurnFuel = true,
              .countdown = Countdown::Always,
              .pitClosedAtStart = true,
              .extraLapPieces = 1,
              .cleanLaneRecord = true},
    ModeRules{.mode = Mode::TrackBuilding,
              .schoolLevel = 7,
              .botsBurnFuel = true,
              .racesBuiltTrack = true,
              .countdown = Countdown::RaceOnly,
              .cleanLaneRecord = true,
              .laneRecordFuel = 5},
    ModeRules{.mode = Mode::GrandPrix,
              .schoolLevel = 8,
              .botsBurnFuel = true,
              .grandPrixHeats = true,
              .racesBuiltTrack = true,
              .countdown = Countdown::RaceOnly},
    onlineRules(Mode::Spectating, false),
    heatRules(Mode::HeatOQ),
    heatRules(Mode::HeatNC),
    heatRules(Mode::HeatEB),
    heatRules(Mode::HeatHRC),
    heatRules(Mode::HeatEC),
    heatRules(Mode::HeatWC),
    paidBy(Entry::Ticket, onlineRules(Mode::TicketRoom, true)),
    paidBy(Entry::TournamentTicket, onlineRules(Mode::GrandPrixEvent, true, true)),
};

constexpr int number(Mode mode) { return static_cast<int>(mode); }

/// The row of `M`, which does not compile for a mode without one.
template <Mode M>
consteval const ModeRules& rowOf() {
    for (const ModeRules& rules : kModes) {
        if (rules.mode == M) return rules;
    }
    throw std::logic_error("A mode without its row in kModes");
}

/// Every mode is named here, or the switch does not compile; and each name's row is found as the file compiles.
constexpr const ModeRules& rulesOf(Mode mode) {
    switch (mode) {
        case Mode::DontCrash: return rowOf<Mode::DontCrash>();
        case Mode::DriveFast: return rowOf<Mode::DriveFast>();
        case Mode::WinTheRace: return rowOf<Mode::WinTheRace>();
        case Mode::DriveFar: return rowOf<Mode::DriveFar>();
        case Mode::PitStop: return rowOf<Mode::PitStop>();
        case Mode::StratParts: return rowOf<Mode::StratParts>();
        case Mode::TrackBuilding: return rowOf<Mode::TrackBuilding>();
        case Mode::GrandPrix: return rowOf<Mode::GrandPrix>();
        case Mode::Spectating: return rowOf<Mode::Spectating>();
        case Mode::HeatOQ: return rowOf<Mode::HeatOQ>();
        case Mode::HeatNC: return rowOf<Mode::HeatNC>();
        case Mode::HeatEB: return rowOf<Mode::HeatEB>();
        case Mode::HeatHRC: return rowOf<Mode::HeatHRC>();
        case Mode::HeatEC: return rowOf<Mode::HeatEC>();
        case Mode::HeatWC: return rowOf<Mode::HeatWC>();
        case Mode::TicketRoom: return rowOf<Mode::TicketRoom>();
        case Mode::GrandPrixEvent: return rowOf<Mode::GrandPrixEvent>();
    }
    // Only a number that no enumerator names comes here.
    throw std::out_of_range("No such mode");
}

/// The online qualifier's code: the one heat that a player may race without a team.
inline constexpr std::string_view kOnlineQualifierCode = rulesOf(Mode::HeatOQ).heatCode;

/// The level under which the web service files the races, statistics and tracks of this mode.
constexpr int webLevel(Mode mode) { return levels::ofMode(number(mode)); }

/// The driving school's levels, from the first, which is open from the start, to the last, the grand prix: the web
/// service files them under the same numbers.
inline constexpr int kFirstSchoolLevel = levels::kFirstSchool;
inline constexpr int kSchoolLevels = levels::kGrandPrix;
constexpr bool isSchoolLevel(int level) { return levels::isSchool(level); }

/// The mode of driving-school level 1 to 8. A level outside them, as a reply may carry, is taken as the nearest.
constexpr Mode schoolMode(int level) {
    return static_cast<Mode>(levels::modeNumberOf(std::clamp(level, kFirstSchoolLevel, kSchoolLevels)));
}

constexpr int schoolLevel(Mode mode) { return rulesOf(mode).schoolLevel; }

/// The driving-school level that a win in `won` leads on to: none (0) after the last level, nor outside the school.
constexpr int nextSchoolLevel(Mode won) {
    const int level = schoolLevel(won);
    return level != 0 && level < kSchoolLevels ? level + 1 : 0;
}

using ranked::Ranking;
/// How the hall of fame ranks the mode's players: the service's ranking of its level.
constexpr Ranking rankingOf(Mode mode) { return ranked::ofLevel(webLevel(mode)); }

/// The mode that the app object moves on to when a driving-school level is won: that of the next level, and after the
/// last one that of spectating. Nothing else is won so.
constexpr Mode modeAfterWin(Mode won) {
    const int level = schoolLevel(won);
    if (level == 0) return won;
    return level < kSchoolLevels ? schoolMode(level + 1) : Mode::Spectating;
}

constexpr bool eachModeOnce() {
    for (auto rules = kModes.begin(); rules != kModes.end(); ++rules) {
        if (std::find_if(rules + 1, kModes.end(), [&](const ModeRules& other) { return other.mode == rules->mode; }) !=
            kModes.end()) {
            return false;
        }
    }
    return true;
}
/// Each row is the one that `rulesOf` finds for its mode.
constexpr bool rowsFoundByTheirModes() {
    return std::ranges::all_of(kModes, [](const ModeRules& rules) { return &rulesOf(rules.mode) == &rules; });
}
/// The tutorial's lessons of the fire and of the robot run in their modes.
constexpr bool tutorialServesItsLessons() {
    return std::ranges::all_of(kModes, [](const ModeRules& rules) {
        return rules.servedByTutorial || !(rules.spreadingFire || rules.introducesRobot);
    });
}
constexpr bool schoolLevelsInOrder() {
    for (int level = kFirstSchoolLevel; level <= kSchoolLevels; ++level) {
        if (schoolLevel(schoolMode(level)) != level) return false;
    }
    return true;
}
/// The service files the driving school and the levels that it treats apart where the modes put them, races the heats'
/// events in public rooms, and treats as lessons and as paying the clean-move bonus the levels whose modes are and do
/// so. No mode falls on the level that a report may carry for the events' heats, which pays their prizes.
constexpr bool levelsAgree() {
    for (const ModeRules& rules : kModes) {
        const int level = webLevel(rules.mode);
        if (level > levels::kHighest || level == levels::kTournamentHeats ||
            (rules.schoolLevel != 0) != levels::isSchool(level) || (levels::isEventHeat(level) && !rules.publicRooms) ||
            rules.lesson != levels::isLesson(level) || rules.paysCleanMoveBonus != levels::paysCleanMoveBonus(level)) {
            return false;
        }
    }
    return webLevel(Mode::DontCrash) == levels::kTutorial && webLevel(Mode::GrandPrix) == levels::kGrandPrix &&
           webLevel(Mode::Spectating) == levels::kPrivateRooms && webLevel(Mode::TicketRoom) == levels::kTicketRoom &&
           webLevel(Mode::GrandPrixEvent) == levels::kTournament;
}
/// Every list of events at a level is raced by the heat mode of that level.
constexpr bool eventListsHaveTheirHeats() {
    return std::ranges::all_of(endpoints::kEventLists, [](const endpoints::EventList& list) {
        return list.level == 0 || std::ranges::any_of(kModes, [&](const ModeRules& rules) {
                   return webLevel(rules.mode) == list.level && rules.heatCode == list.heatName;
               });
    });
}
static_assert(eachModeOnce());
static_assert(rowsFoundByTheirModes());
static_assert(tutorialServesItsLessons());
static_assert(schoolLevelsInOrder());
static_assert(levelsAgree());
static_assert(eventListsHaveTheirHeats());

}  // namespace vx
