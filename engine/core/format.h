// Numbers and dates as text, and back. The system's locale is never used, and fixed formats round halves away from
// zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

/// At most 7 significant digits and no trailing zeros; with an exponent from 1E+07 and below 0.0001.
std::string toText(float value);
inline std::string toText(int value) { return std::to_string(value); }
inline std::string toText(std::int64_t value) { return std::to_string(value); }
/// "True" or "False".
inline std::string toText(bool value) { return value ? "True" : "False"; }

/// The formats "F0", "F1", "F2": 112.5 with no decimals is "113".
std::string fixedText(float value, int decimals);
/// The format "00.00" of lap and sector times: 7.5 is "07.50".
std::string lapTimeText(float seconds);
/// The format "N0": "1,234,568" in English and "1.234.568" in Danish.
std::string groupedText(double value, bool english = true);

// The whole text must be the number, but for white space around it.
std::optional<int> parseInt(std::string_view text);
/// Reads back all that `toText` writes, the largest float included. "," between digits is skipped.
std::optional<float> parseFloat(std::string_view text);

/// A moment on the calendar. Months and days count from 1.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int dayOfYear = 1;
};

// Times are seconds since 1970 (UTC), as `calendarTime` gives them.
DateTime utcDateTime(double time);
DateTime localDateTime(double time);
/// UTC, as in "3/7/2025 2:05:09 PM".
std::string dateTimeText(double time);
/// Reads what `dateTimeText` writes, and "2025-03-07" with or without a time of day such as "14:05" or "14:05:09".
std::optional<double> parseDateTime(std::string_view text);

std::string_view trimmed(std::string_view text);
/// Changes ASCII letters only.
std::string lowerCase(std::string_view text);
/// Keeps empty parts, so an empty text gives one.
std::vector<std::string> split(std::string_view text, char separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace vx
