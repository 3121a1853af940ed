/*
 * Builds the tutorial's cards and windows, and keeps them in step with the lesson. A
 * DS_16_Sequence tells which step is running and what the voice says; kTasks adds the words for
 * the steps on which the player must act. The coach compares this each frame with the last refused
 * press to choose between its hint card and its task card. The hint window's button completes a
 * step, the advice after a wrong move reuses the same task words, and the language panel reports
 * to the game controller instead.
 */
#include "content/screens/race/tutorial_screens.h"

#include <map>

#include "content/screens/race/coach_card.h"
#include "content/screens/race/lesson_advice.h"
#include "game/race/car/lesson_car.h"
#include "game/race/control/ds_16_game_controller.h"
#include "game/race/control/ds_16_sequence.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

/// The hints bring their own line breaks, and their longest line must fit.
constexpr float kHintCardWidth = 1480;

/// The steps that wait for the player.
const std::map<int, Advice> kTasks{
    {2, {.button = "F", .heading = "Straight on", .text = "Press the glowing button to drive one cell ahead."}},
    {4, {.button = "L2", .heading = "Turn left", .text = "Press the glowing button to swing left and drive on."}},
    {6,
     {.heading = "Straight on twice, turn twice",
      .text = "The middle arrow drives straight on, and the yellow arrows turn. Stay inside the curbs."}},
    {9,
     {.button = "R1", .heading = "Change lane right", .text = "Press the glowing button. The car keeps its heading."}},
    {13, {.button = "S", .heading = "Gear up", .text = "Press the glowing green button to shift up to gear 2."}},
    {15, {.button = "L1", .heading = "Change lane left", .text = "Your lane ends ahead. Press the glowing button."}},
    {17,
     {.heading = "Shift and change lane, twice",
      .text = "Press the red or the green button, and then a lane change. A shift counts once you have moved in the "
              "new gear."}},
    {20,
     {.icon = "sports_score",
      .heading = "Drive to the chequered arch",
      .text = "Every button is yours now. Count the cells before each move, and stay off the curbs."}},
};

// Returns a changed copy, since the table is constant. A step that is not in the table, such as 3,
// gives an Advice with an empty heading, which wrongMoveAdvice takes to mean that nothing was
// asked.
Advice taskOf(const DS_16_Sequence& sequence) {
    const auto found = kTasks.find(sequence.CurrentSequenceNumber());
    Advice task = found == kTasks.end() ? Advice{} : found->second;
    task.showsKey = false;
    return task;
}

// The words and the progress are read together from the sequence, so the card follows the clip
// that is being spoken.
Advice hintOf(const DS_16_Sequence& sequence) {
    return {.icon = "record_voice_over",
            .iconColor = kSelection,
            .heading = "Listen",
            .text = sequence.SequenceHint(),
            .progress = sequence.clipProgress()};
}

}  // namespace

// Both cards are always built, and the frame callback only switches them on and off. The lambdas
// outlive this call, so they hold a Ref to the sequence.
Widget tutorialCoach(DS_16_Sequence& sequence) {
    const Ref<DS_16_Sequence> steps = sequence;
    return layer("Coach", {coachCard("Hint", [steps] { return hintOf(*steps); }).width(kHintCardWidth),
                           coachCard("Task", [steps] { return explainRefusal(taskOf(*steps)); })})
        .everyFrame([steps](Object& coach) {
            // A refused press is explained on the task's card, which then stands alone. While the hint's window is
            // open, that window says it, for nothing readable may lie under its shade.
            const bool covered = steps->hintPopup->activeSelf();
            // A null refusal means that no press was refused lately. An open hint window overrides
            // everything: with `covered` set, both cards are off.
            const bool refused = LessonCar::ins()->recentRefusal() != nullptr && !covered;
            Object& hint = coach.child("Hint").setActive(steps->InPlaying && !refused && !covered);
            // At step 4 the task shows, beside the hint while a clip plays. At step 3 it shows
            // only after a refused press, and then the hint gives way to it.
            coach.child("Task").setActive((kTasks.contains(steps->index) || refused) && !covered);
            // The top view shows the speed, gear and fuel at the top left, where a centred hint would cover them.
            UiRect& place = hint.get<UiRect>();
            // Anchors and pivot move together: at 1 the card's right edge lies kGapSmall inside
            // the layer's right edge, and at 0.5 with no offset the card is centred. Both cases
            // are written each frame, so the card returns when the view changes; its height on the
            // screen is left alone.
            const bool aside = CarCore::ins()->IsInnerView;
            place.anchorMin.x = place.anchorMax.x = place.pivot.x = aside ? 1 : 0.5f;
            place.position.x = aside ? -kGapSmall : 0;
        });
}

