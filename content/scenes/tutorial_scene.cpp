/*
 * Assembles the tutorial: the school's track, a player car, the spoken sequence of steps and the
 * screens around them. The display is made for the player's car and owns the account form, while
 * the car holds the sequence. The screens read all of these, so they are built after them. Buttons
 * on the screens act through the display, and the ways out of the winner's pop-up pass through its
 * language question.
 */
#include <fmt/format.h>

#include "content/car/button_glows.h"
#include "content/car/dashboard_layout.h"
#include "content/scenes/lesson_parts.h"
#include "content/scenes/race_parts.h"
#include "content/scenes/scene_table.h"
#include "content/screens/account_screens.h"
#include "content/screens/pop_up.h"
#include "content/screens/race/controls.h"
#include "content/screens/race/hud.h"
#include "content/screens/race/results.h"
#include "content/screens/race/tutorial_screens.h"
#include "content/world/scenery.h"
#include "content/world/tutorial_tracks.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "game/app/scenes.h"
#include "game/menu/account_form.h"
#include "game/race/car/ds_16_car_controller.h"
#include "game/race/control/ds_16_game_controller.h"
#include "game/race/control/ds_16_sequence.h"
#include "game/track/layers.h"

namespace vx {
namespace {

using namespace tutorialTracks;
using Tutorial = DS_16_GameController;

// An offset from the finish, so the board moves along with it: a finish at {4, 5} would put the
// board at {5, 2}.
constexpr Hex kRecordBoardCell = kFinishCell + Hex{1, -3};

void addCourseEnd(const SchoolTrack& school) {
    // Gives all that stands at the course's end the heading of the car, so that trigger, board and
    // finish face along its way.
    const auto spotOn = [&](Hex cell) { return TrackSpot{school.positionOf(cell), school.carHeading}; };
    addSectorTrigger(spotOn(kSectorCell));
    addRecordBoard(spotOn(kRecordBoardCell));
    // A little deeper than the finish, so that the car meets it first, but never without finishing.
    addFinish(spotOn(kFinishCell)).addChild("winCheck").add<Collider>(Box{{3, 1, 0.4f}}, kPlayerTriggerLayer);
}

DS_16_Sequence& addSequence(const SchoolTrack& school) {
    DS_16_Sequence& sequence = createObject("Sequence").add<DS_16_Sequence>();
    sequence.track2Start = school.cellAt(kStripStart);
    sequence.track3Start = school.cellAt(kCourseStart);
    sequence.track2Angle = sequence.track3Angle = school.carHeading;
    sequence.audSrc = sequence.object().add<AudioSource>();
    // Clips are stored in the order of `spokenSteps()`, without gaps for silent steps. If it gave
    // 1, 3 and 4, the clip at index 1 would be voice/tutorial_3.ogg, so an index into `clips` is
    // not a step number.
    for (const int step : spokenSteps()) {
        sequence.clips.push_back(Clip::fromAsset(fmt::format("voice/tutorial_{}.ogg", step)));
    }
    return sequence;
}

void addScreens(Tutorial& tutorial, DS_16_Sequence& sequence) {
    using namespace kit;
    // Used twice: as it is on the end panel, and behind the language question on the winner's
    // pop-up.
    const Action mainMenu = call(tutorial, &Tutorial::Main_Menu_Btn);
    // Leaving while the voice speaks must set time going again.
    const Action leave = [display = Ref<Tutorial>(tutorial)] {
        setTimeScale(1);
        display->Back_Btn();
    };
    const Widget repeat =
        row({button("Start over", call(tutorial, &Tutorial::Load_Lvl, scenes::kObjectiveTutorial)).flex(),
             primaryButton("Try again", call(tutorial, &Tutorial::Repeat_Btn)).flex()})
            .align(Align::Stretch);
    // The ways out of the winner's pop-up ask for the language first.
    const auto afterLanguage = [display = Ref<Tutorial>(tutorial)](Action leave) -> Action {
        // Pressing the button only hands `leave` to the display. It is not called here, so
        // wrapping an action never runs it by itself.
        return [display, leave] { display->askLanguageThen(leave); };
    };
    const Widget next =
        primaryButton("Next level", afterLanguage(call(tutorial, &Tutorial::Winner_Next_Level_Btn, scenes::kLevel2)));
    const Widget signUp = primaryButton("New here? Sign up", afterLanguage(call(tutorial, &Tutorial::signUpInMenu)))
                              .bind(tutorial.SignUp_Btn);
    // Not wrapped in `afterLanguage`, unlike the other buttons of the winner's pop-up. It is
    // hidden at first and bound to `signInOffer`, through which the display can reach it.
    const Widget signIn =
        button("I have an account", call(tutorial, &Tutorial::openSignIn)).hidden().bind(tutorial.signInOffer);
    // The order of the list matters: the account dialogs must come after all that they have to
    // cover. The canvas is kept because the information pop-up is built into it afterwards.
    Object& screen = canvas(
        "Canvas", {
                      hud(tutorial, leave, {}, {}),
                      topViewControls(tutorial),
                      tutorialCoach(sequence),
                      objectivePopup(sequence),
                      hintPopup(sequence),
                      endPanel(tutorial, repeat, mainMenu, Sound::Lose, {wrongMoveAdvice(sequence)}),
                      signUpWinnerPopup(tutorial, *tutorial.account, next, afterLanguage(mainMenu), {signUp, signIn}),
                      languagePanel(tutorial),
                      accountDialogs(*tutorial.account),
                  });
    buildInformationPopUp(kPopUpInset, &screen);
}

/// This car reads no keys, so its buttons must not name any.
void hideKeyNames(CarCore& car, const TopViewPanel& topView) {
    for (const dashboard::Button& button : dashboard::kButtons) {
        // For a button named X this hides `X_Holder/Key` on the steering wheel and the `Key` below
        // `Top X` in the top view. The first path is expected for each dashboard button; the twin
        // is looked up and may be absent.
        car.Steering_GO->child(fmt::format("{}_Holder/Key", button.name)).setActive(false);
        const Ref<Object> twin = topView.TopView_Pannel->findDescendant(fmt::format("Top {}", button.name));
        if (twin) twin->child("Key").setActive(false);
    }
}

}  // namespace

void buildTutorialScene() {
    const SchoolTrack school = layLooseCells(cells());
    const PlayerCar player =
        addPlayerCar<DS_16_CarController>({.position = school.positionOf(kPadStart), .yaw = school.carHeading});
    // The instance is there only once `addPlayerCar` has made the car, so this line cannot move
    // above it.
    DS_16_CarController& car = *DS_16_CarController::ins();
    addCourseEnd(school);

    Tutorial& tutorial = addRaceDisplay<Tutorial>(player);
    // `addScreens` dereferences both the account and the car's `sequenceManager`, so these must be
    // set before it is called.
    tutorial.account = tutorial.object().add<AccountForm>(AccountForm::Kind::Tutorial);
    car.sequenceManager = addSequence(school);
    addScenery();
    addScreens(tutorial, *car.sequenceManager);
    addButtonGlows(tutorial, car);
    // Comes after the car, the display and the screens, because it searches objects that they have
    // built.
    hideKeyNames(car, tutorial.topView);
}

}  // namespace vx
