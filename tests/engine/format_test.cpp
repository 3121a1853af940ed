/*
 * Checks the number and date text functions against tables of exact strings, then the parsers
 * against accepted and rejected input. Several cases tie the two directions together, since text
 * that was written must read back to the same value or to its rounded form.
 */
#include "engine/core/format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"

namespace vx {
namespace {

TEST(Format, FloatsHaveSevenDigitsAndAnExponentAtTheExtremes) {
    // Plain notation stops between 9999999 and 1e7, and between 1e-4 and 2.5e-5. 12345678 has
    // eight digits, so it is rounded to seven, and negative zero loses its sign.
    const std::pair<float, const char*> cases[] = {
        {0, "0"},
        {-0.f, "0"},
        {89.92f, "89.92"},
        {-3, "-3"},
        {3e6f, "3000000"},
        {9999999, "9999999"},
        {1e7f, "1E+07"},
        {12345678, "1.234568E+07"},
        {1e-4f, "0.0001"},
        {-2.5e-5f, "-2.5E-05"},
        {1 / 3.f, "0.3333333"},
        {kLargestFloat, "3.402823E+38"},
        {NAN, "NaN"},
        {-INFINITY, "-Infinity"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(toText(value), text);
}

TEST(Format, FixedFormatsRoundHalvesAwayFromZero) {
    // As floats, 2.675 and 0.005 lie just below the half, yet must round up, so rounding the exact
    // binary value would give 2.67 and 0.00.
    const std::pair<std::string, const char*> cases[] = {
        {fixedText(112.5f, 0), "113"},      {fixedText(-0.5f, 0), "-1"},
        {fixedText(-0.004f, 2), "0.00"},    {fixedText(2.675f, 2), "2.68"},
        {fixedText(0.005f, 2), "0.01"},     {fixedText(99.96f, 1), "100.0"},
        {fixedText(0, 1), "0.0"},           {lapTimeText(7.5f), "07.50"},
        {lapTimeText(123.456f), "123.46"},  {groupedText(999.5), "1,000"},
        {groupedText(-123456), "-123,456"}, {groupedText(123456789, false), "123.456.789"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, ParsingTakesWholeNumbersOnly) {
    EXPECT_EQ(parseInt(" +42 "), 42);
    EXPECT_EQ(parseFloat("1,000.5"), 1000.5f);
    EXPECT_EQ(parseFloat("1.234568E+07"), 12345680.f);
    // 2147483648 is one more than a 32-bit int can hold.
    for (const char* text : {"", "4.5", "12a", "+-1", "2147483648"}) EXPECT_FALSE(parseInt(text)) << text;
    for (const char* text : {"", "1.2.3", ",5", "1e99"}) EXPECT_FALSE(parseFloat(text)) << text;
}

TEST(Format, DatesReadBack) {
    const double midnight = 1741305600;
    EXPECT_EQ(dateTimeText(midnight + 14 * 3600 + 309), "3/7/2025 2:05:09 PM");
    // The offsets cover both 12 o'clock hours, AM and PM, and the last second of the day.
    for (const double offset : {0, 59, 12 * 3600, 86399}) {
        EXPECT_EQ(parseDateTime(dateTimeText(midnight + offset)), midnight + offset);
    }
    EXPECT_EQ(parseDateTime("2025-03-07 14:05"), midnight + 14 * 3600 + 300);
    EXPECT_EQ(utcDateTime(midnight).dayOfYear, 66);
    for (const char* text : {"", "soon", "2/30/2025", "2025-03-07 25:00"}) EXPECT_FALSE(parseDateTime(text)) << text;
}

}  // namespace
}  // namespace vx
