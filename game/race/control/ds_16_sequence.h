// Leads the player through the guided tutorial's steps, over three small tracks. The game stands still while a step's
// hint is spoken. Some steps keep a checkpoint, from which a wrecked car goes on.
#pragma once

#include "engine/audio/clip.h"
#include "engine/scene/scene.h"
#include "game/race/control/tutorial_steps.h"

namespace vx {

class AudioSource;

class DS_16_Sequence final : public Component {
public:
    /// The present step.
    int index = 0;
    /// While a voice clip plays the step cannot change.
    bool InPlaying = false;

    /// Shows the hint of the first step, on "popupWindow/message". Its button is to call `SequenceComplete`.
    Ref<Object> hintPopup;
    Ref<Object> objectivePopup;
    Ref<AudioSource> audSrc;
    /// One for each of `spokenSteps`.
    std::vector<ClipRef> clips;

    /// The cells on which the second and third track begin, and the headings there.
    Ref<Object> track2Start, track3Start;
    float track2Angle = 0, track3Angle = 0;

    /// The checkpoint's cell; none before the first.
    Ref<Object> checkPointPolygone;
    Vec3 checkpointPos = kZero;
    float checkPointAngle = 0;

    // Of the present step; empty when the table lacks it.
    SequenceParams::Names SequenceActions() const { return ofStep(&SequenceParams::allowedActions); }
    SequenceParams::Names SequenceGlows() const { return ofStep(&SequenceParams::glows); }
    std::string SequenceHint() const { return ofStep(&SequenceParams::sequenceHint); }
    Objective* SequenceObjective();
    int CurrentSequenceNumber() const { return index; }
    /// How much of the voice clip has been heard, from 0 to 1.
    float clipProgress() const;

    /// On to the next step.
    void SequenceComplete();
    /// The step stays, and its objective begins afresh.
    void LoadFromCheckpoint();

private:
    void onStart() override;

    template <class Field>
    Field ofStep(Field SequenceParams::* field) const {
        return sequence.contains(index) ? sequence.at(index).*field : Field{};
    }
    void showGlows() const;
    void showObjective();
    void speak();
    Routine _wait(float waitTime);
    /// What entering the step does to the car.
    void SequenceAction();
    void saveCheckpoint();

    std::map<int, SequenceParams> sequence = tutorialSteps();
    double clipStart_ = 0;
};

}  // namespace vx
