// The first tutorial, which no menu opens, on the track of level 1.
#include <gmock/gmock.h>

#include "content/car/button_glows.h"
#include "content/scenes/lesson_parts.h"
#include "content/scenes/race_parts.h"
#include "content/screens/race/controls.h"
#include "content/screens/race/results.h"
#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/car/car_controller.h"
#include "game/race/control/game_controller.h"
#include "game/race/control/map_over_camera.h"
#include "game/race/pathrig/check_button_hit.h"
#include "game/race/pathrig/destination_pointer.h"
#include "game/track/layers.h"
#include "tests/support/lessons.h"

namespace vx {
namespace {

// The bind calls tie the widgets to the tutorial's fields, and it is through Tutorial_Help_Text
// that the tests read the help shown.
void addScreens(Game_Controller& tutorial) {
    using namespace kit;
    const Action mainMenu = call(tutorial, &Game_Controller::Main_Menu_Btn);
    canvas("Canvas",
           {layer("Help", {label().bind(tutorial.Tutorial_Help_Text)}).bind(tutorial.Help_Text_Canvas),
            topViewControls(tutorial), crashPanel(tutorial),
            endPanel(tutorial, primaryButton("Try again", call(tutorial, &Game_Controller::Repeat_Btn, 2)), mainMenu),
            winnerPopup(tutorial, primaryButton("Next level"), mainMenu)});
}

void buildTutorial() {
    const SchoolTrack school = laySchoolTrack(TrackName::LevelOne);
    const PlayerCar player = addPlayerCar<CarController>({.position = school.positionOf({}), .yaw = school.carHeading});
    // The car controller can be fetched only after addPlayerCar has created it.
    CarController& car = *CarController::ins();
    car.WP_Win_1_2 = addFinish({school.positionOf(kLevelOneWinCell), school.carHeading});
    car.Goline = createObject("Goline");
    car.WP_Goline = createObject("WP_Goline");
    car.Path.as<LessonDetector>()->Destination_Pointer = addCellMarker("Marker", school.positionOf({-1, 0}), kWhite);

    // A second collider on the car's own cell that watches for rivals. It lets the lesson notice a
    // robot standing where the player is.
    Object& ownCell = car.Path->object().child("WP_0").addChild("wp_reset");
    ownCell.add<Collider>(Sphere{kWaypointRadius}, kWaypointLayer, kRivalLayer);
    ownCell.add<wp_reset>();

    Game_Controller& tutorial = addRaceDisplay<Game_Controller>(player);
    // Numbering starts at 1 and entry 0 is left alone, so the text on the screen tells a test
    // directly which entry is being shown.
    for (int number = 1; number <= 24; ++number) tutorial.Sequence_Txt[number] = "Help " + toText(number);
    tutorial.Information_Billboards = createObject("Information");
    tutorial.massage_seq_29 = createObject("Last message");
    tutorial.Robot = createObject("Robot");
    tutorial.AI_Control = createObject("AI_Control");
    addBanners(tutorial, *school.track, 4);
    addScreens(tutorial);
    addButtonGlows(tutorial, car);
}

class FirstTutorial : public testing::Test {
protected:
    // Mode and lap are set before the scene is loaded again, so that the tutorial is built and
    // started with them. The scene built first has run with the default values.
    void enter(Mode mode, int lap) {
        game.step();
        app().DS_LVL = mode;
        app().DS_Lap = lap;
        game.loadScene(Driver::kCustomScene);
        game.step(3);
    }

    // Fetched anew at each use, because loading a scene replaces the controller and a reference
    // kept across enter would dangle.
    static CarController& car() { return *CarController::ins(); }
    static std::string help() { return Game_Controller::ins()->Tutorial_Help_Text->text; }

