/*
 * Moves all the games of a race forward together while each racer's autopilot presses for it.
 * driveUntil is the loop beneath the time trial, the start and the way to the podium: a round
 * checks the goal, gives the pilots a try and steps one frame. Presence and mastership are asked
 * of the games anew, so racers may leave and the master may change on the way.
 */
#include "tests/support/race_crew.h"

#include <algorithm>

#include "engine/net/room_client.h"
#include "game/race/control/online_display.h"

namespace vx {
namespace {

/// None on the way to the race.
Ref<MultiplayerGamePlay> raceIn(Driver& game) {
    return game.use().sceneChangePending() ? nullptr : MultiplayerGamePlay::self();
}

bool isInRoom(Driver& game) {
    game.use();
    return rooms().inRoom();
}

}  // namespace

RaceCrew::RaceCrew(const std::vector<Driver*>& games) {
    for (Driver* game : games) {
        seats_.push_back({game});
        drive(*game, {.byKeys = true});
    }
}

RaceCrew::Seat& RaceCrew::seatOf(const Driver& racer) {
    const auto seat = std::ranges::find(seats_, &racer, &Seat::game);
    if (seat == seats_.end()) throw DriverError("that game is not of this crew");
    return *seat;
}

void RaceCrew::drive(Driver& racer, AutopilotOptions options) {
    // The earlier pilot is destroyed first, so nothing of its state carries over.
    seatOf(racer).pilot.emplace(racer, std::move(options));
}

void RaceCrew::idle(Driver& racer) { seatOf(racer).pilot.reset(); }

void RaceCrew::forget(Driver& racer) {
    // Before the game is cleared, because seatOf finds the seat by its game. The seat itself
    // stays, and present passes over it.
    idle(racer);
    seatOf(racer).game = nullptr;
}

std::vector<Driver*> RaceCrew::present() const {
    std::vector<Driver*> games;
    for (const Seat& seat : seats_) {
        if (seat.game && isInRoom(*seat.game)) games.push_back(seat.game);
    }
    return games;
}

Driver& RaceCrew::master() const {
    for (Driver* game : present()) {
        game->use();
        if (rooms().isMaster()) return *game;
    }
    throw DriverError("no racer is the master");
}

bool RaceCrew::allPresent(const std::function<bool(MultiplayerGamePlay&)>& test) const {
    // True when nobody is present. A racer still on the way to the race scene makes it false.
    return std::ranges::all_of(present(), [&](Driver* game) {
        const Ref<MultiplayerGamePlay> race = raceIn(*game);
        return race && test(*race);
    });
}

Driver* RaceCrew::offeredTheStart() const {
    for (Driver* game : present()) {
        if (raceIn(*game) && OnlineDisplay::ins()->btnRace->isActive()) return game;
    }
    return nullptr;
}

void RaceCrew::waitForList() {
    const auto hasList = [this] { return allPresent([](MultiplayerGamePlay& race) { return race.isReady; }); };
    // Waiting on one game is enough, as its frames are everybody's. With nobody present, at()
    // throws.
    present().at(0)->waitUntil(hasList, "the racer list");
}

void RaceCrew::driveTimeTrial() {
    driveUntil([this] { return offeredTheStart() != nullptr; }, "the time trial's end");
}

void RaceCrew::startRace() {
    const auto allOnGrid = [this] {
        // It is offered again when the master leaves before the others have heard of the start.
        if (Driver* starter = offeredTheStart()) starter->press(OnlineDisplay::ins()->btnRace);
        return allPresent([](MultiplayerGamePlay& race) { return !race.IsTimetrial; });
    };
    driveUntil(allOnGrid, "the start", 30);
}

void RaceCrew::driveToEnd() {
    driveUntil([this] { return allPresent(&MultiplayerGamePlay::isOver); }, "the race's end");
}

void RaceCrew::driveWholeRace() {
    driveTimeTrial();
    startRace();
    driveToEnd();
}

void RaceCrew::driveUntil(const std::function<bool()>& done, const std::string& what, float limit) {
    float waited = 0;
    while (true) {
        // First in the round, so that a racer it takes out is already missing from the checks
        // below.
        if (meanwhile) meanwhile();
        if (present().empty() || done()) return;
        if (waited > limit) present().front()->waitUntil(done, what, 0);
        for (Seat& seat : seats_) {
            // forget also removes the pilot, so a seat that passes the first test has a game.
            if (!seat.pilot || !isInRoom(*seat.game)) continue;
            const Ref<MultiplayerGamePlay> race = raceIn(*seat.game);
            if (race && race->isReady && !race->isOver()) seat.pilot->tryRaceMove();
        }
        // Asked again, since the presses above may have changed who is in the room.
        if (const std::vector<Driver*> games = present(); !games.empty()) games.front()->step();
        // This counts game time, one frame a round, so a slow machine does not use up the limit
        // sooner.
        waited += kFrameTime;
    }
}

MultiplayerGamePlay& raceOn(Driver& game) {
    game.use();
    // The game must be in its race scene, as the coordinator is dereferenced unchecked.
    return *MultiplayerGamePlay::self();
}

RaceOutcome outcomeOn(Driver& game) {
    const MultiplayerGamePlay& race = raceOn(game);
    // Copied into ordered maps, so that outcomes compare by content. The times must be equal to
    // the last bit.
    RaceOutcome outcome{.outOfRace = {race.outOfRace.begin(), race.outOfRace.end()}};
    for (const Finisher& finisher : race.finishers()) outcome.totalTimes[finisher.actor] = finisher.totalTime;
    return outcome;
}

std::ostream& operator<<(std::ostream& stream, const RaceOutcome& outcome) {
    for (const auto& [actor, time] : outcome.totalTimes) stream << actor << " in " << time << " s; ";
    for (const auto& [actor, reason] : outcome.outOfRace) stream << actor << " " << reason << "; ";
    return stream;
}

}  // namespace vx
