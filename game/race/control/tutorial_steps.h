// The 21 steps of the guided tutorial. A step either speaks its hint and passes by itself, or waits for the player.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/race/control/objective.h"

namespace vx {

// The steps at which something happens that the table does not hold.
inline constexpr int kPracticePadStep = 5;
inline constexpr int kSecondTrackStep = 8;
inline constexpr int kGearUpStep = 13;
inline constexpr int kGearPracticeStep = 17;
inline constexpr int kThirdTrackStep = 19;
/// It ends at the finish, and not by a move.
inline constexpr int kFinalCourseStep = 20;

struct SequenceParams {
    using Names = std::vector<std::string>;

    /// The mirrors and the view button are allowed besides `actions`.
    SequenceParams(Names actions, Names glow, std::string hint, std::optional<Objective> obj);

    Names allowedActions;
    std::string sequenceHint;
    Names glows;
    std::optional<Objective> objective;
};

/// By step, from 0.
std::map<int, SequenceParams> tutorialSteps();
/// The steps whose hint is a voice clip, in order.
std::vector<int> spokenSteps();

}  // namespace vx
