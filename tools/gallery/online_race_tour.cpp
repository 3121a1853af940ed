// Every panel of an online race, as the room's master sees it.
#include "contract/endpoints.h"
#include "engine/net/room_client.h"
#include "game/app/comunication.h"
#include "game/online/room_keys.h"
#include "game/race/control/online_rewards.h"
#include "game/race/control/online_setup.h"
#include "game/race/control/strat_parts.h"
#include "tests/support/online_race.h"
#include "tools/gallery/gallery.h"

namespace vx {
namespace {

// Joins an online race to the gallery. Only racer 0 gets the gallery's display, so all pictures
// are taken from its side; the other racers just take part.
struct OnlineTour {
    OnlineTour(Gallery& pictures, const OnlineRaceOptions& options)
        : gallery(pictures), race({.racers = options.racers, .mode = options.mode, .first = pictures.options()}) {}

    void shootAfter(float seconds, const char* name) {
        race[0].wait(seconds);
        gallery.shoot(race[0], name);
    }

    // CarCore::ins() gives the car of the driver in use, and the crew switches between drivers as
    // it plays. Racer 0 is therefore made current on each call, and the result shouldn't be kept
    // across moves of the crew.
    CarCore& car() {
        race[0].use();
        return *CarCore::ins();
    }

    // The panel's name is both what is looked for and what the crew is told it is driving towards.
    void driveUntilShown(const std::string& panel) {
        race.crew.driveUntil([&] { return race[0].shows(panel); }, panel);
    }

    Gallery& gallery;
    OnlineRace race;
};

const Tour kHeat("online-race", [](Gallery& gallery) {
    OnlineTour tour(gallery, {.racers = 4, .mode = RaceMode::Heat});
    OnlineRace& race = tour.race;
    RaceCrew& crew = race.crew;
    race.enter();
    tour.shootAfter(1.5f, "box");
    // Unequal top gears, and a fourth racer who doesn't move, spread the field so that the tables
    // show different results.
    crew.drive(race[1], {.byKeys = true, .topGear = 3});
    crew.drive(race[2], {.byKeys = true, .topGear = 2});
    crew.idle(race[3]);
    crew.driveUntil([&] { return tour.car().MoveCounter == 9; }, "the track");
    tour.shootAfter(1, "trial");
    tour.driveUntilShown("TimetrailPanel");
    tour.shootAfter(0.3f, "trial-waiting");
    // Racer 3 stands idle and would never finish the trial, so it is skipped for it before the
    // others drive theirs to the end.
    race.skipTrial(3);
    crew.driveTimeTrial();
    tour.shootAfter(0.3f, "trial-table");

    crew.startRace();
    tour.shootAfter(1.5f, "grid");
    crew.driveUntil([&] { return race[0].sees("Time: "); }, "the first lap");
    tour.shootAfter(1, "racing");
    race[0].tap(Key::Space);
    tour.shootAfter(1, "top-view");
    // Space is tapped a second time to leave the top view before the next pictures.
    race[0].tap(Key::Space);
    race[0].press("Back");
    tour.shootAfter(0.3f, "leave");
    race[0].press("Stay in the race");
    tour.driveUntilShown("resultsPanel");
    tour.shootAfter(0.3f, "results");
    // Racer 0 has its results while others may still be driving; the rest must finish before the
    // podium.
    crew.driveToEnd();
    tour.shootAfter(4, "podium");
    race[0].press("Statistics");
    tour.shootAfter(0.3f, "all-drivers");
    race[0].press("My race");
    tour.shootAfter(0.3f, "my-race");
});

const Tour kTicketRoom("ticket-race", [](Gallery& gallery) {
    OnlineTour tour(gallery, {.racers = 2, .mode = RaceMode::TicketRoom});
    OnlineRace& race = tour.race;
    // Assigning the whole object also puts the fields not named here back to their defaults. This
    // and the lap count are set before the race is entered.
    TR_Rewards::self() = {.RoomTicket = 5000, .NumPlayers = 2};
    rooms().setRoomProperty(roomKeys::kLaps, "1");
    race.enter();
    race.skipTrial(1);
    race.skipTrial(0);
    race.start();
    // Hands out one of every piece directly, so the panel is pictured with all of them.
    for (const StratPieceInfo& part : kStratPieces) StratParts::self()->myStratParts.add(part.piece);
    race[0].tap(Key::Tab);
    tour.shootAfter(0.5f, "strat-parts");
    race[0].tap(Key::Space);
    tour.shootAfter(1, "top-view-strat-parts");
    // Closes the panel again before the crew drives on.
    race[0].tap(Key::Tab);
    race.crew.driveToEnd();
    tour.shootAfter(4, "podium");
});

const Tour kEvent("event-race", [](Gallery& gallery) {
    // No number of racers is given, so the default applies, and skipTrials covers them all without
    // naming any.
    OnlineTour tour(gallery, {.mode = RaceMode::GrandPrixEvent});
    app().GPE_1st_Prize = 90000;
    // Planted before the race is run, since the coupon is wanted once it ends.
    tour.race[0].line().answerWith(endpoints::kGpeCouponWinner, 200, R"({"status": "success", "data": [
            {"position": 1, "tournamnet": "18/12/6", "room_title": "Heat A", "coupon_position": "K7Q2-M9XD"}]})");
    tour.race.enter();
    tour.race.skipTrials();
    tour.race.start();
    tour.race.crew.driveToEnd();
    tour.shootAfter(4, "coupon");
    // The coupon lies over the podium and must be closed first.
    tour.race[0].press("OK");
    tour.shootAfter(0.3f, "podium");
});

const Tour kMishaps("online-mishaps", [](Gallery& gallery) {
    OnlineTour tour(gallery, {.racers = 2});
    tour.race.enter();
    // Switched on by hand for one picture, and off again so that it doesn't cover the later ones.
    OnlineSetup::self()->waitingUI->setActive(true);
    tour.shootAfter(0.3f, "waiting");
    OnlineSetup::self()->waitingUI->setActive(false);
    tour.race.skipTrial(1);
    tour.race.skipTrial(0);
    tour.race.start();
    tour.shootAfter(1, "second-on-the-grid");
    // With no moves left, the key tapped next brings up the panel for a car that has run dry.
    tour.car().Allowed_Move_Count = 0;
    tour.race[0].tap(Key::W);
    tour.shootAfter(1, "run-dry");
    // Comes last, because the race can't go on once the room's connection is cut.
    tour.race[0].roomLine().cut();
    tour.shootAfter(0.5f, "disconnected");
});

}  // namespace
}  // namespace vx
