// The events screen of the online heats, and a whole event.
#include "game/menu/race_events.h"

#include <gtest/gtest.h>

#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/trackbuild/multiplayer_track_building_controller.h"
#include "tests/support/event_heats.h"
#include "tests/support/private_room.h"
#include "tests/support/race_crew.h"
#include "tests/support/track_crew.h"

namespace vx {
namespace {

using Games = std::vector<Driver*>;

/// A letter for each heat: "R" to race, "J" to rejoin, "-" for neither.
std::string offeredHeats(Driver& game) {
    std::string offered;
    for (int heat = 1; heat <= RaceEvents::kHeats; ++heat) {
        const bool race = game.canPress(heatButton(game, heat, "btnRace"));
        const bool rejoin = game.canPress(heatButton(game, heat, "btnRejoin"));
        // A heat that offers both buttons at once becomes '!'. None of the expected strings holds
        // that sign, so such a state fails the comparison and cannot pass for a plain race or
        // rejoin.
        offered += race && rejoin ? '!' : race ? 'R' : rejoin ? 'J' : '-';
    }
    return offered;
}

// Builds the answer to a "sublevel" request from the heat reached and pairs of heat and place.
// heatState(2, {{1, 5}}) says that the player has reached heat 2 and came fifth in heat 1. The
// keys are the ones the screen reads, so `pervious` has to keep its spelling here.
std::string heatState(int reached, const std::vector<std::pair<int, int>>& results = {}) {
    JsonArray list;
    for (const auto& [heat, place] : results)
        list.add(JsonObject().add("sub_level", heat).add("position_in_race", place));
    return JsonObject().add("status", "success").add("mySublevel", reached).add("pervious", list).text();
}

// Each test gets its own service and an empty party, and adds the players it needs, so that one of
// them can start with an account of its own.
class EventHeats : public testing::Test {
protected:
    // Nobody else has joined the party when this is called, so games[i] is also player i of the
    // party. The final test relies on that to find a game's account by its index.
    Games enter(int players) {
        Games games;
        for (int i = 0; i < players; ++i) games.push_back(&party.add());
        openEvents(games);
        return games;
    }

    // Asks the service with the player's token instead of reading the game's own figure, so a
    // purchase whose answer was lost still shows up.
    float balanceOf(int index) {
        return server.post("/ds_level", {{"token", party.account(index).token}})["total_balance"].asFloat();
    }

    // The size has to be set before the press, which looks for a room at once. It only shapes a
    // room that this press creates: who joins a waiting room takes the size that room already has.
    static void race(Driver& game, int heat, int roomSize) {
        setRoomSize(game, roomSize);
        game.press(heatButton(game, heat, "btnRace"));
    }

    // The party keeps using this server, so the server is declared first: it is built before the
    // party and destroyed after it.
    TestServer server;
    Party party{server, 0};
};

TEST_F(EventHeats, TheListShowsWhatCanBeJoinedAndWhyNot) {
    Driver& game = *enter(1)[0];
    EXPECT_EQ(game.line().sent("upcomming_events").back().url.ends_with("_online"), true);
    // The list is handed over directly, in place of the service's answer. The first entry is
    // complete but closed, so its reason stands where the way in would be. The second may be
    // joined but has an empty location and no end, and is left out. The service's own event has to
    // vanish too, as a new list replaces the old one.
    instanceOf<RaceEvents>()->FetchEvents(R"([
        {"id":7,"title":"Spring","location":"Harbour","end_date":"2031-05-01","end_time":"18:00","can_join":"closed"},
        {"id":8,"title":"Summer","location":"","can_join":"yes"}])");
    EXPECT_EQ(game.textOf("Event(Clone)"), "Spring | Harbour 2031-05-01 18:00 closed");
    EXPECT_FALSE(game.sees("Summer |") || game.sees("Open Qualifier"));
    // The reason is only a label: pressing it must not start the ticket check that precedes the
    // heats.
    game.press("closed");
    EXPECT_TRUE(game.line().sent("available_ticket").empty());

