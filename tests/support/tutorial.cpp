/*
 * Takes a pupil through the tutorial with the buttons a player would press. learnUntil reads the
 * sequence's index, does what the present step asks and waits for the index to grow before it
 * looks again. Driving goes through play, which lets one move end before it presses for the next.
 */
#include "tests/support/tutorial.h"

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/car/ds_16_car_controller.h"
#include "tests/support/lessons.h"

namespace vx {

void TutorialPupil::enter() {
    game_.step();
    app().DS_LVL = Mode::DontCrash;
    app().DS_Lap = 1;
    game_.loadScene(scenes::kObjectiveTutorial);
    game_.step(3);
}

DS_16_Sequence& TutorialPupil::sequence() {
    game_.use();
    return *DS_16_CarController::ins()->sequenceManager;
}

void TutorialPupil::hurryVoice() {
    for (ClipRef& clip : sequence().clips) clip = Clip::synthesised(clip->name(), 0.5f, [](std::vector<float>&) {});
}

void TutorialPupil::learnUntil(int step) {
    while (sequence().index < step) {
        // Noted before the frames below are stepped, so that the final wait also ends if the index
        // has moved on during them.
        const int present = sequence().index;
        game_.step(2);
        if (present == 0) {
            game_.press("Continue");
        } else if (const Objective* objective = sequence().SequenceObjective()) {
            objective->turn > 0 ? play({"F", "R2", "F", "R2"}) : play({"S", "R1", "B", "L1"});
        } else if (!sequence().InPlaying) {
            play({glowingButtons().at(0).c_str()});
        }
        game_.waitUntil([&] { return sequence().index > present; }, "the step after " + std::to_string(present));
    }
}

void TutorialPupil::play(std::initializer_list<const char*> buttons) {
    for (const std::string button : buttons) {
        game_.press(button + "_Holder/" + button);
        // A run that is over ends the wait too, even if its last move still counts as under way.
        game_.waitUntil([] { return !CarCore::ins()->isMoveUnderWay() || CarCore::ins()->isOver(); }, "the move's end");
    }
}

void TutorialPupil::approachFinish() { play({"S", "F", "F", "F", "R2", "F", "L2", "F"}); }

void TutorialPupil::driveFinalCourse() {
    approachFinish();
    play({"F"});
}

}  // namespace vx
