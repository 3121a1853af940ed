/*
 * Runs filter texts through RoomFilter::parse and compares each result's matches() with the
 * expected verdict on one fixed room, then checks that malformed or unsupported texts yield no
 * filter at all.
 */
#include "server/rooms/room_filter.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(RoomFilter, JudgesRoomsByTheirProperties) {
    // C6 is present but empty and C7 is absent, which NOT LIKE tells apart: the empty text passes
    // '%1%', the missing key fails it. '147%,%5' does match "14711,25" (147, 11, comma, 2, 5), so
    // its NOT LIKE is false.
    const RoomProperties room{{"C0", 3}, {"C1", "team"}, {"C2", -1}, {"C6", ""}, {"C8", "14711,25"}, {"price", 500.f}};
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {R"(C0 = 3 AND C1 = "team" AND C8 NOT LIKE '%99%')", true},
        {R"(C0 = 3 AND C1 = "team" AND C8 NOT LIKE '%4711%')", false},
        {"C0=3 AND C1='team' AND C2 = -1 AND price = 500", true},
        {"C0 = 4", false},
        {"C0 = '3'", false},
        {"C1 = 'Team'", false},
        {"C1 = 'team AND C0 = 3'", false},
        {"C6 NOT LIKE '%1%'", true},
        {"C7 NOT LIKE '%1%'", false},
        {"C8 NOT LIKE '147%,%5'", false},
        {"C8 NOT LIKE '%25%25'", true},
        {"C8 NOT LIKE '14711'", true},
    };
    for (const auto& [text, matches] : cases) EXPECT_EQ(RoomFilter::parse(text).value().matches(room), matches) << text;
}

TEST(RoomFilter, RefusesAllElse) {
    for (const char* text : {"C0", "C0 =", "= 3", "C0 = 3 AND", "C0 = 3 OR C0 = 4", "C1 = 'team", "C1 = team",
                             "C8 LIKE '%'", "C0 = 99999999999", "C0 = 3; DROP TABLE users"}) {
        EXPECT_FALSE(RoomFilter::parse(text)) << text;
    }
}

}  // namespace
}  // namespace vx