    Driver game{{.scene = buildTutorial}};
    // Declared after game, since it takes a reference to it and members are constructed in this
    // order.
    Autopilot pilot{game};
};

TEST_F(FirstTutorial, RunsItsScriptWithHelpAndPaysNothing) {
    enter(Mode::DontCrash, 1);
    game.wait(1.1f);
    EXPECT_EQ(help(), "Help 1");
    followGlow(game, 6);
    game.wait(1.1f);
    EXPECT_EQ(help(), "Help 5");
    followGlow(game, kFreeDriving);
    EXPECT_TRUE(game.shows("Last message"));
    EXPECT_FALSE(game.shows("Information") || game.shows("Marker"));

    driveFreeLap(game);
    EXPECT_TRUE(game.shows("Winner_Popup"));
    // Winning opens the second level as usual, although the tutorial pays no credits.
    EXPECT_EQ(app().levelLock(2), 1);
    EXPECT_EQ(app().VorlixCredits, 0);
}

TEST_F(FirstTutorial, RepeatsItsOwnSceneAfterACurb) {
    enter(Mode::DontCrash, 2);
    pilot.crashIntoCurb();
    game.waitForText("Wrong Move Try Again", 4);
    game.press("Try again");
    // The way back leads through the loading scene, so both scenes are awaited in turn. The second
    // must be the custom one, not a numbered level.
    game.waitForScene(scenes::kLoading);
    game.waitForScene(Driver::kCustomScene);
}

TEST_F(FirstTutorial, InTheRobotLessonAPathOverSeveralCurbsIsOneCrash) {
    enter(Mode::WinTheRace, 2);
    EXPECT_TRUE(game.shows("Robot"));
    pilot.play("F");
    // In fifth gear the path covers five cells and so meets more than one curb. These must add up
    // to a single crash, with the car back where it stood.
    car().setGear(5);
    const Vec3 before = car().object().position();
    pilot.play("F");
    game.wait(2);
    EXPECT_TRUE(game.sees("Lose Ability to Speed UP in Lane Shift"));
    EXPECT_EQ(car().CrashCount, 1);
    EXPECT_LT(glm::distance(car().object().position(), before), 0.1f);

    // Turning the car away from the curb answers the crash, and the next F can then succeed.
    Game_Controller::ins()->Rotate_After_Crash("l");
    game.wait(2);
    pilot.play("F");
    // The crash has dropped the car from gear 5 to 1, so the same F now covers a single cell.
    EXPECT_EQ(car().CG, 1);
    EXPECT_NEAR(glm::distance(car().object().position(), before), kRaceCellPitch, 0.1f);
}

TEST_F(FirstTutorial, ARobotOnThePlayersCellEndsTheLesson) {
    enter(Mode::WinTheRace, 2);
    // Needs the robot's tag as well as the rival layer, and stands exactly on the player's cell,
    // where the additional collider of WP_0 meets it.
    createObject("Rival", "robo").setPosition(car().object().position()).add<Collider>(Sphere{kCarRadius}, kRivalLayer);
    game.waitForText("Crashed into Robot", 1);
}

TEST_F(FirstTutorial, ThePointerJumpsAheadOfTheCarThatTouchesIt) {
    enter(Mode::DontCrash, 1);
    // Placed on the car itself, the pointer is touched at once and has its first jump behind it
    // before the car is driven.
    Object& object = createObject("Pointer").setPosition(car().object().position());
    object.add<Collider>(Sphere{0.2f}, kPlayerTriggerLayer);
    DestinationPointer& pointer = object.add<DestinationPointer>();
    pointer.PathNames = {"F", "S"};
    pointer.rig = car().Path.as<LessonDetector>();
    pointer.DestinationPath = createObject("DestinationPath");
    game.wait(0.6f);
    followGlow(game, 2);
    // Both objects are compared with the place the car has reached by following the glows, not
    // with the cell it started from.
    for (const Object* ahead : {&object, pointer.DestinationPath.get()}) {
        EXPECT_LT(glm::distance(ahead->position(), car().object().position()), 0.1f);
    }
    EXPECT_NEAR(pointer.DestinationPath->yaw(), 300, 0.1f);
}

TEST_F(FirstTutorial, TheOverviewTakesThePlaceOfTheCarsCamera) {
    enter(Mode::DontCrash, 1);
    Check_Button_Hit& probe = createObject("Probe").add<Check_Button_Hit>();
    // Resting the pointer on a dashboard button, without a press, must be enough for the probe to
    // name it.
    game.pointerTo(game.pixelOf(car().Speed_Btn_S));
    game.step();
    EXPECT_NE(probe.ButtonName, "");

    // Created inactive because it carries the main camera's tag and must not compete with the
    // car's camera before the switch.
    Object& overview = createObject("Overview", kMainCameraTag).setActive(false);
    overview.add<Camera>();
    MapOverCamera& map = overview.add<MapOverCamera>();
    map.CarCamera = car().CarCamera;
    map.MapOver_Camera = overview;
    map.SwitchCamera(true);
    EXPECT_EQ(&Camera::main()->object(), &overview);
    // The overview has not been moved since it was created, so an exact comparison with the origin
    // shows whether the drag had an effect.
    game.drag({300, 300}, {500, 300});
    EXPECT_EQ(overview.position(), kZero) << "one finger does not pan";
    map.SwitchCamera(false);
    EXPECT_EQ(&Camera::main()->object(), car().CarCamera.get());
}

}  // namespace
}  // namespace vx
