// Playing the guided tutorial.
#pragma once

#include <initializer_list>

#include "game/race/control/ds_16_sequence.h"
#include "tests/support/driver.h"

namespace vx {

class TutorialPupil {
public:
    explicit TutorialPupil(Driver& game) : game_(game) {}

    /// Loads the tutorial as the menu does.
    void enter();
    DS_16_Sequence& sequence();
    /// Cuts every clip that is still to come to a moment, for whoever does not listen.
    void hurryVoice();

    /// Listens, and does with the pointer what each step asks, until that step has begun.
    void learnUntil(int step);
    /// Presses the dashboard's buttons one after the other, each when the car is at rest.
    void play(std::initializer_list<const char*> buttons);
    /// The final course, up to the last move.
    void approachFinish();
    void driveFinalCourse();

private:
    Driver& game_;
};

}  // namespace vx
