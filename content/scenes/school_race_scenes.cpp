// Driving-school levels 3 to 5: two laps against the robot, or against two with a pit stop.
#include "content/car/bot_car.h"
#include "content/car/spare_tank.h"
#include "content/scenes/lesson_parts.h"
#include "content/scenes/race_parts.h"
#include "content/scenes/scene_table.h"
#include "content/screens/pop_up.h"
#include "content/screens/race/controls.h"
#include "content/screens/race/hud.h"
#include "content/screens/race/race_advice.h"
#include "content/screens/race/results.h"
#include "content/world/art.h"
#include "content/world/pit_layout.h"
#include "content/world/tracks.h"
#include "contract/prizes.h"
#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_3d.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/car/ds_l3_car_controller.h"
#include "game/race/car/ds_l5_car_controller.h"
#include "game/race/control/ds_l3_game_controller.h"
#include "game/race/control/ds_l5_game_controller.h"
#include "game/race/control/l4_spare_tank_button.h"
#include "game/race/control/pitstop_manager.h"

namespace vx {
namespace {

using namespace kit;

/// The coach stands below the plates, and leaves the middle to the pop-up.
constexpr float kCoachWidth = 556;

/// Every other billboard carries one of these, and the rest carry sponsors.
/// "{reward}" in a slogan stands for the level's reward, written in the player's language as the scene is laid.
using Slogans = std::array<const char*, 4>;

// What sets one level's race apart as plain data. `scene` is where "Try again" leads and
// `nextScene` where a win leads; `level` picks the reward and the note for the winner. `advise` is
// a function pointer, so the constants can be constexpr and the advice is made only when it is
// called.
struct SchoolRace {
    int level;
    int scene;
    int nextScene;
    Advice (*advise)();
    Slogans firstLap, secondLap;
};

// The slogans are split by lap: `addRace` hangs `firstLap` at the start and keeps `secondLap`
// hidden.
constexpr SchoolRace kWinTheRace{
    3,
    scenes::kLevel3,
    scenes::kLevel4,
    robotRaceAdvice,
    {"The robot moves\nevery few seconds", "One gear up or down\nin each move", "Count the cells\nto the next curb",
     "Each lap pays\n{reward}"},
    {"Last lap!", "Never stop on\nthe robot's cell", "A lane shift keeps\nyour heading", "First over the line\nwins"}};
// The figures in the slogans, such as the 5 units of the spare tank, are plain text. If the rule
// changes, the slogan has to be changed with it; only the reward is looked up.
constexpr SchoolRace kDriveFar{
    4,
    scenes::kLevel4,
    scenes::kLevel5,
    fuelAdvice,
    {"Every move burns\none unit of fuel", "High gears\ngo further", "Changing gear\ncosts no fuel",
     "Keep half the tank\nfor the second lap"},
    {"Last lap!", "Watch the\nfuel gauge", "The spare tank\nadds 5 units", "The win pays\n{reward}"}};
// A win leads to the school garage, not straight to level 6.
constexpr SchoolRace kPitStop{5,
                              scenes::kLevel5,
                              scenes::kLevel6Garage,
                              pitStopAdvice,
                              {"You and the robots\nmove in turns", "Wrong tyres hold\nyou to gear 3",
                               "Your pit box\nis marked in red", "Pit entry ahead,\non the left"},
                              {"Last lap!", "The right tyres\nallow gear 5", "Three crashes end\nyour lane shifts",
                               "A lap in the lead\npays {reward}"}};

/// It is left hidden, so that the other lap's set takes the same places.
Object& addLapBoards(RaceDisplay& display, Object& track, std::string name, const Slogans& slogans, int level) {
    // Four slogans ask for 2 × 4 + 1 = 9 boards. Boards 1, 3, 5 and 7 take slogans 0 to 3 by `i /
    // 2`, and boards 0, 2, 4, 6 and 8 keep their sponsors, so a slogan has a sponsor on both
    // sides.
    Object& set = createObject(std::move(name));
    const std::vector<Ref<Object>> boards = addFacingBillboards(display, track, 2 * std::ssize(slogans) + 1);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        // Hung below one object, the boards of a lap are shown and hidden together.
        boards[i]->setParent(set);
        if (i % 2 == 0) continue;
        boards[i]->child("BandAD_S1/BillBoard_Txt").get<Text3D>().text =
            replaceAll(slogans.at(i / 2), "{reward}", creditsText(prizes::levelReward(level)));
        // The blank poster takes the place of the advertisement, which would otherwise show behind
        // the words.
        boards[i]->child("BandAD_S1/Back").get<MeshRenderer>().material().texture = blankPoster();
    }
    return set.setActive(false);
}

// Builds everything but the canvas, in the order in which the components have to start: graph,
// player, robots, display. `Display` has to offer `sectorRules`, and the caller gets the concrete
// type back to finish the level.
template <class Car, class Display>
Display& addRace(const SchoolRace& race, const SchoolTrack& school, std::initializer_list<int> botPlaces) {
    addNodeGraph();
    const PlayerCar player = addPlayerCar<Car>({.position = school.gridCell(1).position(), .yaw = school.carHeading});
    // Grid places count from 1 and pits from 0, so a robot on place 4 gets pit 3. The player
    // stands on place 1, which leaves pit 0 free for the player.
    for (const int place : botPlaces) addBot(school.gridCell(place), school.carHeading, school.pit(place - 1));

    Display& display = addRaceDisplay<Display>(player);
    display.object().template add<SectorBoard>(Display::sectorRules());
    // The second lap's boards are made first and stay hidden; the first lap's then take the same
    // places and are switched on. The display keeps both sets, and its list of boards to turn
    // holds the boards of both laps.
    display.Billboards_L2 = addLapBoards(display, *school.track, "Billboards_L2", race.secondLap, race.level);
    display.Billboards_L1 =
        addLapBoards(display, *school.track, "Billboards_L1", race.firstLap, race.level).setActive(true);
    addRaceScenery(display);
    return display;
}

/// `plates` and `controls` are the level's own.
void addScreens(const SchoolRace& race, SchoolRaceDisplay& display, Widgets plates, Widgets controls) {
    using Display = SchoolRaceDisplay;
    const Action mainMenu = call(display, &Display::Main_Menu_Btn);
    const Widget next = primaryButton("Next level", call(display, &Display::Winner_Next_Level_Btn, race.nextScene));
    // The level's own plates stay in front, and the common ones follow.
    plates.insert(plates.end(), {motorPlate(display), balancePlate(display)});
    // The level's controls lie below the crash, end and winner panels, so these cover them when
    // shown.
    Object& screen = canvas(
        "Canvas",
        {
            hud(display, call(display, &Display::Back_Btn), {positionPlate(display), lapPlate(display)}, plates),
            coachCard("Coach", race.advise).width(kCoachWidth).at(Anchor::TopRight, theme::kEdgeMargin, kPopUpInset),
            topViewControls(display),
            layer("Level", std::move(controls)),
            crashPanel(display),
            endPanel(display, primaryButton("Try again", call(display, &Display::Repeat_Btn, race.scene)), mainMenu),
            winnerPopup(display, next, mainMenu, nextLevelNote(schoolMode(race.level))),
        });
    buildInformationPopUp(kPopUpInset, &screen);
}

// Shared by levels 3 and 4: one robot on grid place 2, and the object that blocks the pit switched
// off.
DS_L3_GameController& addRobotRace(const SchoolRace& race) {
    const SchoolTrack school = laySchoolTrack(TrackName::Fast);
    school.blockPit().setActive(false);
    return addRace<DS_L3_CarController, DS_L3_GameController>(race, school, {2});
}

/// No part changes the weather here, so its strength is not shown.
Widget weatherIcon(RaceDisplay& display) {
    // Relies on how `weatherPlate` nests its parts: the first child of its first child is removed.
    // A change to that layout would make this delete something else.
    return weatherPlate(display).width(92).with([](Object& plate) { destroyNow(plate.child(0).child(0)); });
}

// Takes over the display's sounds as they are at this moment, so it has to run after the display
// has been given them.
void addPitstopManager(const RaceDisplay& display) {
    Object& object = createObject("PitstopManager");
    object.add<AudioSource>();
    PitstopManager& manager = object.add<PitstopManager>();
    manager.ChangeTyer_SFX = display.ChangeTyer_SFX;
    manager.Fuel_SFX = display.Fuel_SFX;
    manager.Engine_SFX = display.Engine_SFX;
    manager.Drive_SFX = display.Drive_SFX;
}

}  // namespace

