#pragma once

#include "content/kit/kit.h"

namespace vx {

class L8_GPController;

/// The grand prix's five heats with their results, and the replay panel. `noTrackMessage` is pointed at a hidden notice
/// which offers a restart.
kit::Widget heatScreen(L8_GPController& grandPrix, Ref<Object>& noTrackMessage);

}  // namespace vx
