/*
 * Converts between seconds since 1970 and calendar fields or text. Writing relies on the C library
 * to break a time down, while reading splits the date from the time of day and lets chrono count
 * the days. Text is in UTC both ways, and writing drops fractions of a second.
 */
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/format.h"

namespace vx {
namespace {

DateTime brokenDown(double time, std::tm* (*convert)(const std::time_t*, std::tm*)) {
    // Rounds down rather than towards zero: -0.5 belongs to 23:59:59 on the last day of 1969.
    const auto whole = static_cast<std::time_t>(std::floor(time));
    std::tm parts{};
    if (!convert(&whole, &parts)) return {};
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,    parts.tm_hour,
            parts.tm_min,         parts.tm_sec,     parts.tm_yday + 1};
}

/// The seconds since midnight of "", "14:05", "14:05:09" or "2:05:09 PM".
std::optional<int> parseTimeOfDay(std::string_view text) {
    if (text.empty()) return 0;
    const bool afternoon = text.ends_with("PM");
    const bool twelveHours = afternoon || text.ends_with("AM");
    if (twelveHours) text.remove_suffix(2);

    // Spaces after the date or before "PM" are still in the parts; `parseInt` trims them.
    std::vector<std::string> parts = split(text, ':');
    if (parts.size() == 2) parts.emplace_back("0");
    if (parts.size() != 3) return std::nullopt;
    const auto below = [&](int part, int limit) {
        const int value = parseInt(parts[part]).value_or(-1);
        return value >= 0 && value < limit ? std::optional(value) : std::nullopt;
    };
    const auto hour = below(0, twelveHours ? 13 : 24), minute = below(1, 60), second = below(2, 60);
    if (!hour || !minute || !second) return std::nullopt;
    // The remainder makes 12 AM hour 0 and 12 PM hour 12. 2:05:09 PM gives 14 * 3600 + 5 * 60 + 9
    // = 50709.
    return (twelveHours ? *hour % 12 + (afternoon ? 12 : 0) : *hour) * 3600 + *minute * 60 + *second;
}

}  // namespace

DateTime utcDateTime(double time) { return brokenDown(time, gmtime_r); }

DateTime localDateTime(double time) { return brokenDown(time, localtime_r); }

std::string dateTimeText(double time) {
    const DateTime at = utcDateTime(time);
    // Hour 0 is shown as 12, and 13 as 1.
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", at.month, at.day, at.year, (at.hour + 11) % 12 + 1, at.minute,
                       at.second, at.hour < 12 ? "AM" : "PM");
}

std::optional<double> parseDateTime(std::string_view text) {
    const std::string whole(trimmed(text));
    int year = 0, length = 0;
    unsigned month = 0, day = 0;
    // "2025-03-07" fails the first pattern, which reads 20 and then finds no slash. `%n` adds
    // nothing to the count of 3, but tells where the time of day begins.
    if (std::sscanf(whole.c_str(), "%2u/%2u/%4d%n", &month, &day, &year, &length) != 3 &&
        std::sscanf(whole.c_str(), "%4d-%2u-%2u%n", &year, &month, &day, &length) != 3) {
        return std::nullopt;
    }
    const auto date = std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day);
    const std::optional<int> timeOfDay = parseTimeOfDay(std::string_view(whole).substr(length));
    // `ok` refuses days that the month lacks, such as 30 February.
    if (!date.ok() || !timeOfDay) return std::nullopt;
    return std::chrono::duration<double>(std::chrono::sys_days(date).time_since_epoch()).count() + *timeOfDay;
}

}  // namespace vx
