#pragma once

#include "engine/render/texture.h"
#include "engine/scene/ref.h"
#include "game/race/control/weather.h"

namespace vx {

class Image;
class Text;

/// The icon of the weather that prevails, and the text, if there is one, that tells how strong that weather is.
struct WeatherIndicator {
    Ref<Image> WeatherIndicator_IMG;
    Ref<Text> strengthText;
    TextureRef Rain_SP, Cloud_SP, Sun_SP;

    /// The icon alone, hidden for `kAnyWeather`.
    void showIcon(int number) const;
    void show(const Weather& weather) const;
};

}  // namespace vx