void buildLevel3Scene() { addScreens(kWinTheRace, addRobotRace(kWinTheRace), {}, {}); }

void buildLevel4Scene() {
    DS_L3_GameController& display = addRobotRace(kDriveFar);
    // The tank needs the car, which `addRobotRace` makes in the statement before. Nested in this
    // call, as in level 3, it could run too late, because the order in which arguments are
    // evaluated is not fixed.
    addScreens(kDriveFar, display, {}, {spareTankButton(addSpareTank(*CarCore::ins()))});
}

void buildLevel5Scene() {
    const SchoolTrack school = laySchoolTrack(TrackName::PitLesson);
    // A fuller grid jams the narrow bends, and a driver caught in it runs dry before reaching the pit.
    DS_L5_GameController& display = addRace<DS_L5_CarController, DS_L5_GameController>(kPitStop, school, {4, 5});
    // Possible only after `addRace`, which makes the car that `ins` returns.
    RaceCar::ins()->BlockPit_GO = school.blockPit();
    // Only `sunnyWeather` is given; the other members fall back to their defaults.
    display.weather = {.sunnyWeather = 1};
    // Pit 0 belongs to the player, as the robots on places 4 and 5 have pits 3 and 4.
    addPlayerBox(display, school.pit(0));
    addCellMarker("Pit entry", school.positionOf(kPitEntryCell), theme::kGo);
    addScreens(kPitStop, display, {weatherIcon(display)}, {pitStopPanel(display), countdown()});
    addPitstopManager(display);
}

}  // namespace vx
