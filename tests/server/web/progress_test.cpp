/*
 * Drives a player's career through uploads of race results and checks what the service then
 * reports: credits, open and won levels, heats, recordings and rankings. Levels below 8 are played
 * as school levels, and level 8 as a grand prix of five heats on a saved track. Levels 9 and 10
 * count by what the fixture's races hold, so raceHeat has to come before an upload that should
 * count. Time moves only where a test changes now.
 */
#include "tests/server/web/service_fixture.h"

namespace vx::webtest {
namespace {

using namespace endpoints;
using namespace std::chrono_literals;

class Progress : public ServiceTest {
protected:
    // The track travels as JSON text inside one form field. Saving a track for a level also starts
    // its heats anew, which the tests of level 8 rely on.
    Answer saveTrack(int level, const std::string& piece) {
        const Document track = {{"level", level}, {"track_tokens", {{{"name", piece}, {"position", {{"x", 1.5}}}}}}};
        return post(ada, kPlayerTrack, {{"track_data", track.dump()}});
    }
    Answer heats(int level, int event = 0) {
        return post(ada, kSubLevel, {{"level", std::to_string(level)}, {"event_id", std::to_string(event)}});
    }
    Answer rejoin(int heat) {
        return post(ada, kTicketRepurchase, {{"event_id", "1"}, {"heat", std::to_string(heat)}});
    }

    // Signing up needs the service, which the base constructor has started by now; it also happens
    // before SetUp can skip the test.
    const Player ada = signUp("ada");
};

TEST_P(Progress, SchoolLevelsPayTheirOwnRewardAndOpenTheNext) {
    // The upload should add earned to the balance and leave openLevel as the highest open level. A
    // first place opens the next level even without pay, as finish(4, 1) earns 0 and opens 5,
    // while finish(5, 2, 75000) pays but opens nothing. A reward that is not the level's own, such
    // as 175000 on level 2, brings neither.
    struct Step {
        Document statistics;
        double earned;
        int openLevel;
    };
    // A level that is not open yet pays nothing and opens nothing.
    const Step steps[] = {{finish(1, 1), 0, 1},
                          {finish(1, 1, 1000), 1000, 2},
                          {finish(2, 1, 175000), 0, 2},
                          {finish(3, 0, 60000), 0, 2},
                          {finish(2, 1, 50000), 50000, 3},
                          {finish(3, 0, 60000), 60000, 3},
                          {finish(3, 1, 60000), 60000, 4},
                          {finish(7, 1, 175000), 0, 4},
                          {finish(4, 1), 0, 5},
                          {finish(5, 2, 75000), 75000, 5},
                          {finish(5, 1), 0, 6},
                          {finish(9, 1, 99999), 0, 6}};
    for (const auto& [statistics, earned, openLevel] : steps) {
        now += 1min;
        const double before = balance(ada);
        upload(ada, statistics);
        EXPECT_EQ(balance(ada) - before, earned) << statistics;
        EXPECT_EQ(post(ada, kDsLevel)["level"], openLevel) << statistics;
    }
    // The tutorial, the second upload, opened level 2 but is no race; nor is level 1 won by it.
    const Answer info = post(kPlayerInfo + ada.token);
    // The six are the paid win on level 2, both paid uploads on level 3, the one on level 4 and
    // both on level 5; four of them are first places.
    EXPECT_EQ(info["total_games"], 6);
    EXPECT_EQ(info["games_won"], 4);
    EXPECT_EQ(post(ada, kDsLevel)["won_levels"], Document::parse("[2, 3, 4, 5]"));
    EXPECT_EQ(info["games_won_multi"], 0) << "no room saw that race";
}

TEST_P(Progress, ARepeatedUploadCountsOnce) {
    service->markLevelsWon(ada.id, 5);
    Document win = finish(6, 1, 150000);
    win["upload_id"] = "one";
    win["rewards"] = Document::parse(R"([{"Key":"success_move","Value":600},{"Key":"success_move","Value":600}])");
    win["lapInfo"] = {{"1", {{"moves_per_lab", 14}}}};
    // The same id twice brings the same answer and one payment: 150000 for the win plus two
    // rewards of 600 make 151200.
    EXPECT_EQ(upload(ada, win).body, upload(ada, win).body);
    EXPECT_EQ(balance(ada), 151200);

    const Player bo = signUp("bo");
    service->markLevelsWon(bo.id, 5);
    upload(bo, win);
    EXPECT_EQ(balance(bo), 151200) << "one player's upload id must not block another's";

    // upload gives each press an id of its own, so the ids cannot show that these belong together.
    // The count is the win plus one.
    for (int press = 0; press < 3; ++press) upload(ada, finish(6, 2));
    EXPECT_EQ(post(kPlayerInfo + ada.token)["total_games"], 2) << "running dry is sent at every press";
}

TEST_P(Progress, TheGrandPrixRunsOnOneTrack) {
    service->markLevelsWon(ada.id, 7);
    const Document id = saveTrack(8, "pitPiece")["track_id"];
    upload(ada, finish(8, 3, 10000, 1));
    // Place 0 does not settle heat 2, and neither does the refused upload after it: the place 6
    // that follows is the one listed.
    upload(ada, finish(8, 0, 0, 2));
    EXPECT_EQ(upload(ada, finish(8, 1, 27000, 2)).status, 400);
    upload(ada, finish(8, 6, 0, 2));
    saveTrack(9, "lane_piece");

    EXPECT_EQ(heats(8).json, Document::parse(R"({"status":"success","mySublevel":3,"pervious":[
        {"sub_level":1,"position_in_race":2,"on_complete_level_reward":10000},
        {"sub_level":2,"position_in_race":6,"on_complete_level_reward":0}]})"));
    EXPECT_EQ(heats(10)["mySublevel"], 1);
    const Answer own = post(ada, kReturnTrack, {{"level", "8"}});
    EXPECT_EQ(own["track_id"], id);
    EXPECT_EQ(own["track_tokens"].dump(), R"([{"name":"pitPiece","position":{"x":1.5}}])");

