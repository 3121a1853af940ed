// The plain values around the app object.
#include <gmock/gmock.h>

#include "engine/core/json.h"
#include "game/app/abbrevation_utility.h"
#include "game/app/game_stats.h"
#include "game/app/image_cache.h"
#include "game/app/internet_connectivity.h"
#include "game/race/strat_piece.h"

namespace vx {
namespace {

TEST(GameStats, WritesTheServicesFormat) {
    GameStats stats{.level = 7, .trackID = 12, .lap_position = 2, .level_reward = 150000};
    // Both turns fall in lap 1, so they share one entry, with 2 for the turns and 2 for the moves.
    stats.AddTurns(1);
    stats.AddTurns(1);
    stats.AddSuccessMoveCredit(600);
    EXPECT_EQ(stats.ToJson("123", "u"),
              R"({"level":7,"SubLevel":0,"trackID":12,"lap_position":2,"level_reward":150000,"personal_lap_record":0,)"
              R"("fuel_units_left":0,"on_complete_level_reward":150000,"token":"123",)"
              R"("lapInfo":{"1":{"turns":2,"moves_per_lab":2}},"rewards":[{"Key":"success_move","Value":600}],)"
              R"("upload_id":"u"})");
}

TEST(GameStats, StaysValidJsonWhateverItHolds) {
    // Several of these look like numbers but aren't valid in JSON, such as 007 and "1.", so they
    // must be written as quoted text, with inner quotes escaped.
    for (const char* text : {"1,000", "NaN", "007", " 1", "say \"go\"", "1."}) {
        // JSON has no way to write infinity, so the lap time must not reach the text as it is.
        GameStats stats{.Race_Lap_Time = INFINITY};
        stats.AddInfo(1, "note", text);
        EXPECT_EQ(Json::parse(stats.ToJson("", ""))["lapInfo"]["1"]["note"].text(), text);
    }
}

TEST(GameStats, TotalsSpanLaps) {
    GameStats stats;
    stats.AddDrivingStraight(1);
    stats.AddLaneShifts(2);
    stats.AddSpeedUp(2);
    stats.AddCrashedIntoCurb(1);
    stats.AddPitLaneCrashes(2);
    stats.AddTurboBrake(2);
    stats.AddLaneRecord(2, 30);
    stats.AddLaneRecord(2, 27.57f);
    // Of the six calls above, two count as moves, two as crashes and one as a part used.
    EXPECT_EQ(stats.TotalMoves(), 2);
    // A lap without any entry gives 0.
    EXPECT_EQ(stats.GetMovesPerLap(3), 0);
    EXPECT_EQ(stats.GetTotalCrashes(), 2);
    EXPECT_EQ(stats.GetTotalStratpartsUsed(), 1);
    // The second time for lap 2 replaces the first, 30.
    EXPECT_EQ(stats.GetLaneTime(2), 27.57f);
}

TEST(Loadout, ANewPartTakesThePlaceFreedLast) {
    using enum StratPiece;
    Loadout loadout = ownedStratParts(R"({"EXTRA_FUEL":"1","WEATHER_PART":"2","DOUBLE_TURN":1,"TURBO_GEAR":"0"})");
    loadout.takeOne(WEATHER);
    loadout.takeOne(DOUBLE_TURN);
    // Two WEATHER were owned, so only this second take frees its place. TURBO_GEAR then gets that
    // place, EXTRA_TURN the one freed before by DOUBLE_TURN, and WEATHER, with no gap left, goes
    // to the end.
    loadout.takeOne(WEATHER);
    for (const StratPiece piece : {TURBO_GEAR, EXTRA_TURN, WEATHER}) loadout.add(piece);
    EXPECT_EQ(loadout.entries(),
              (std::vector<Loadout::Entry>{{TURBO_GEAR, 1}, {EXTRA_TURN, 1}, {EXTRA_FUEL, 1}, {WEATHER, 1}}));
}

TEST(Abbreviation, RoundsDownToWholeUnits) {
    const std::pair<float, const char*> cases[] = {{999.5f, "999.5"}, {1999, "1K"},   {999'999, "999K"}, {1e6f, "1M+"},
                                                   {2.5e9f, "2B+"},   {1e12f, "1T+"}, {-1500, "-2K"}};
    // Rounding goes down, not towards zero: 1999 gives 1K, but -1500 gives -2K. Values below a
    // thousand keep their fraction.
    for (const auto& [number, text] : cases) EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(number), text);
}

TEST(Connectivity, PingColours) {
    // The cases sit on the limits: green up to 150, yellow from 151 to 499, red from 500, and no
    // colour for 0.
    const std::pair<int, std::optional<Color>> cases[] = {
        {0, std::nullopt}, {150, kGreen}, {151, kYellow}, {499, kYellow}, {500, kRed}};
    for (const auto& [ping, color] : cases) EXPECT_EQ(Internet_connectivity::pingColor(ping), color) << ping;
}

TEST(ImageCache, AddressesWithEqualSecondHalvesHaveDifferentNames) {
    for (char last = 'a'; last <= 'z'; ++last) {
        const std::string half(4, last);
        // Pictures are stored under this hash, so two addresses with the same one would share a
        // file.
        EXPECT_NE(GetInt64HashCode("one/" + half), GetInt64HashCode("two/" + half));
    }
}

}  // namespace
}  // namespace vx
