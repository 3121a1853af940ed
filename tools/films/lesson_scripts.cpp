/*
 * Plays the lessons by autopilot and named button presses, and films the moments that the captions
 * explain. A script enters its level, then mixes play outside shoot(), which leaves no trace in
 * the film, with actions inside it, whose start is seen. A shot picks up the game just as the
 * steps before it left it, so the order of the shots and the number of moves between them matter.
 * The table at the end ties each script to its file's name.
 */
#include "game/track/candidate_cells.h"
#include "tests/support/autopilot.h"
#include "tests/support/built_track.h"
#include "tests/support/lessons.h"
#include "tests/support/level6.h"
#include "tests/support/school_race.h"
#include "tests/support/track_building.h"
#include "tools/films/film.h"

namespace vx {
namespace {

using enum StratPiece;

// The pause comes before each press, the first one too, so the viewer sees the screen before it
// changes. Three targets take at least 3 * 0.8 = 2.4 seconds, which leaves at most 1.6 of a
// four-second shot for the result.
void pressSlowly(Driver& game, std::initializer_list<const char*> targets) {
    for (const char* target : targets) {
        game.wait(0.8f);
        game.press(target);
    }
}

void openGarage(Driver& game) {
    app().DS_LVL = Mode::StratParts;
    game.loadScene(scenes::kLevel6Garage);
    game.wait(1);
}

// Takes at least 1.8 seconds of a shot: 0.8 before the part is pressed, and 1 after it to show
// what it did.
void playPart(Driver& game, Autopilot& pilot, const char* part) {
    pilot.play("SP");
    pressSlowly(game, {part});
    game.wait(1);
}

void driveFastLevel(Film& film) {
    Driver game(film.options());
    enterLesson(game, Mode::DriveFast);
    Autopilot pilot(game);
    for (const char* button : {"F", "S", "B", "TV"}) pilot.play(button);
    game.wait(12);
    film.shoot(game, {"A fire spreads along the track behind you.", "En brand breder sig på banen bag dig."}, 5);

    // Starts the lesson over, so that the drive does not begin with a fire that has already had 12
    // seconds of waiting and 5 of film. The next three shots follow one drive: approach, entry,
    // lane.
    enterLesson(game, Mode::DriveFast);
    film.shoot(game, {"Shift up: each gear moves you one more cell.", "Skift op: hvert gear flytter dig et felt mere."},
               5, [&] { approachPit(pilot); });
    film.shoot(game,
               {"Turn into the rear pit lane to put the fire out.", "Kør ind i den bageste pit, så slukkes ilden."}, 4,
               [&] { driveToPitEntry(pilot); });
    film.shoot(game, {"Follow the lane to the finish.", "Følg pitbanen til mål."}, 3, [&] { drivePitLane(pilot); });
}

void winTheRaceLevel(Film& film) {
    Driver game(film.options());
    enterSchoolRace(game, Mode::WinTheRace);
    Autopilot pilot(game);
    film.shoot(game, {"The robot does not wait for you.", "Robotten venter ikke på dig."}, 4, {}, 2);
    pilot.play("TV");
    game.wait(1);
    film.shoot(game, {"Plan the shortest line in the top view.", "Planlæg den korteste vej oppefra."}, 6,
               [&] { pilot.raceMoves(8); });
    pilot.play("TV");
    game.wait(1);
    // Only the first 4 seconds of race() are filmed. The rest is driven unseen before shoot()
    // returns, so the last shot opens where race() ends.
    film.shoot(game,
               {"Shift up on the straights, and down for the bends.", "Skift op på langsiderne og ned før svingene."},
               4, [&] { pilot.race(); });
    film.shoot(game, {"Finish two laps first to win.", "Kom først i mål efter to omgange, og vind."}, 3);
}

void driveFarLevel(Film& film) {
    Driver game(film.options());
    enterSchoolRace(game, Mode::DriveFar);
    Autopilot pilot(game);
    film.shoot(game, {"Every move burns one unit of fuel.", "Hvert træk bruger én enhed brændstof."}, 4.5f,
               [&] { pilot.raceMoves(6); });
    film.shoot(game, {"A high gear goes further on the same fuel.", "Et højt gear rækker længere på samme brændstof."},
               4.5f, [&] { pilot.raceMoves(6); });
    // Runs the tank down off film. With the two shots above that makes 6 + 6 + 22 = 34 moves, or
    // 34 units at one per move, before the gauge is shown. Another starting amount of fuel would
    // call for another count.
    pilot.raceMoves(22);
    film.shoot(game,
               {"Watch the gauge: an empty tank ends the race.", "Hold øje med måleren: tom tank afslutter løbet."},
               3.5f, [&] { pilot.raceMoves(1); });
    film.shoot(game, {"Use the spare tank before you run dry.", "Brug reservetanken, før du løber tør."}, 4,
               [&] { pressSlowly(game, {"SpareTank", "Add 5 fuel"}); });
}

// After the first shot the car goes on unfilmed, one move at a time, until the game shows "Find
// your box". Looking again after each move catches that moment as it comes, and the check for a
// finished race ends the loop if the text never appears.
void pitStopLevel(Film& film) {
    Driver game(film.options());
    enterSchoolRace(game, Mode::PitStop);
    Autopilot pilot(game);
    pilot.waitUntilReady();
    film.shoot(game, {"You and your rivals move in turns.", "Du og dine rivaler flytter på skift."}, 4,
               [&] { pilot.raceMoves(3); });
    while (!game.sees("Find your box") && !pilot.car().isOver()) pilot.raceMoves(1);
    film.shoot(game, {"Take the pit lane, and stop in your own box.", "Kør i pit, og stop i din egen boks."}, 4,
               [&] { pilot.driveToPit(); });
    film.shoot(game, {"Refuel, repair, and fit tyres for the weather.", "Tank op, reparér, og vælg dæk efter vejret."},
               4.5f, [&] {
                   // Leaves the pit untouched for 2.5 of the 4.5 seconds, time to read the
                   // caption, so about 2 seconds of the service are seen.
                   game.wait(2.5f);
                   pilot.servicePit();
               });
    film.shoot(game, {"Rejoin, and lead the field over the line.", "Kør ud igen, og kom først over stregen."}, 4,
               [&] { pilot.driveToLine(); });
}

void stratPartsLevel(Film& film) {
    TestServer server;
    Driver game(film.options({.server = &server, .account = server.newAccount("Ada", 295'000, 6)}));
    openGarage(game);
    film.shoot(game, {"Pick your strat parts in the garage.", "Vælg dine strat-dele i garagen."}, 4,
               [&] { pressSlowly(game, {"Double Turn/Card", "Next card", "Extra Fuel/Card"}); });

    // The race is given its parts here by name, whatever was pressed in the garage above. Extra
    // Turn has to be among them for the shot that plays it.
    enterLevel6(game, {DOUBLE_TURN, EXTRA_FUEL, EXTRA_TURN, TURBO_GEAR});
    Autopilot pilot(game);
    pilot.waitUntilReady();
    film.shoot(game, {"You and the robot move in turns.", "Du og robotten flytter på skift."}, 4,
               [&] { pilot.raceMoves(4); });
    pilot.play("TV");
    game.wait(1.5f);
    film.shoot(game, {"Open your parts, pick one, then make your move.", "Åbn dine dele, vælg en, og tag så dit træk."},
               6, [&] {
                   playPart(game, pilot, "Extra Turn");
                   pilot.raceMoves(2);
               });
    pilot.race();
    film.shoot(game, {"Finish three laps first to win.", "Kom først i mål efter tre omgange, og vind."}, 3);
}

void garageTutorial(Film& film) {
    TestServer server;
    Driver game(film.options({.server = &server, .account = server.newAccount("Ada", 295'000, 6)}));
    openGarage(game);
    film.shoot(game, {"Each card tells what its part does.", "Hvert kort fortæller, hvad delen gør."}, 4,
               [&] { pressSlowly(game, {"Next card", "Next card", "Previous card"}); });
    film.shoot(game, {"Press a card to take the part along.", "Tryk på et kort for at tage delen med."}, 4,
               [&] { pressSlowly(game, {"Extra Fuel/Card", "Next card", "Remove Curb/Card"}); });

    enterLevel6(game, {EXTRA_FUEL, EXTRA_TURN, REMOVE_CURB});
    Autopilot pilot(game);
    pilot.raceMoves(8);
    film.shoot(game, {"In the race, press SP or Tab and pick a part.", "Tryk SP eller Tab i løbet, og vælg en del."}, 4,
               [&] { playPart(game, pilot, "Extra Fuel"); });
    film.shoot(game, {"Each part works once, so choose your moment.", "Hver del virker én gang, så vælg dit øjeblik."},
               4, [&] { playPart(game, pilot, "Remove Curb"); });
}

void trackBuildingLevel(Film& film) {
    Driver game(film.options());
    enterBuilder(game, Mode::TrackBuilding);
    waitForBuildingTurn(game);
    // Looks up the free cell only when it runs, in the turn awaited just before. holdMarkerOver()
    // leaves the piece held, and pointerUp() drops it.
    const auto placePiece = [&] {
        game.wait(1);
        holdMarkerOver(game, candidateCells().front());
        game.wait(0.8f);
        game.pointerUp();
    };
    film.shoot(game, {"Drag your piece onto a free cell.", "Træk din brik hen på et ledigt felt."}, 4, placePiece);
    // buildTrack() runs to its end even when the 4 seconds, 8 of play at speed 2, are over sooner,
    // so the next shot has the finished track.
    film.shoot(
        game, {"Take turns until the loop is closed.", "Byg på skift, til banen er lukket."}, 4,
        [&] { buildTrack(game); }, 2);
    film.shoot(game, {"The track is ready to race.", "Banen er klar til løb."}, 2.5f);

    enterTimeTrial(game, Mode::TrackBuilding);
    Autopilot pilot(game);
    pilot.waitUntilReady();
    film.shoot(game, {"Drive one fast lap from the pit.", "Kør én hurtig omgang fra pitten."}, 5,
               [&] { pilot.race(); });
    film.shoot(game, {"Your time decides your place on the grid.", "Din tid afgør din startplads."}, 3.5f);
}

}  // namespace

// The names become the files' names, and the command line's NAME is matched against them. The
// longest script, level_7, films 4 + 4 + 2.5 + 5 + 3.5 = 19 seconds, or 20 with the closing card,
// which stays within the limit in finish().
std::vector<FilmScript> lessonScripts() {
    return {{"level_2", driveFastLevel},    {"level_3", winTheRaceLevel}, {"level_4", driveFarLevel},
            {"level_5", pitStopLevel},      {"level_6", stratPartsLevel}, {"ds_l6_t", garageTutorial},
            {"level_7", trackBuildingLevel}};
}

}  // namespace vx
