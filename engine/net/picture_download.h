#pragma once

#include <string>

#include "engine/render/texture.h"
#include "engine/scene/callback.h"

namespace vx {

/// Fetches a picture from an http or https address. `onFailure` gets the reason when none comes of it.
void downloadPicture(std::string url, Callback<const TextureRef&> onPicture,
                     Callback<const std::string&> onFailure = {});

}  // namespace vx
