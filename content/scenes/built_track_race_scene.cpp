// Levels 7 and 8, on the "Track" that the builder has handed on: first as a time trial, then again as the race.
#include "content/car/bot_car.h"
#include "content/scenes/race_parts.h"
#include "content/scenes/scene_table.h"
#include "content/scenes/strat_race_canvas.h"
#include "content/screens/race/hud.h"
#include "content/screens/race/results.h"
#include "content/world/tracks.h"
#include "content/world/trackside.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/car/ds_l6_car_controller.h"
#include "game/race/control/ds_l6_game_controller.h"
#include "game/race/control/initial_settings_for_level.h"
#include "game/race/control/strat_parts.h"

namespace vx {
namespace {

using namespace kit;
using Level = DS_L6_GameController;

/// Leads into the race, for the first time or once more. In the grand prix the display makes it leave a dry car's heat.
Widget repeatButton(Level& level, bool isTrial) {
    // The action is the same whatever the label says: it loads this scene again through the
    // display.
    return primaryButton("Start the race", call(level, &Level::Repeat_Btn, scenes::kBuiltTrackRace))
        .liveText([=]() -> std::string {
            // Asked anew whenever the label is read, because the end of the game comes after the
            // button is made. It goes before the choice below, so in a mode with heats "Retire"
            // replaces both other labels once the game has ended.
            if (rulesOf(app().sceneMode()).grandPrixHeats && CarCore::ins()->IsGameEnd) return "Retire";
            return isTrial ? "Start the race" : "Try again";
        });
}

void addScreens(Level& level, StratParts& parts, RaceSetup& setup) {
    // Read once, while the scene is built. With `DS_Lap` at 0 the position plate is hidden and the
    // end sound is the countdown's; any other lap makes it the race.
    const bool isTrial = app().DS_Lap == 0;
    // Runs long after this function has returned, so it keeps its own `Ref` to the display. The
    // old track goes before the building scene is loaded.
    const Action nextHeat = [display = Ref<Level>(level)] {
        DestroyTrack();
        display->Load_Level(scenes::kTrackBuilding);
    };
    addStratRaceCanvas(level, parts,
                       {.standing = {positionPlate(level).hidden(isTrial), lapPlate(level),
                                     figurePlate("Time trial", setup.TrackTime_Text).width(220)},
                        .endButton = repeatButton(level, isTrial),
                        .endSound = isTrial ? Sound::CountdownGo : Sound::Lose,
                        .extras = {heatPodium(level.podium, nextHeat, call(level, &Level::Main_Menu_Btn))},
                        .winnerNotes = nextLevelNote(app().sceneMode()),
                        .leaving = "The race ends here and counts for nothing, and the track that you built goes "
                                   "with it: next time you build a new one."});
}

}  // namespace

void buildBuiltTrackRaceScene() {
    addPitHeading();
    addNodeGraph();
    // Takes the default pose, as no track is laid in this function to give a grid cell.
    const PlayerCar player = addPlayerCar<DS_L6_CarController>({});
    StratParts& parts = createObject("StratParts").add<L6_StratParts>();
    // The display needs the player's car, and everything below needs the display: its object
    // carries the sector board, and the player's box, the scenery and the screens are all handed
    // it.
    Level& level = addRaceDisplay<Level>(player);
    level.object().add<SectorBoard>(InitialSettingsForLevel::sectorRules());

    RaceSetup& setup = createObject("InitialSettings").add<InitialSettingsForLevel>();
    setup.GarageColor = addPlayerBox(level);
    // Only the model is handed over here; no bot is placed on the track by this function.
    setup.opponentModel = botCar();
    setup.billBoardObj = billboard();

    addRaceScenery(level);
    // Comes after the setup, whose `TrackTime_Text` goes into the time trial's plate.
    addScreens(level, parts, setup);
}

}  // namespace vx
