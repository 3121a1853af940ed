#include "game/track/candidate_cells.h"
#include "tests/support/autopilot.h"
#include "tests/support/built_track.h"
#include "tests/support/level6.h"
#include "tests/support/track_building.h"
#include "tools/films/film.h"

namespace vx {
namespace {

using enum StratPiece;

void pressSlowly(Driver& game, std::initializer_list<const char*> targets) {
    for (const char* target : targets) {
        game.wait(0.8f);
        game.press(target);
    }
}

void openGarage(Driver& game) {
    app().DS_LVL = 5;
    game.loadScene(scenes::kLevel6Garage);
    game.wait(1);
}

void playPart(Driver& game, Autopilot& pilot, const char* part) {
    pilot.play("SP");
    pressSlowly(game, {part});
    game.wait(1);
}

void stratPartsLevel(Film& film) {
    TestServer server;
    Driver game(film.options({.server = &server, .account = server.newAccount("Ada", 295'000, 6)}));
    openGarage(game);
    film.shoot(game, {"Pick your strat parts in the garage.", "Vælg dine strat-dele i garagen."}, 4,
               [&] { pressSlowly(game, {"Double Turn/Card", "Next card", "Extra Fuel/Card"}); });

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
    enterBuilder(game, 7);
    waitForBuildingTurn(game);
    const auto placePiece = [&] {
        game.wait(1);
        holdMarkerOver(game, candidateCells().front());
        game.wait(0.8f);
        game.pointerUp();
    };
    film.shoot(game, {"Drag your piece onto a free cell.", "Træk din brik hen på et ledigt felt."}, 4, placePiece);
    film.shoot(
        game, {"Take turns until the loop is closed.", "Byg på skift, til banen er lukket."}, 4,
        [&] { buildTrack(game); }, 2);
    film.shoot(game, {"The track is ready to race.", "Banen er klar til løb."}, 2.5f);

    enterTimeTrial(game, 7);
    Autopilot pilot(game);
    pilot.waitUntilReady();
    film.shoot(game, {"Drive one fast lap from the pit.", "Kør én hurtig omgang fra pitten."}, 5,
               [&] { pilot.race(); });
    film.shoot(game, {"Your time decides your place on the grid.", "Din tid afgør din startplads."}, 3.5f);
}

}  // namespace

std::vector<FilmScript> lessonScripts() {
    return {{"level_6", stratPartsLevel}, {"ds_l6_t", garageTutorial}, {"level_7", trackBuildingLevel}};
}

}  // namespace vx