    instanceOf<RaceEvents>()->FetchEvents("[]");
    EXPECT_TRUE(game.sees("No event going on at this time!"));
    EXPECT_FALSE(game.shows("btnJoin"));
    game.press("Back");
    game.waitForScene(scenes::kMainMenu);
}

TEST_F(EventHeats, ATicketIsSoldOnceAndOnlyToThoseWhoCanPay) {
    // One credit short of the price of 100'000, which is the closest balance that must still be
    // turned away.
    Driver& poor = party.add({.account = server.newAccount("Pia", 99'999)});
    Driver& rich = party.add();
    openEvents({&poor, &rich});
    // `app()` answers for the game in use, so this game is chosen before its language is changed.
    // With English off, the price is grouped with points: 100.000.
    poor.use();
    app().IsEnglish = false;
    openHeats(poor);
    EXPECT_TRUE(poor.canPress("Buy ticket"));
    EXPECT_TRUE(poor.sees("eSports event | \"Open Qualifier\""));
    EXPECT_TRUE(poor.sees("Price: 100.000"));
    EXPECT_TRUE(poor.sees("You need 1 VC more."));

    // The service takes the price, but its answer is lost.
    rich.line().loseReplies("ticket_purchase", 1);
    openHeats(rich);
    rich.press("Buy ticket");
    rich.step(3);
    EXPECT_EQ(offeredHeats(rich), "R--");
    rich.press("Back");
    openHeats(rich);
    // The second request repeats the purchase whose answer was lost. Opening the heats again must
    // add no third, and the balances below show that both requests together cost one ticket.
    EXPECT_EQ(rich.line().sent("ticket_purchase").size(), 2u);
    EXPECT_EQ(balanceOf(0), 99'999);
    EXPECT_EQ(balanceOf(1), Party::kCredits - 100'000);
}

TEST_F(EventHeats, TheHeatStateDecidesWhatIsOffered) {
    // A failed answer counts as a fresh start, whatever heat it names, while a sound answer with
    // heat 0 offers nothing. The two states with heat 2 reached and one result differ only in the
    // place: third in heat 1 opens heat 2, fifth leaves just the rejoin. A number beyond the last
    // heat, such as 9, opens all three.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"status":"error","mySublevel":3})", "R--"},
        {heatState(0), "---"},
        {heatState(1, {{1, 5}}), "R--"},
        {heatState(2, {{1, 3}}), "RR-"},
        {heatState(2, {{0, 5}, {1, 5}}), "RR-"},
        {heatState(9), "RRR"},
        {heatState(2, {{1, 5}}), "J--"},
        {heatState(3, {{1, 2}, {2, 4}}), "JJ-"},
    };
    Driver& game = *enter(1)[0];
    for (const auto& [state, offered] : cases) {
        // The heats of the previous case are still open and must be closed before they can be
        // opened again. On the first pass there are none.
        if (game.shows("btnRace")) game.press("Back");
        // Opening the heats sends the request, so the answer has to be in place before.
        game.line().answerWith("sublevel", 200, state);
        openHeats(game);
        EXPECT_EQ(offeredHeats(game), offered) << state;
    }

    // The service knows of no lost heat, and refuses.
    game.expectError("Error: You cannot rejoin this heat.");
    game.press(heatButton(game, 2, "btnRejoin"));
    game.press("Buy and race");
    game.step(3);
    // The refusal leaves the purchase dialog standing and enters no room. One step back then shows
    // the same heats as before.
    EXPECT_TRUE(game.sees("Price: 200,000 VC"));
    EXPECT_FALSE(rooms().isConnected());
    game.press("Back");
    EXPECT_EQ(offeredHeats(game), "JJ-");

    game.press("Back");
    game.line().answerWith("sublevel", 500, "");
    // Without a usable answer the heats do not open, and the player is left at the list with its
    // way in.
    openHeats(game);
    EXPECT_TRUE(game.canPress("Join"));
}

TEST_F(EventHeats, AWaitingRoomOutlivesItsCreatorAndALostServerLeavesAWayBack) {
    const Games games = enter(4);
    for (Driver* game : games) openHeats(*game);
    race(party[0], 1, 3);
    party[0].waitForText("1 of 3");
    // Asks for six, yet joins the waiting room for three.
    race(party[1], 1, 6);
    party[1].waitForText("2 of 3");
    party[0].press("Back");
    party[1].waitForText("1 of 3");
    // The creator's place is free again, so these two fill the room: players 1, 2 and 3 make
    // three, and building begins.
    race(party[2], 1, 6);
    race(party[3], 1, 6);
    party[1].waitForText("Turn: You");
    EXPECT_EQ(MultiplayerController::self()->playerIDs.size(), 3u);
    party[1].step(2);
    const Ref<Camera> map = MultiplayerTrackBuildingController::self()->mainCamera;
    EXPECT_TRUE(map->isLive() && !map->pixelRect().empty());

    openHeats(party[0]);
    // The first room is full and under way, so this opens a new one. The cut below therefore hits
    // a waiting room and a running one at the same time.
    race(party[0], 1, 3);
    party[0].waitForText("1 of 3");
    server.rooms().cutAll();
    party[0].waitForText("Not connected");
    party[0].press("Back");
    openHeats(party[0]);
    party[0].roomLine().setDead(true);
    race(party[0], 1, 3);
    party[0].waitForText(ServicesHandler::kNoConnection);
    party[0].press("OK");
    EXPECT_TRUE(party[2].sees("Not connected"));
    EXPECT_FALSE(party[2].sees("Turn:"));
    // Without a room there is no place to give up, so nothing asks.
    party[2].press("Back");
    for (const int index : {0, 2}) party[index].waitForScene(scenes::kMainMenu);
}

/// From a full room to the next visit of the heats. Returns the games in the order in which they finished.
Games buildAndRace(const Games& games) {
    TrackCrew(games).closeTrack();
    RaceCrew crew(games);
    crew.master().pressWhenReady("Start race");
    crew.waitForList();
    crew.driveWholeRace();
    Games order = games;
    const auto placeOf = [](Driver* game) { return raceOn(*game).MyPositionInRace; };
    // The places are read while every game is still in its race, as the way back to the menu
    // leaves that scene. A copy is sorted, so the caller's order stays.
    std::ranges::sort(order, {}, placeOf);
    // The recordings are uploaded first.
    games[0]->step(5);
    for (Driver* game : games) game->pressWhenReady("Main menu");
    for (Driver* game : games) game->waitForScene(scenes::kMainMenu);
    // Ends on the events screen, so a caller has to open the heats before the next race.
    openEvents(games);
    return order;
}

TEST_F(EventHeats, AQualifierFromTheTicketToTheFinalWithALoserWhoRejoins) {
    const Games games = enter(4);
    const auto gainOf = [&](Driver* game) {
        return balanceOf(static_cast<int>(std::ranges::find(games, game) - games.begin())) - Party::kCredits;
    };
    // The room is as large as the group, so it fills with exactly these racers. All of them must
    // already have the heats open.
    const auto runHeat = [&](const Games& racers, int heat) {
        for (Driver* game : racers) race(*game, heat, static_cast<int>(racers.size()));
        return buildAndRace(racers);
    };
    for (Driver* game : games) openHeats(*game);
    const Games quali = runHeat(games, 1);
    // Each has paid 100'000 for the ticket. The first three places of the quali pay 18'000, 12'000
    // and 6'000, so the winner stands at -82'000 and the last at the full -100'000.
    std::map<Driver*, float> gain{{quali[0], -82'000}, {quali[1], -88'000}, {quali[2], -94'000}, {quali[3], -100'000}};
    for (Driver* game : quali) {
        openHeats(*game);
        EXPECT_EQ(offeredHeats(*game), game == quali[3] ? "J--" : "RR-");
        EXPECT_EQ(gainOf(game), gain[game]);
    }

    // The third races the quali again for company, which pays nothing.
    Driver& loser = *quali[3];
    // Done by hand, because `race` presses the other button and a rejoin has to be paid for first.
    setRoomSize(loser, 2);
    loser.press(heatButton(loser, 1, "btnRejoin"));
    loser.press("Buy and race");
    loser.waitForText("1 of 2");
    // The ticket and the rejoin cost 100'000 each, and the second is charged as soon as the room
    // is entered.
    EXPECT_EQ(app().VorlixCredits, Party::kCredits - 200'000);
    race(*quali[2], 1, 2);
    // The rejoin's price less the prize of this race: 18'000 for winning it or 12'000 for coming
    // second. A loser who wins now stands at -182'000 in all.
    gain[&loser] += buildAndRace({&loser, quali[2]})[0] == &loser ? -82'000 : -88'000;
    openHeats(loser);
    EXPECT_EQ(offeredHeats(loser), "RR-");

    const Games semi = runHeat({quali[0], &loser}, 2);
    for (Driver* game : semi) openHeats(*game);
    const Games finals = runHeat(semi, 3);
    // Gains add up over the heats. Whoever wins all three without a rejoin ends at -82'000 +
    // 72'000 + 540'000 = 530'000.
    gain[semi[0]] += 72'000;
    gain[semi[1]] += 54'000;
    gain[finals[0]] += 540'000;
    gain[finals[1]] += 360'000;
    for (Driver* game : games) EXPECT_EQ(gainOf(game), gain[game]);

    // The ticket is used up.
    finals[0]->press("Join");
    finals[0]->waitForText("Price: 100,000");
}

}  // namespace
}  // namespace vx
