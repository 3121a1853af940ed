#include "server/rooms/race_record.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "contract/race_results.h"

namespace vx {
namespace {

/// What a track's least lap leaves out of a real one's time is far more than the little that could make the real one
/// quicker: the turns, the verdict on each path, the waits for the others' moves and the pit lane's first gear against
/// a glide that may reach each cell up to a hundredth of a cell early and a lap whose ends fall on whole frames.
constexpr double kLapMargin = 0.95;

bool isRacer(const Room& room, int actor) {
    const auto& players = room.state().players;
    const auto player = std::ranges::find(players, actor, &RoomPlayer::actor);
    return player != players.end() && !player->isSpectator();
}

template <class T>
std::optional<T> argument(const room_request::Send& message, std::size_t index) {
    if (index >= message.arguments.size()) return std::nullopt;
    const T* value = message.arguments[index].as<T>();
    if constexpr (std::is_same_v<T, float>) {
        if (value && !std::isfinite(*value)) return std::nullopt;
    }
    return value ? std::optional<T>(*value) : std::nullopt;
}

}  // namespace

RaceRecords::Racer* RaceRecords::Race::find(int actor) {
    const auto racer = std::ranges::find(racers, actor, &Racer::actor);
    return racer == racers.end() ? nullptr : &*racer;
}

const RaceRecords::Racer* RaceRecords::Race::find(int actor) const { return const_cast<Race&>(*this).find(actor); }

bool RaceRecords::Race::hasBegun() const {
    return std::ranges::any_of(racers, [](const Racer& racer) { return racer.lapStart || racer.trialTime; });
}

bool RaceRecords::Race::isOver() const { return ends.size() == racers.size(); }

// The record hears these messages and no other: a name that `hear` reads has to be here, or it is never heard.
bool RaceRecords::concerns(const room_request::Send& message) {
    // What only some members hear may differ from what the others are told.
    if (message.target != RoomTarget::Others && message.target != RoomTarget::All) return false;
    for (const std::string_view name :
         {raceResults::kStartGame, raceResults::kFixPiece, raceResults::kUpdatePlayerIds, raceResults::kTakeOutIdle,
          raceResults::kUpdateTurn, raceResults::kTimetrialTime, raceResults::kStartRace, raceResults::kStartRaceAtTime,
          raceResults::kLapComplete, raceResults::kRaceComplete, raceResults::kOutOfRace}) {
        if (message.name == name) return true;
    }
    return false;
}

void RaceRecords::hear(const Room& room, int actor, const room_request::Send& message, Time now) {
    if (!concerns(message)) return;
    if (message.name == raceResults::kStartGame || message.name == raceResults::kFixPiece)
        return build(room, actor, message);
    if (message.name == raceResults::kUpdatePlayerIds) {
        const auto actors = argument<std::vector<int>>(message, 0);
        if (actors && actor == room.state().masterActor) begin(room, *actors, now);
        return;
    }
    if (message.name == raceResults::kTakeOutIdle) return takeOutIdle(room, actor, message, now);
    const auto found = races_.find(room.serial());
    if (message.name == raceResults::kStartRace) {
        if (found != races_.end() && actor == room.state().masterActor && !found->second.grid) {
            found->second.grid = gridOf(found->second);
            noteChange(room.serial());
        }
        return;
    }
    if (found == races_.end() || argument<int>(message, 0) != actor) return;
    Race& race = found->second;
    Racer* racer = race.find(actor);
    if (!racer || racer->finished || racer->out || racer->gone) return;

    if (message.name == raceResults::kUpdateTurn) {
        if (!race.started) return;
        ++racer->passes;
        countRounds(race, now);
    } else if (message.name == raceResults::kTimetrialTime) {
        if (racer->trialTime) return;
        racer->trialTime = argument<float>(message, 1);
        if (!racer->trialTime) return;
        race.trials.push_back(actor);
        noteChange(room.serial());
    } else if (message.name == raceResults::kStartRaceAtTime) {
        if (racer->lapStart) return;
        racer->lapStart = argument<float>(message, 1);
        if (!racer->lapStart) return;
        if (!race.started) race.started = race.roundBegun = now;
        noteChange(room.serial());
    } else if (message.name == raceResults::kLapComplete) {
        // A racer's clock only runs forward: a lap that ends before it began would only shorten its sum. Nor does a
        // lap count beyond the race's laps.
        const auto end = argument<float>(message, 1);
        if (!racer->lapStart || !end || *end <= *racer->lapStart || racer->laps >= race.laps) return;
        racer->lapTimes += *end - *racer->lapStart;
        racer->lapStart = end;
        racer->lapEnded = now;
        ++racer->laps;
        noteChange(room.serial());
    } else if (message.name == raceResults::kRaceComplete || message.name == raceResults::kOutOfRace) {
        // A racer finishes by timing every lap first; one who says it has finished without them is out.
        const bool finished = message.name == raceResults::kRaceComplete && racer->laps == race.laps;
        (finished ? racer->finished : racer->out) = true;
        noteEnd(room.serial(), race, *racer, now);
    }
}

// A racer who stays in the room but stops passing holds every round, and never says so itself: the master names it.
// The master cannot put out one who plays: the server must itself have seen that racer hold the round for the limit,
// less a tenth for the way to the server. A racer's own window passes within seconds of the round's start.
void RaceRecords::takeOutIdle(const Room& room, int actor, const room_request::Send& message, Time now) {
    const auto found = races_.find(room.serial());
    const auto named = argument<int>(message, 0);
    if (found == races_.end() || actor != room.state().masterActor || !named) return;
    Race& race = found->second;
    Racer* racer = race.find(*named);
    if (!race.started || !racer || racer->finished || racer->out || racer->gone || racer->passes > race.rounds) return;
    const std::chrono::duration<double> limit(raceResults::kStallSeconds * 0.9 / gameSpeed_);
    if (now - race.roundBegun < limit) return;
    racer->out = true;
    noteEnd(room.serial(), race, *racer, now);
}

void RaceRecords::countRounds(Race& race, Time now) {
    std::optional<int> passed;
    for (const Racer& racer : race.racers) {
        if (!racer.finished && !racer.out && !racer.gone)
            passed = std::min(passed.value_or(racer.passes), racer.passes);
    }
    if (!passed || *passed <= race.rounds) return;
    race.rounds = *passed;
    race.roundBegun = now;
}

void RaceRecords::leave(const Room& room, int actor, Time now) {
    const auto found = races_.find(room.serial());
    if (found == races_.end()) return;
    Racer* racer = found->second.find(actor);
    if (!racer || racer->finished || racer->out || racer->gone) return;
    racer->gone = true;
    noteEnd(room.serial(), found->second, *racer, now);
}

void RaceRecords::forget(const Room& room) { deleted_.push_back(room.serial()); }

RaceRecords::Building& RaceRecords::buildingIn(std::uint32_t serial) { return buildings_[serial]; }

std::optional<int> RaceRecords::readyMadeCellsIn(const Room& room) {
    const int choice = room.state().properties.getInt(roomRaces::kTrackChoiceKey, roomRaces::kBuiltTrack);
    if (choice < 0 || choice >= trackLaps::kReadyMadeTracks) return std::nullopt;
    return trackLaps::leastLapCells(trackLaps::readyMadePlan(choice));
}

void RaceRecords::noteTrackChoice(const Room& room) {
    const auto cells = readyMadeCellsIn(room);
    if (!cells) return;
    Building& building = buildingIn(room.serial());
    building.readyMade = std::max(building.readyMade.value_or(0), *cells);
}

void RaceRecords::build(const Room& room, int actor, const room_request::Send& message) {
    if (message.name == raceResults::kStartGame) {
        if (actor != room.state().masterActor) return;
        Building& building = buildingIn(room.serial());
        building = {.earlier = cellsOf(building, std::nullopt)};
        noteTrackChoice(room);
        return;
    }
    if (room.isAtDoor(actor) || !isRacer(room, actor)) return;
    const auto x = argument<float>(message, 0), z = argument<float>(message, 1);
    if (!x || !z || std::abs(*x) > trackLaps::kBoardReach || std::abs(*z) > trackLaps::kBoardReach) return;
    Building& building = buildingIn(room.serial());
    if (building.pieces.size() >= kMostPieces) {
        building.isOverrun = true;
    } else {
        building.pieces.push_back(trackLaps::cellAt(*x, *z));
    }
}

std::optional<int> RaceRecords::cellsOf(const Building& building, std::optional<int> readyMadeNow) {
    std::optional<int> cells;
    const auto take = [&](std::optional<int> figure) {
        if (figure && (!cells || *figure < *cells)) cells = figure;
    };
    // Of the ready-made tracks named since building began, the longest: naming another, or none, just before the
    // racers are listed cannot shorten the race.
    if (building.readyMade || readyMadeNow) take(std::max(building.readyMade.value_or(0), readyMadeNow.value_or(0)));
    // Where the room may race a ready-made track or the one laid, the quicker holds.
    if (!building.isOverrun && !building.pieces.empty()) {
        std::vector<trackLaps::LatticeCell> pieces{trackLaps::kFirstLanePiece};
        pieces.insert(pieces.end(), building.pieces.begin(), building.pieces.end());
        take(trackLaps::leastLapCells(pieces));
    }
    // A new building that tells nothing yet leaves the track as it was known.
    return cells ? cells : building.earlier;
}

RaceRecords::Duration RaceRecords::leastLapIn(const Room& room) const {
    const auto found = buildings_.find(room.serial());
    const std::optional<int> cells =
        cellsOf(found == buildings_.end() ? Building{} : found->second, readyMadeCellsIn(room));
    if (!cells) return leastLap_;
    const std::chrono::duration<double> track(trackLaps::leastLapSeconds(*cells) * kLapMargin / gameSpeed_);
    return std::max(leastLap_, std::chrono::duration_cast<Duration>(track));
}

void RaceRecords::noteEnd(std::uint32_t serial, Race& race, Racer& racer, Time now) {
    racer.ended = now;
    race.ends.push_back(racer.actor);
    // The round may have waited only for that racer.
    if (race.started) countRounds(race, now);
    noteChange(serial);
}

void RaceRecords::noteChange(std::uint32_t serial) {
    if (std::ranges::find(changed_, serial) == changed_.end()) changed_.push_back(serial);
}

std::vector<std::pair<std::int64_t, RaceResult>> RaceRecords::takeChanges() {
    std::vector<std::pair<std::int64_t, RaceResult>> changes;
    for (const std::uint32_t serial : std::exchange(changed_, {})) {
        auto result = resultIn(serial);
        if (!result) continue;
        RaceResult& told = told_[serial];
        if (told == *result) continue;
        told = *result;
        changes.emplace_back(serial, std::move(*result));
    }
    for (const std::uint32_t serial : std::exchange(deleted_, {})) {
        buildings_.erase(serial);
        told_.erase(serial);
        const auto race = races_.find(serial);
        if (race == races_.end()) continue;
        for (const Racer& racer : race->second.racers) {
            if (const auto latest = latest_.find(racer.user); latest != latest_.end() && latest->second == serial)
                latest_.erase(latest);
        }
        races_.erase(race);
    }
    return changes;
}

float RaceRecords::secondsSinceStart(const Race& race, Time moment) {
    return std::chrono::duration<float>(moment - race.started.value_or(race.begun)).count();
}

void RaceRecords::begin(const Room& room, const std::vector<int>& actors, Time now) {
    auto found = races_.find(room.serial());
    // A race under way is not wiped by a second list. Nor is a ticket room's, over or not: its pot is shared by the
    // places of the race that it was paid for, and that is the room's only race.
    if (found != races_.end() && found->second.hasBegun() &&
        (!found->second.isOver() || found->second.lobby == roomRaces::kTicketLobby))
        return;
    const std::optional<std::uint64_t> number = nextNumber_ ? nextNumber_() : ++racesListed_;
    if (!number) return;
    Race race{.lobby = room.lobby(),
              .number = *number,
              .laps = roomRaces::lapsOf(room.lobby(), room.state().properties),
              .leastLap = leastLapIn(room),
              .begun = now};
    const auto enter = [&](int actor) {
        const auto seat = room.seats().find(actor);
        if (seat == room.seats().end() || room.isAtDoor(actor) || !isRacer(room, actor) || race.find(actor)) return;
        // A person drives one car: an account counts once in a race, and not at all while it races in another room.
        const UserId user = seat->second.user;
        if (std::ranges::find(race.racers, user, &Racer::user) != race.racers.end()) return;
        if (isRacingElsewhere(user, room.serial())) return;
        if (mayRace_ && !mayRace_(room, user)) return;
        race.racers.push_back({.actor = actor, .user = user});
        latest_[user] = room.serial();
    };
    for (const int actor : actors) enter(actor);
    // The list orders the racers; it cannot leave out one who is in the room, to race alone.
    for (const auto& [actor, seat] : room.seats()) enter(actor);
    races_[room.serial()] = std::move(race);
    noteChange(room.serial());
}

bool RaceRecords::isRacingElsewhere(UserId user, std::uint32_t roomSerial) const {
    const auto found = latest_.find(user);
    if (found == latest_.end() || found->second == roomSerial) return false;
    const auto race = races_.find(found->second);
    if (race == races_.end()) return false;
    const auto racer = std::ranges::find(race->second.racers, user, &Racer::user);
    return racer != race->second.racers.end() && !racer->finished && !racer->out && !racer->gone;
}

bool RaceRecords::isUnderWay(const Room& room, int actor) const {
    const auto found = races_.find(room.serial());
    if (found == races_.end() || !found->second.hasBegun()) return false;
    const Racer* racer = found->second.find(actor);
    return racer && !racer->finished && !racer->out && !racer->gone;
}

std::vector<UserId> RaceRecords::underWayIn(const Race& race) {
    std::vector<const Racer*> racing;
    for (const Racer& racer : race.racers) {
        if (!racer.finished && !racer.out && !racer.gone) racing.push_back(&racer);
    }
    // Ahead is who has timed more laps, or the same laps sooner on the server's clock.
    std::ranges::stable_sort(racing, [](const Racer* one, const Racer* other) {
        return one->laps != other->laps ? one->laps > other->laps : one->laps > 0 && one->lapEnded < other->lapEnded;
    });
    std::vector<UserId> users;
    for (const Racer* racer : racing) users.push_back(racer->user);
    return users;
}

std::vector<UserId> RaceRecords::gridOf(const Race& race) {
    std::vector<const Racer*> timed;
    for (const int actor : race.trials) {
        const Racer& racer = *race.find(actor);
        if (!racer.gone) timed.push_back(&racer);
    }
    std::ranges::stable_sort(timed, {}, [](const Racer* racer) { return *racer->trialTime; });
    std::vector<UserId> users;
    for (const Racer* racer : timed) users.push_back(racer->user);
    return users;
}

std::optional<RaceResult> RaceRecords::resultIn(std::int64_t roomSerial) const {
    const auto found = races_.find(static_cast<std::uint32_t>(roomSerial));
    if (roomSerial < 0 || found == races_.end()) return std::nullopt;
    const Race& race = found->second;
    RaceResult result{.lobby = race.lobby, .number = race.number, .hasBegun = race.hasBegun()};
    for (const Racer& racer : race.racers) {
        result.racers.push_back(racer.user);
        result.hasALastLap |= racer.laps >= race.laps;
    }

    // One who leaves after the last lap has finished, as far as anyone can tell.
    int finishedLaps = 0;
    for (const Racer& racer : race.racers) {
        if (racer.finished) finishedLaps = std::max(finishedLaps, racer.laps);
    }
    // The race's laps take this long on the server's clock at the least, less what the way to it may cost.
    const float leastLap = std::chrono::duration<float>(race.leastLap).count();
    const float tolerance = leastLap / 10;
    const float leastRace = leastLap * static_cast<float>(race.laps) - tolerance;
    const auto hasFinished = [&](const Racer& racer) {
        if (!racer.finished && !(racer.gone && finishedLaps > 0 && racer.laps >= finishedLaps)) return false;
        return secondsSinceStart(race, racer.ended) >= leastRace;
    };
    std::vector<const Racer*> finishers;
    float lastEnd = 0;
    for (const int actor : race.ends) {
        const Racer& racer = *race.find(actor);
        lastEnd = std::max(lastEnd, secondsSinceStart(race, racer.ended));
        if (hasFinished(racer)) {
            finishers.push_back(&racer);
        } else {
            result.dropped.push_back(racer.user);
        }
    }
    // A racer's time is its own clock's, but never less than the server saw pass before its last lap ended.
    const auto timeOf = [&](const Racer* racer) {
        return racer->laps == 0 ? 0 : std::max(racer->lapTimes, secondsSinceStart(race, racer->lapEnded) - tolerance);
    };
    std::ranges::stable_sort(finishers, [&](const Racer* one, const Racer* other) {
        return one->laps != other->laps ? one->laps > other->laps : timeOf(one) < timeOf(other);
    });
    for (const Racer* racer : finishers) result.finishers.push_back(racer->user);
    result.isTooShort = race.isOver() && lastEnd < leastRace;
    if (result.isTooShort) {
        result.finishers.clear();
        result.dropped.clear();
        for (const int actor : race.ends) result.dropped.push_back(race.find(actor)->user);
    }

    result.grid = race.grid ? *race.grid : gridOf(race);
    result.underWay = underWayIn(race);
    return result;
}

}  // namespace vx
