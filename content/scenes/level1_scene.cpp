/*
 * Builds the first lesson: a school track with a marked path, a half-way trigger, a finish and the
 * screens for the lesson and the free lap. The track comes first, as it gives every position, then
 * the car, whose fields receive the finish and the first destination. The display is made from the
 * car, and the canvas from the display and its account form.
 */
#include "content/car/button_glows.h"
#include "content/scenes/lesson_parts.h"
#include "content/scenes/race_parts.h"
#include "content/scenes/scene_table.h"
#include "content/screens/account_screens.h"
#include "content/screens/pop_up.h"
#include "content/screens/race/controls.h"
#include "content/screens/race/hud.h"
#include "content/screens/race/lesson_advice.h"
#include "content/screens/race/results.h"
#include "content/world/scenery.h"
#include "engine/physics/collider.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/menu/account_form.h"
#include "game/race/car/ds_l1_car_controller.h"
#include "game/race/control/ds_l1_game_controller.h"
#include "game/track/layers.h"

namespace vx {
namespace {

using Level = DS_L1_GameController;

constexpr int kBanners = 8;
// The cell whose spot the record board stands on.
constexpr Hex kRecordBoardCell{1, 2};
// The arguments of `Repeat_Btn`.
constexpr int kLessonLap = 1;
constexpr int kFreeLap = 2;

void addHalfWayTrigger(Vec3 position) {
    // Well over the width of the road, so that no line through the bend misses it.
    constexpr float kRadius = 4;
    // A sphere has no heading, so unlike the finish this needs only a position.
    createObject("allowlap", "allowlap").setPosition(position).add<Collider>(Sphere{kRadius}, kPlayerTriggerLayer);
}

void addScreens(Level& level, AccountForm& account) {
    using namespace kit;
    // Used by both the end panel and the winner's pop-up, so the two leave the lesson in the same
    // way.
    const Action mainMenu = call(level, &Level::Main_Menu_Btn);
    const Widget repeat = row({button("Repeat lesson", call(level, &Level::Repeat_Btn, kLessonLap)).flex(),
                               primaryButton("Try again", call(level, &Level::Repeat_Btn, kFreeLap)).flex()})
                              .align(Align::Stretch);
    const Widget next = primaryButton("Next level", call(level, &Level::Winner_Next_Level_Btn, scenes::kLevel2));
    // The canvas is kept because the information pop-up below is built into it.
    Object& screen =
        canvas("Canvas", {
                             hud(level, call(level, &Level::Back_Btn), {}, {balancePlate(level)}),
                             coachCard("Lesson", scriptAdvice).bind(level.Information_Billboards),
                             coachCard("Free lap", freeLapAdvice).bind(level.massage_seq_29),
                             topViewControls(level),
                             endPanel(level, repeat, mainMenu),
                             signUpWinnerPopup(level, account, next, mainMenu, {}, nextLevelNote(app().sceneMode())),
                             accountDialogs(account),
                         });
    // Follows the canvas, since it needs that object as its parent.
    buildInformationPopUp(kPopUpInset, &screen);
}

}  // namespace

void buildLevel1Scene() {
    const SchoolTrack school = laySchoolTrack(TrackName::LevelOne);
    // Cell 0 is where the car starts and cell 1 is the first destination, so the path needs at
    // least two cells.
    const std::vector<Hex> path = levelOnePath();
    // Gives each spot the car's starting heading and the default radius of 1.5. That suits only
    // cells which the car passes in that same direction; a cell on another stretch would need a
    // heading of its own.
    const auto spotOn = [&](Hex cell) { return TrackSpot{school.positionOf(cell), school.carHeading}; };

    const PlayerCar player =
        addPlayerCar<DS_L1_CarController>({.position = school.positionOf(path[0]), .yaw = school.carHeading});
    // Dereferenced at once, so the player's car must have been added by now.
    LessonCar& car = *LessonCar::ins();
    car.WP_Win_1_2 = addFinish(spotOn(kLevelOneWinCell));
    // The marker is made at the first destination and handed to the detector, which holds it from
    // here on.
    car.Path.as<LessonDetector>()->Destination_Pointer =
        addCellMarker("Destination_Pointer", school.positionOf(path[1]), theme::kGold);
    addHalfWayTrigger(school.positionOf(kLevelOneHalfWayCell));
    addSectorTrigger(spotOn(kLevelOneSectorCell));
    addRecordBoard(spotOn(kRecordBoardCell));

    Level& level = addRaceDisplay<Level>(player);
    // Set before the screens are made, because `addScreens` is given the form itself and not the
    // reference to it.
    level.account = level.object().add<AccountForm>(AccountForm::Kind::Level1);
    // Has to follow the player's car, which the banners look up by its tag.
    addBanners(level, *school.track, kBanners);
    addScenery();
    addScreens(level, *level.account);
    addButtonGlows(level, car);
}

}  // namespace vx