// Worked out while shown and not when built, because the step and the checkpoint change during the
// lesson. At step 4 it reads "Your car left the road. This step asks: Turn left." and then the
// task's text, with the way on in a second line.
Widget wrongMoveAdvice(DS_16_Sequence& sequence) {
    const Ref<DS_16_Sequence> steps = sequence;
    return note().name("Wrong move advice").centered().liveText([steps] {
        const Advice task = taskOf(*steps);
        const std::string asked = task.heading.empty() ? "" : "This step asks: " + task.heading + ". " + task.text;
        // checkPointPolygone is empty until there is a checkpoint to return to, and the promise to
        // the player rests on that alone.
        const std::string next = steps->checkPointPolygone ? "Try again goes on from the last checkpoint."
                                                           : "Try again starts the lesson from the beginning.";
        return "Your car left the road. " + asked + "\n" + next;
    });
}

Widget objectivePopup(DS_16_Sequence& sequence) {
    // The height is fixed and the text starts at the top, so a short objective leaves the panel as
    // large as a long one.
    const Widget lines = label().name("msg").bold().fontSize(28).height(84).edit<Text>([](Text& text) {
        text.lineSpacing = 1.2f;
        text.verticalAlign = Align::Start;
    });
    return panel({caption("Objective").textColor(kGold), lines})
        .name("objectivePopup")
        .gap(kGapSmall)
        .padding(24, 20)
        .radius(kRadius)
        .width(400)
        .at(Anchor::TopRight, kEdgeMargin)
        .passThrough()
        .hidden()
        .bind(sequence.objectivePopup);
}

Widget hintPopup(DS_16_Sequence& sequence) {
    // The hint's last line is the button's label, so the button lies beneath it.
    const Action begin = call(sequence, &DS_16_Sequence::SequenceComplete);
    // A key pressed while the window is open is told, above it, which press the window takes.
    const Widget keyAdvice = note("The tutorial is played with the pointer: press Continue, or Enter.")
                                 .name("Key advice")
                                 .plain()
                                 .bold()
                                 .textColor(kGold)
                                 .centered()
                                 .shadowed()
                                 .fontSize(26)
                                 .at(Anchor::Top, 0, -60)
                                 .everyFrame([](Object& advice) {
                                     // Only a press refused as PointerOnly brings the advice up;
                                     // the test for null must come first. The text is disabled and
                                     // not the object, so this callback keeps running and can
                                     // bring it back.
                                     const RefusedPress* refused = LessonCar::ins()->recentRefusal();
                                     advice.get<Text>().setEnabled(refused && refused->why == Refusal::PointerOnly);
                                 });
    // The button and the advice are placed by anchor, outside the column that the icon and the
    // message form, and the advice sits 60 above the window's edge. The message lets the pointer
    // through, so that its last line, lying over the button, does not swallow the press.
    const Widget window =
        panel({primaryButton("", begin).name("Continue").size(360, 80).at(Anchor::Bottom, 0, 40), keyAdvice,
               hexagon(kRaised, 152, {icon("volume_up", 88, kSelection)}).alignSelf(Align::Center),
               heading("").name("message").fontSize(36).centered().passThrough()})
            .name("popupWindow")
            .gap(kGapLarge)
            .padding(48, 58)
            .width(880);
    return overlay("hintPopup", {window}).bind(sequence.hintPopup);
}

Widget languagePanel(DS_16_GameController& display) {
    // A choice does two things on a press: it tells the controller whether English was chosen,
    // false standing for Danish, and it hides the panel. Language_Panel is bound only at the end
    // of this function, after the action has been made.
    const auto choice = [&display](const char* name, bool english) {
        return button(name, call(display, &DS_16_GameController::language_btn, english))
            .onClick(hide(display.Language_Panel))
            .flex();
    };
    // The race is over when it is asked, so it hides the race.
    return dialog("Choose your language",
                  {note("You can change it later, in your profile's settings."),
                   row({choice("English", true), choice("Dansk", false)})},
                  760)
        .background(kInk)
        .name("Language_Panel")
        .hidden()
        .bind(display.Language_Panel);
}

}  // namespace vx
