/*
 * Looks the output up in the runtime at every call.
 */
#include "engine/audio/sound_output.h"

#include "engine/scene/runtime.h"

namespace vx {

SoundOutput& soundOutput() { return runtime().get<SoundOutput>(); }

}  // namespace vx
