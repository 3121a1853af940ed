// The cards and panels of the guided tutorial. Each is wired to the component that it is given.
#pragma once

#include "content/kit/kit.h"

namespace vx {

class DS_16_GameController;
class DS_16_Sequence;

/// The words of the voice while it speaks, and between its clips what the player is to do.
kit::Widget tutorialCoach(DS_16_Sequence& sequence);
kit::Widget objectivePopup(DS_16_Sequence& sequence);
/// For the end panel: what went wrong, what the step asked for, and where the next attempt starts.
kit::Widget wrongMoveAdvice(DS_16_Sequence& sequence);
/// The first step's hint. Pressing it starts the tutorial.
kit::Widget hintPopup(DS_16_Sequence& sequence);
kit::Widget languagePanel(DS_16_GameController& display);

}  // namespace vx
