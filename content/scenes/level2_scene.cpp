/*
 * Builds the second lesson, in which the car catches fire and has to find its way into the pit
 * lane. The track is laid and its pit closed off first, then the entry is marked, and the car gets
 * its finish, alarm and fire. The display follows from the car, and the coach's advice on the
 * canvas is given the same pit entry that the sign marks.
 */
#include "content/scenes/lesson_parts.h"
#include "content/scenes/race_parts.h"
#include "content/scenes/scene_table.h"
#include "content/screens/pop_up.h"
#include "content/screens/race/controls.h"
#include "content/screens/race/hud.h"
#include "content/screens/race/lesson_advice.h"
#include "content/screens/race/results.h"
#include "content/world/fire.h"
#include "content/world/pit_layout.h"
#include "content/world/scenery.h"
#include "engine/audio/audio_source.h"
#include "engine/render/text_3d.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/car/ds_l2_car_controller.h"
#include "game/race/control/ds_l2_game_controller.h"

namespace vx {
namespace {

using Level = DS_L2_GameController;

constexpr int kBanners = 9;
/// Past the line and clear of its gantry, with three straight cells ahead.
constexpr Hex kStartCell{-4, -1};
constexpr Hex kWinCell{5, -3};
// Makes the finish narrow: its trigger is 1 wide with 8 columns of squares, against 3 and 24 at
// the default radius.
constexpr float kPitLaneRadius = 0.5f;

void markPitEntry(Vec3 position) {
    // Added under the marker, so the sign vanishes together with the arrow when the car comes
    // near. It is the second child, as the marker expects its arrow to be the first.
    Object& sign = addCellMarker("Pit entry", position, theme::kGo).addChild("Sign").setLocalPosition(kUp * 0.75f);
    sign.add<Text3D>("PIT", 0.42f, theme::kGold, Font::Title).facesCamera = true;
}

void addScreens(Level& level, Vec3 pitEntry) {
    using namespace kit;
    // The lambda for the coach below copies `pitEntry`, because advice is asked for after this
    // function has returned.
    const Action mainMenu = call(level, &Level::Main_Menu_Btn);
    const Widget next = primaryButton("Next level", call(level, &Level::Winner_Next_Level_Btn, scenes::kLevel3));
    Object& screen =
        canvas("Canvas", {
                             hud(level, call(level, &Level::Back_Btn), {}, {balancePlate(level)}),
                             coachCard("Coach", [pitEntry] { return fireAdvice(pitEntry); }),
                             topViewControls(level),
                             endPanel(level, primaryButton("Try again", call(level, &Level::Repeat_Btn, 2)), mainMenu),
                             winnerPopup(level, next, mainMenu, nextLevelNote(app().sceneMode())),
                         });
    buildInformationPopUp(kPopUpInset, &screen);
}

}  // namespace

void buildLevel2Scene() {
    const SchoolTrack school = laySchoolTrack(TrackName::Fast);
    // The tag goes on the cell that the track already has, so no new object is made for it.
    school.cellAt(kPitJoinCell).tag = "pit_f";
    // The barrier closes the gate, or the pit lane would be a few moves away in reverse, where no fire starts.
    school.blockPit().setPosition(school.positionOf(kGateCell));
    // Found once and used for both the sign and the coach, which therefore cannot disagree.
    const Vec3 pitEntry = school.positionOf(kPitEntryCell);
    markPitEntry(pitEntry);

    const PlayerCar player =
        addPlayerCar<DS_L2_CarController>({.position = school.positionOf(kStartCell), .yaw = school.carHeading});
    // Valid only after the line above has added the player's car.
    DS_L2_CarController& car = *DS_L2_CarController::ins();
    car.WP_Win_1_2 = addFinish({school.positionOf(kWinCell), school.carHeading, kPitLaneRadius});
    // A child of the car, so the sound travels with it.
    car.Fire_Alarm_SFX = car.object().addChild("Fire alarm").add<AudioSource>(soundClip(Sound::Alarm));
    // The name must be that of the track laid above, since the fire is given both.
    addSpreadingFire(school, TrackName::Fast);

    Level& level = addRaceDisplay<Level>(player);
    // Looks up the player by tag, so it stays after the car.
    addBanners(level, *school.track, kBanners);
    addScenery();
    addScreens(level, pitEntry);
}

}  // namespace vx
