// The pictures from which a room's master chooses its track.
#pragma once

#include "engine/render/texture.h"

namespace vx {

/// Ready-made track `index`, from above.
TextureRef readyMadeTrackPicture(int index);
/// A track that is half built.
TextureRef buildTrackPicture();

}  // namespace vx
