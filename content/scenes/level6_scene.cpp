/*
 * Builds the lesson on strat parts as a race against one bot. The school track supplies the grid
 * cells, the pits and the barrier, and the car, the bot and the player's box are placed from them.
 * The display is made from the player's car and then receives the weather, the sector rules and
 * the lesson's billboards, before the canvas is built from it and the parts.
 */
#include "content/car/bot_car.h"
#include "content/scenes/race_parts.h"
#include "content/scenes/scene_table.h"
#include "content/scenes/strat_race_canvas.h"
#include "content/screens/race/hud.h"
#include "content/screens/race/results.h"
#include "content/world/art.h"
#include "content/world/tracks.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/car/ds_l6_car_controller.h"
#include "game/race/control/ds_l6_game_controller.h"
#include "game/race/control/l6_billboards.h"
#include "game/race/control/strat_parts.h"

namespace vx {
namespace {

using Level = DS_L6_GameController;

constexpr int kBillboards = 11;

void addLessonBoards(Level& level, Object& track) {
    // Sits on the display's object, and the display gets a reference back to it at the end.
    L6_Billboards& boards = level.object().add<L6_Billboards>();
    boards.Black_Texture = blankPoster();
    boards.billboards = addFacingBillboards(level, track, kBillboards);
    level.BillBoard_Manager = boards;
}

void addScreens(Level& level, StratParts& parts) {
    using namespace kit;
    addStratRaceCanvas(level, parts,
                       {.standing = {positionPlate(level), lapPlate(level)},
                        .endButton = primaryButton("Try again", call(level, &Level::Repeat_Btn, scenes::kLevel6)),
                        .winnerNotes = nextLevelNote(app().sceneMode())});
}

}  // namespace

void buildLevel6Scene() {
    const SchoolTrack school = laySchoolTrack(TrackName::StratParts);
    addNodeGraph();
    const PlayerCar player =
        addPlayerCar<DS_L6_CarController>({.position = school.gridCell(1).position(), .yaw = school.carHeading});
    // Reached through `ins()`, so the player's car has to exist first.
    RaceCar::ins()->BlockPit_GO = school.blockPit();
    // The bot takes grid cell 2 and pit 1, the player grid cell 1 and pit 0. Keep the pairs apart,
    // or both would share a place.
    addBot(school.gridCell(2), school.carHeading, school.pit(1));

    StratParts& parts = createObject("StratParts").add<L6_StratParts>();
    Level& level = addRaceDisplay<Level>(player);
    // Replaces the whole weather: the fields that are not named go back to their defaults.
    level.weather = {.sunnyWeather = 3};
    level.object().add<SectorBoard>(Level::sectorRules());
    addPlayerBox(level, school.pit(0));
    addLessonBoards(level, *school.track);
    addRaceScenery(level);
    addScreens(level, parts);
}

}  // namespace vx
