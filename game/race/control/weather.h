// The weather of a race: three counters, of which the first that is above 0 (cloud, then sun, then rain) prevails.
// Weathers are numbered like the tyres that suit them.
#pragma once

namespace vx {

inline constexpr int kAnyWeather = 0;
inline constexpr int kRainWeather = 1;
inline constexpr int kCloudWeather = 2;
inline constexpr int kSunWeather = 3;

struct Weather {
    int sunnyWeather = 0;
    int cloudyWeather = 0;
    int rainyWeather = 0;

    /// The weather that prevails, or `kAnyWeather`.
    int number() const;
    /// The counter of the weather that prevails.
    int strength() const;
    /// Wears one other weather down by `gear`; only what is left over strengthens `newWeather`.
    void pushTowards(int newWeather, int gear);

    bool operator==(const Weather&) const = default;
};

}  // namespace vx
