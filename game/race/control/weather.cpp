/*
 * Keeps the three counters of the weather and decides which one prevails. `number` and `strength`
 * must test them in the same order, or the icon and its figure would tell of different weathers.
 */
#include "game/race/control/weather.h"

#include <algorithm>

namespace vx {
namespace {

constexpr int kStrongestWeather = 5;

void push(int& target, int& triedFirst, int& triedSecond, int gear) {
    int& rival = triedFirst >= 1 ? triedFirst : triedSecond;
    // With no rival the push counts in full, up to the cap: 4 pushed by 3 gives 5.
    if (rival < 1) {
        target = std::min(target + gear, kStrongestWeather);
        return;
    }
    // Must precede the next line, which changes `rival`. Gear 5 against a rival of 3 adds 2 and
    // leaves the rival 0; gear 2 adds nothing and leaves it 1.
    target += std::max(gear - rival, 0);
    rival = std::max(rival - gear, 0);
}

}  // namespace

int Weather::number() const {
    if (cloudyWeather >= 1) return kCloudWeather;
    if (sunnyWeather >= 1) return kSunWeather;
    return rainyWeather >= 1 ? kRainWeather : kAnyWeather;
}

int Weather::strength() const {
    if (cloudyWeather >= 1) return cloudyWeather;
    return sunnyWeather >= 1 ? sunnyWeather : rainyWeather;
}

void Weather::pushTowards(int newWeather, int gear) {
    if (newWeather == kSunWeather) push(sunnyWeather, cloudyWeather, rainyWeather, gear);
    if (newWeather == kCloudWeather) push(cloudyWeather, sunnyWeather, rainyWeather, gear);
    if (newWeather == kRainWeather) push(rainyWeather, cloudyWeather, sunnyWeather, gear);
}

}  // namespace vx
