/*
 * Steps the tutorial by one counter, `index`, from which glows, hint, objective, voice and car
 * placement all follow. `SequenceComplete` raises it and refreshes the display; a spoken step then
 * slows the game until its clip ends and moves on by itself. `LoadFromCheckpoint` puts the car
 * back without changing `index`.
 */
#include "game/race/control/ds_16_sequence.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/ui/text.h"
#include "game/race/car/ds_16_car_controller.h"
#include "game/race/control/ds_16_game_controller.h"

namespace vx {
namespace {

// At this scale a clip of 5 seconds lets only 0.00005 seconds of game time pass.
constexpr float kStandstill = 0.00001f;

DS_16_CarController& car() { return *DS_16_CarController::ins(); }

}  // namespace

void DS_16_Sequence::onStart() {
    showGlows();
    hintPopup->child("popupWindow/message").get<Text>().text = SequenceHint();
    hintPopup->setActive(!SequenceHint().empty());
}

// Null both for a step that the table lacks and for one without an objective. The pointer leads
// into `sequence` itself, so a `Reset` through it lasts.
Objective* DS_16_Sequence::SequenceObjective() {
    const auto found = sequence.find(index);
    return found != sequence.end() && found->second.objective ? &*found->second.objective : nullptr;
}

void DS_16_Sequence::SequenceComplete() {
    // A call during a clip or at the final step is dropped, not queued.
    if (index >= kFinalCourseStep || InPlaying) return;
    logInfo("Sequence Index: " + toText(++index));
    showGlows();
    hintPopup->setActive(false);
    showObjective();
    speak();
    SequenceAction();
}

void DS_16_Sequence::showGlows() const {
    DS_16_GameController& display = *DS_16_GameController::ins();
    display.Glow_Idle();
    for (const std::string& name : SequenceGlows()) display.Activate_Sequence(name);
}

void DS_16_Sequence::showObjective() {
    if (const Objective* objective = SequenceObjective()) {
        objective->UpdateObjectivePopup(*objectivePopup);
    } else {
        objectivePopup->setActive(false);
    }
}

// The voice

void DS_16_Sequence::speak() {
    const std::vector<int> spoken = spokenSteps();
    const auto found = std::ranges::find(spoken, index);
    if (found == spoken.end()) return;
    // The place in `spokenSteps` picks the clip: were the list 2, 5, 9, step 9 would play clip 2.
    // `at` throws if there are fewer clips than spoken steps.
    audSrc->play(clips.at(found - spoken.begin()));
    clipStart_ = playTime();
    start(_wait(audSrc->clip->length()));
}

Routine DS_16_Sequence::_wait(float waitTime) {
    logInfo("Waiting : " + toText(waitTime));
    InPlaying = true;
    setTimeScale(kStandstill);
    co_await playSeconds(waitTime);
    setTimeScale(1);
    // This must fall before the next call, which would otherwise return at once and leave the
    // tutorial on this step.
    InPlaying = false;
    SequenceComplete();
    logInfo("out of Waiting : " + toText(index));
}

float DS_16_Sequence::clipProgress() const {
    // A frame can overshoot the end before `_wait` resumes: 5.1 seconds into a clip of 5 would
    // give 1.02.
    return InPlaying ? std::min(static_cast<float>(playTime() - clipStart_) / audSrc->clip->length(), 1.f) : 1;
}

// Tracks and checkpoints

void DS_16_Sequence::SequenceAction() {
    if (index == kSecondTrackStep) {
        car().RePositionAt(*track2Start, track2Angle);
        car().Deativate_Steering_Btn(kLaneShiftButtons, true);
    }
    if (index == kThirdTrackStep) car().RePositionAt(*track3Start, track3Angle);
    // Checked after the moves above, so that the checkpoint of a new track lies on that track.
    for (const int checkpoint : {kPracticePadStep, kSecondTrackStep, kGearPracticeStep, kThirdTrackStep}) {
        if (index == checkpoint) saveCheckpoint();
    }
}

void DS_16_Sequence::saveCheckpoint() {
    checkpointPos = car().object().position();
    checkPointAngle = car().RotationAngle_WP;
    checkPointPolygone = car().CurruntPolygon;
}

void DS_16_Sequence::LoadFromCheckpoint() {
    if (!checkPointPolygone) return;
    car().placeAt(checkpointPos, checkPointAngle);
    car().CurruntPolygon = checkPointPolygone;
    car().ResumeGame();
    // Reset comes before the display, so that the pop-up shows the objective afresh.
    if (Objective* objective = SequenceObjective()) objective->Reset();
    showObjective();
}

}  // namespace vx
