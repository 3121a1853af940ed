/*
 * Draws the prevailing weather as an icon and a figure, both taken from the same `Weather`.
 */
#include "game/race/control/weather_indicator.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vx {

void WeatherIndicator::showIcon(int number) const {
    // The image must exist here; only `show` checks for it.
    WeatherIndicator_IMG->object().setActive(number != kAnyWeather);
    if (number == kAnyWeather) return;
    // Any number other than rain and cloud gets the sun.
    WeatherIndicator_IMG->texture = number == kRainWeather ? Rain_SP : number == kCloudWeather ? Cloud_SP : Sun_SP;
}

void WeatherIndicator::show(const Weather& weather) const {
    // Without the icon the text is not updated either.
    if (!WeatherIndicator_IMG) return;
    showIcon(weather.number());
    const bool anyTyre = weather.number() == kAnyWeather;
    if (!strengthText) return;
    Text& strength = *strengthText;
    strength.text = anyTyre ? "N" : std::to_string(weather.strength());
    strength.color = anyTyre ? kYellow : kRed;
}

}  // namespace vx
