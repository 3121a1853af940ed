/*
 * Formats times in UTC and works out the current week's first and last day.
 */
#include "server/web/dates.h"

#include <fmt/chrono.h>

namespace vx::backend {
namespace {

constexpr Seconds kDay = 24 * 60 * 60;

std::string date(Seconds time) { return fmt::format("{:%Y-%m-%d}", fmt::gmtime(time)); }

}  // namespace

std::string dateAndTime(Seconds time) { return fmt::format("{:%Y-%m-%d %H:%M}", fmt::gmtime(time)); }

Season::Season(Seconds now) {
    // tm_wday counts from Sunday as 0. Shifted, Monday is 0 and Sunday 6: a Wednesday gives 2, so
    // the week began two days ago and ends in four.
    const int daysSinceMonday = (fmt::gmtime(now).tm_wday + 6) % 7;
    startDate = date(now - daysSinceMonday * kDay);
    endDate = date(now + (6 - daysSinceMonday) * kDay);
}

}  // namespace vx::backend