    // The first 5 comes before heat 3 and is passed over; 3, 4 and 5 then move the next heat to 6.
    for (const int heat : {5, 3, 4, 5}) upload(ada, finish(8, 7, 0, heat));
    EXPECT_EQ(heats(8)["mySublevel"], 6) << "heats go in order";
    EXPECT_EQ(balance(ada), 10'000);
    // A new track on the same level begins a new run, but the old one stays readable by its id.
    saveTrack(8, "sectorPiece");
    EXPECT_EQ(heats(8)["mySublevel"], 1);
    EXPECT_EQ(post(kGetTrack, {{"id", id.dump()}})["detail"], own.json) << "replays still need the old track";
}

TEST_P(Progress, TheGrandPrixIsWonWhenEveryHeatIsPassedAndStaysWon) {
    // Opens level 8 but leaves won_levels empty, as the checks below show.
    service->markLevelsWon(ada.id, 7);
    const auto wonLevels = [&] { return post(ada, kDsLevel)["won_levels"]; };
    saveTrack(8, "pitPiece");
    // A heat won, a later one lost, and the rest won: each is a race won, but the run is no grand prix won.
    for (const auto& [heat, place] : {std::pair{1, 1}, {2, 4}, {3, 1}, {4, 1}, {5, 1}}) {
        upload(ada, finish(8, place, 0, heat));
        EXPECT_EQ(wonLevels(), Document::array()) << "after heat " << heat;
    }
    EXPECT_EQ(post(kPlayerInfo + ada.token)["games_won"], 4);

    saveTrack(8, "pitPiece");
    // Passing depends on the heat: fourth is enough in heat 1, yet fourth in heat 2 spoiled the
    // run above.
    for (const auto& [heat, place] : {std::pair{1, 4}, {2, 3}, {3, 2}, {4, 1}}) upload(ada, finish(8, place, 0, heat));
    EXPECT_EQ(wonLevels(), Document::array()) << "four heats passed";
    upload(ada, finish(8, 1, 0, 5));
    EXPECT_EQ(wonLevels(), Document::parse("[8]"));
    EXPECT_EQ(post(ada, kDsLevel)["level"], 8);

    saveTrack(8, "pitPiece");
    EXPECT_EQ(heats(8)["mySublevel"], 1);
    EXPECT_EQ(wonLevels(), Document::parse("[8]")) << "a new grand prix keeps the old one won";
}

TEST_P(Progress, TheLatestRecordingOfAHeatComesBackUnchanged) {
    // The line break would be lost if the text were parsed and written anew, and the percent and
    // ampersand if the form were encoded wrongly. Level and heat come from the recording itself,
    // as only it and the token are posted.
    const std::string latest = "{\"level\":8,\n\"subLevel\":2,\"players\":[\"Søren \\\"100%\\\" & co\"]}";
    post(ada, kSaveHistory, {{"game_data", R"({"level":8,"subLevel":2})"}});
    post(ada, kSaveHistory, {{"game_data", latest}});
    EXPECT_EQ(post(ada, kGetHistory, {{"level", "8"}, {"sub_level", "2"}})["game_data"], latest);
    EXPECT_TRUE(post(ada, kGetHistory, {{"level", "8"}, {"sub_level", "1"}}).declined());
    EXPECT_TRUE(post(signUp("bo"), kGetHistory, {{"level", "8"}, {"sub_level", "2"}}).declined());
}

TEST_P(Progress, AnEventPaysEachHeatOnceAndSellsAWayBack) {
    service->grantCredits(ada.id, 400'000);
    upload(ada, finish(10, 1, 18000, 1), 1);
    EXPECT_TRUE(post(ada, kAvailableTicket, {{"event_id", "1"}}).declined());
    // Two taps buy one ticket, so 400,000 falls once by 100,000.
    for (int tap = 0; tap < 2; ++tap) post(ada, kTicketPurchase, {{"ticket_type", "1"}, {"event_id", "1"}});
    upload(ada, finish(10, 1, 540000, 3), 1);
    upload(ada, finish(9, 1, 0, 1), 1);
    EXPECT_EQ(balance(ada), 300'000) << "no ticket, a heat not reached, and a private race pay nothing";

    // The room's race must be there before the upload. Second place in heat 1 pays 12,000,
    // whatever reward the upload claims, and only once: 300,000 becomes 312,000.
    raceHeat(ada, 1, 2);
    for (int time = 0; time < 2; ++time) upload(ada, finish(10, 2, 999999, 1), 1);
    EXPECT_TRUE(rejoin(1).declined());
    raceHeat(ada, 1, 7);
    upload(ada, finish(10, 7, 0, 2), 1);
    upload(ada, finish(10, 1, 540000, 3), 1);
    EXPECT_EQ(balance(ada), 312'000);
    EXPECT_EQ(heats(10, 1)["mySublevel"], 3);
    EXPECT_EQ(heats(10, 1)["pervious"][1]["position_in_race"], 7);

    EXPECT_TRUE(rejoin(3).declined());
    // The way back into the lost heat costs 200,000 and leaves 112,000. Neither a heat already
    // passed nor one not yet reached can be bought.
    for (int time = 0; time < 2; ++time) EXPECT_EQ(rejoin(2)["remaining_balance"], 112'000) << "charged once";
    EXPECT_TRUE(rejoin(1).declined());
    now += 5min;
    raceHeat(ada, 1, 3);
    upload(ada, finish(10, 3, 36000, 2), 1);
    now += 5min;
    raceHeat(ada, 1, 1);
    upload(ada, finish(10, 1, 540000, 3), 1);
    // 112,000 after the way back, plus 36,000 for third in heat 2 and 540,000 for winning heat 3.
    // The ticket is then used up, and the heats start again at 1.
    EXPECT_EQ(balance(ada), 688'000);
    EXPECT_TRUE(post(ada, kAvailableTicket, {{"event_id", "1"}}).declined());
    EXPECT_EQ(heats(10, 1)["mySublevel"], 1);
}

TEST_P(Progress, TheHallOfFameRanksEachLevelByItsOwnFigure) {
    const Player bo = signUp("bo");
    const auto race = [&](const Player& player, int level, int place, double figure) {
        Document statistics = finish(level, place, level == 7 ? 175000 : 0, 1);
        statistics["fuel_units_left"] = figure;
        // Level 5 lists the first lap's moves, 20 and 30, with nothing added from the second lap's
        // 2.
        statistics["lapInfo"] = {{"1", {{"lane_records_set", figure}, {"moves_per_lab", figure}, {"highest_gear", 4}}},
                                 {"2", {{"moves_per_lab", 2}}}};
        if (level > 8) raceHeat(player, 1, place);
        upload(player, statistics);
    };
    for (const Player& player : {ada, bo}) service->markLevelsWon(player.id, 6);
    for (const int level : {4, 5, 7, 9}) race(ada, level, 1, 20);
    // After 25 hours ada's races have left the session lists but stay in the full ones.
    now += 25h;
    for (const int level : {4, 5, 7, 9}) race(bo, level, 2, 30);
    race(bo, 9, 1, 30);

    const auto list = [&](int level, const char* name) {
        return post((level < 8 ? kHallOfFameSchool : kHallOfFame) + std::to_string(level))[name].dump();
    };
    EXPECT_EQ(list(4, "all"), R"([{"name":"bo","fuel_units_left":"30"},{"name":"ada","fuel_units_left":"20"}])");
    EXPECT_EQ(list(5, "all"), R"([{"name":"ada","moves_per_lab":"20"},{"name":"bo","moves_per_lab":"30"}])");
    EXPECT_EQ(list(7, "all"),
              R"([{"name":"ada","personal_lap_record":"20.00"},{"name":"bo","personal_lap_record":"30.00"}])");
    EXPECT_EQ(list(7, "session"), R"([{"name":"bo","on_complete_level_reward":"175000"}])");
    // Second place gives 6 points and first 10, so two races make 16, or 8.0 on average.
    EXPECT_EQ(list(9, "session"), R"([{"name":"bo","points":"16","average":"8.0"}])");
    EXPECT_EQ(list(15, "all"), "[]");
}

TEST_P(Progress, OnlineResultsCountOnceByTheRoomsOwnRecord) {
    const Player bo = signUp("bo");
    const auto all = [&](int level) { return post(kHallOfFame + std::to_string(level))["all"].dump(); };
    const auto games = [&](const char* figure) { return post(kPlayerInfo + ada.token)[figure].get<int>(); };
    for (int time = 0; time < 3; ++time) upload(ada, finish(9, 1));
    EXPECT_EQ(all(9), "[]") << "no room saw a race of hers";

    raceHeat(ada, 1, 2);
    // The uploads claim first place, but the room saw second, which is worth 6 points.
    for (int time = 0; time < 3; ++time) upload(ada, finish(9, 1));
    EXPECT_EQ(all(9), R"([{"name":"ada","points":"6","average":"6.0"}])") << "second, once";

    // Her upload may overtake what the room hears: it counts once the room has seen her finish.
    RaceResult& ring = races[openRoom("Ring", {ada, bo}).serial];
    // The number stays 1000 in both tellings, so the service hears of one race that goes on, not
    // of two.
    ring = {.racers = {ada.id, bo.id}, .number = 1000};
    upload(ada, finish(10, 1));
    tellRaces();
    EXPECT_EQ(all(10), "[]");
    ring.finishers = {ada.id};
    tellRaces();
    upload(ada, finish(10, 1));
    EXPECT_EQ(all(10), R"([{"name":"ada","points":"10","average":"10.0"}])");
    EXPECT_EQ(games("total_games_multi"), 2);
    EXPECT_EQ(games("games_won_multi"), 1);
}

TEST_P(Progress, SchoolLapRecordsComeFromOpenLevelsAndLapsThatCanBeDriven) {
    const auto lap = [&](double seconds) {
        Document statistics = finish(7, 0);
        statistics["personal_lap_record"] = seconds;
        upload(ada, statistics);
    };
    const auto all = [&] { return post(kHallOfFameSchool + std::string("7"))["all"].dump(); };
    lap(20);
    EXPECT_EQ(all(), "[]") << "level 7 is not open";
    service->markLevelsWon(ada.id, 6);
    lap(0.5);
    EXPECT_EQ(all(), "[]");
    // 20 would be the better time, but it was driven before the level opened and does not come
    // back.
    lap(25);
    EXPECT_EQ(all(), R"([{"name":"ada","personal_lap_record":"25.00"}])");
}

VORLIX_ON_BOTH_STORES(Progress);

}  // namespace
}  // namespace vx::webtest
