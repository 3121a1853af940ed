// What the coach says in levels 1 and 2. Each reads the running level.
#pragma once

#include "content/screens/race/coach_card.h"

namespace vx {

/// In place of `advice` for a few seconds after a press that the lesson refused: why nothing happened.
Advice explainRefusal(Advice advice);
/// The present step of level 1's script.
Advice scriptAdvice();
/// Level 1's lap without help.
Advice freeLapAdvice();
/// Level 2, whose way into the pit lane is at `pitEntry`.
Advice fireAdvice(Vec3 pitEntry);

}  // namespace vx
