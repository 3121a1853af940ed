/*
 * Plays out bets on a room's game and the pots of ticket rooms, and judges nearly every outcome by
 * the balances afterwards. A test opens a room, makes its game or charges its racers, then takes
 * the room's part by setting down who raced, finished or dropped out, and only then lets players
 * report, cancel or claim through the endpoints. The service weighs those requests against what
 * the room saw, so the order of the two matters. Refunds are brought about by emptying the rooms
 * and moving the clock on, or by starting the service again. The last suite does the same with a
 * database file set back to an older layout.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include "tests/server/web/service_fixture.h"

namespace vx::webtest {
namespace {

using namespace endpoints;
using namespace std::chrono_literals;

// A room with ada as its master, bo as the other racer and sam and tia looking on, and one open
// game in it. Tests change the room and its race directly to play the part of the live server.
class Games : public ServiceTest {
protected:
    // Runs once the members below exist, as joining needs the game's id. A spectator has to join
    // before betting: eve, who has not, is refused.
    Games() {
        for (const Player& spectator : {sam, tia}) join(spectator, game, true);
    }

    // The stake is 100,000 whatever amount is posted: a spectator who signed up with 500,000 has
    // 400,000 left after one bet.
    Answer bet(const Player& spectator, const Player& racer, int position = 1) {
        return post(spectator, kBetOnPlayer,
                    {{"game_id", game},
                     {"bet_player", racer.idText()},
                     {"amount", "25000"},
                     {"bet_player_pos", std::to_string(position)}});
    }
    Answer end(const Player& reporter, const Player& winner) {
        return post(reporter, kEndGame, {{"game_id", game}, {"winner_player", winner.idText()}});
    }
    Answer cancel(const Player& reporter) { return post(reporter, kCancelGame, {{"game_id", game}}); }
    Answer startRace(const Player& reporter) {
        return post(reporter, kChangeGameStatus, {{"game_id", game}, {"game_mode", "3"}});
    }
    // The asker and the owner of the bet are separate, so that a test can have one spectator ask
    // for another's reward.
    Answer reward(const Player& asker, const Player& owner) {
        return post(asker, kGetReward, {{"game_id", game}, {"player_id", owner.idText()}});
    }

    // Members are set up in the order they stand here, so the players come first, then the room
    // that holds them, then the game made in it. Ada and eve have money although they may not bet,
    // so a refusal cannot come from an empty balance.
    const Player ada = signUp("ada", 500'000), bo = signUp("bo"), eve = signUp("eve", 500'000);
    const Player sam = signUp("sam", 500'000), tia = signUp("tia", 500'000);
    // A reference into the live rooms: changing its master, lock or members changes what the
    // service sees at its next request.
    LiveRoom& room = openRoom("den", {ada, bo}, {sam, tia});
    const std::string game = createGame(ada, "den");
};

TEST_P(Games, AWinningBetIsPaidOnceAtTheOddsOfItsMoment) {
    // Only games that the rooms saw count: bo won the one before, and what the school reports does not matter.
    for (const int place : {1, 2}) upload(ada, finish(5, place));
    // Gives bo the one win in a room that makes bo the favourite. The room is removed afterwards,
    // which leaves the players in "den" alone.
    openRoom("warm-up", {bo, ada});
    const std::string earlier = createGame(bo, "warm-up");
    race("warm-up", {bo, ada});
    EXPECT_TRUE(post(ada, kEndGame, {{"game_id", earlier}, {"winner_player", bo.idText()}}).succeeded());
    rooms.erase("warm-up");

    EXPECT_TRUE(bet(sam, bo, 1).succeeded());
    EXPECT_TRUE(bet(tia, ada).succeeded());
    // One bet for each spectator and game; the refused one takes no second stake, as sam's balance
    // at the end shows.
    EXPECT_EQ(bet(sam, ada).status, 409);
    EXPECT_TRUE(reward(sam, sam).declined());

    race("den", {bo, ada});
    EXPECT_TRUE(end(bo, bo).succeeded());
    EXPECT_TRUE(end(ada, ada).succeeded()) << "the game is over";
    // Once a winner is settled nobody can cancel, or stakes would be refunded beside a reward.
    EXPECT_EQ(cancel(ada).status, 409);
    EXPECT_EQ(reward(sam, sam)["reward"], 60'000) << "the favourite, from the last place of the grid";
    EXPECT_TRUE(reward(tia, tia).declined());
    // 500,000 - 100,000 + 60,000: backing a strong favourite can return less than the stake. Tia's
    // 100,000 are simply lost.
    EXPECT_EQ(balance(sam), 460'000);
    EXPECT_EQ(balance(tia), 400'000);
}

TEST_P(Games, BettingClosesAMinuteIntoTheRace) {
    startRace(ada);
    // Exactly sixty seconds is still in time.
    now += 60s;
    EXPECT_TRUE(bet(sam, ada).succeeded());
    // The second start does not begin the minute anew: one second later, 61 after ada's, betting
    // is closed.
    startRace(bo);
    now += 1s;
    EXPECT_EQ(bet(tia, ada).status, 409);
    EXPECT_EQ(balance(tia), 500'000);
}

TEST_P(Games, BettingClosesOnceTheRoomHasSeenAFinish) {
    // No start has been posted here, so the minute is not what closes betting; the first finisher
    // is.
    RaceResult& seen = races[room.serial];
    seen.racers = {ada.id, bo.id};
    EXPECT_TRUE(bet(sam, ada).succeeded()) << "both still drive";
    seen.finishers = {bo.id};
    EXPECT_EQ(bet(tia, bo).status, 409) << "well inside the minute, but bo is home";
    EXPECT_EQ(balance(tia), 500'000);
}

TEST_P(Games, ALosingRacerCannotCancelTheRaceToSaveABet) {
    bet(sam, bo);
    startRace(ada);
    RaceResult& seen = races[room.serial];
    seen.racers = {ada.id, bo.id};
    // Tries to cancel as both racers and then as a spectator who has become master. Sam needs that
    // role for the 409 to mean anything, since a plain spectator would be refused with 403 before
    // the race is looked at.
    const auto refused = [&](const char* when) {
        room.master = ada.id;
        for (const Player& reporter : {bo, ada}) EXPECT_EQ(cancel(reporter).status, 409) << when;
        room.master = sam.id;
        EXPECT_EQ(cancel(sam).status, 409) << when;
    };
    refused("both drive");
    seen.finishers = {ada.id};
    refused("ada is home and bo drives on");
    // With bo out and ada home nobody drives any more, but a race with a finisher has a winner and
    // cannot be cancelled.
    seen.dropped = {bo.id};
    refused("ada has won");
    EXPECT_TRUE(end(bo, ada).succeeded());
    EXPECT_EQ(balance(sam), 400'000);
}

TEST_P(Games, ARaceThatEveryRacerDroppedOutOfIsCancelled) {
    bet(sam, ada);
    race("den", {}, {bo});
    // Ada is now among the racers but neither home nor dropped, so the race counts as still
    // running.
    races[room.serial].racers.push_back(ada.id);
    EXPECT_EQ(cancel(ada).status, 409) << "ada still drives";
    race("den", {}, {bo, ada});
    // The repeated cancel is answered as a success and refunds nothing more: 400,000 + 100,000 is
    // all that sam gets.
    for (int time = 0; time < 2; ++time) EXPECT_TRUE(cancel(ada).succeeded());
    EXPECT_EQ(balance(sam), 500'000);
}

TEST_P(Games, OnlyThoseWhoBelongMayAct) {
    // Asking again for the same room gives back the game that is open there and makes no second
    // one.
    EXPECT_EQ(createGame(ada, "den"), game);
    EXPECT_TRUE(join(eve, "0").declined());
    // Game 0 cannot be joined, yet cancelling it succeeds with nothing to undo.
    EXPECT_TRUE(post(eve, kCancelGame, {{"game_id", "0"}}).succeeded());
    // Naming someone who does not race is an error in the request, hence 400 and not the 403 of
    // the senders below.
    EXPECT_EQ(bet(sam, tia).status, 400);
    EXPECT_EQ(end(ada, sam).status, 400);
    bet(sam, ada);

    const Fields notice{{"room_name", "den"}, {"player_index_no", "2"}, {"allow_spectator", "1"}, {"ticket", "0"}};
    const Fields position{{"game_id", game}, {"player_id", ada.idText()}, {"tt_position", "1"}};
    // The requests run one after another while the list is built, and only then are the answers
    // checked. Each is well formed and comes from the wrong player; sam's join, for one, asks to
    // be a racer.
    for (const Answer& answer :
         {post(bo, kCreateGame, {{"room_name", "den"}}), post(bo, kMasterPlayerUpdate, notice), join(eve, game),
          join(sam, game), bet(eve, ada), bet(ada, ada), startRace(sam), post(sam, kTimeTrialPosition, position),
          end(sam, ada), end(eve, ada), cancel(sam), cancel(eve), reward(tia, sam)}) {
        EXPECT_EQ(answer.status, 403) << answer.body;
    }

    // Bo's refused notice must have left nothing behind: eve finds none until the master posts the
    // same fields.
    EXPECT_TRUE(post(eve, kSpectatorUpdate, {{"room_name", "den"}}).declined());
    post(ada, kMasterPlayerUpdate, notice);
    EXPECT_EQ(post(eve, kSpectatorUpdate, {{"room_name", "den"}})["allow_spectator"], 1);
}

TEST_P(Games, AnOnlookerCannotTurnRacerToNameTheWinner) {
    bet(sam, ada);
    EXPECT_EQ(join(tia, game).status, 403);
    startRace(ada);
    // The last member is tia. From here on the room itself calls tia and eve racers, yet neither
    // was one when the game was made, so neither may join as a racer or name the winner.
    room.members.back().spectator = false;
    room.members.push_back({eve.id, false});
    for (const Player& accomplice : {tia, eve}) {
        EXPECT_EQ(join(accomplice, game).status, 403);
        EXPECT_EQ(end(accomplice, ada).status, 403);
    }
    // Bo has been a racer from the beginning and may still join after the start.
    EXPECT_TRUE(join(bo, game).succeeded());
    EXPECT_EQ(balance(sam), 400'000);
}

TEST_P(Games, ASpectatorLeftAsMasterCancelsAndIsRefundedOnce) {
    bet(sam, ada);
    // The room's master may cancel even as a spectator, so long as no race stands in the way;
    // without this line sam would be refused.
    room.master = sam.id;
    for (int time = 0; time < 2; ++time) EXPECT_TRUE(cancel(sam).succeeded());
    EXPECT_EQ(end(ada, ada).status, 409);
    EXPECT_EQ(balance(sam), 500'000);
}

TEST_P(Games, BetsComeBackWhenEveryoneLeaves) {
    bet(sam, ada);
    rooms.clear();
    now += 61s;
    // Nobody cancels here. With the room gone for 61 seconds, the answer to sam's own next request
    // already shows the stake returned.
    EXPECT_EQ(post(sam, kDsLevel)["total_balance"], 500'000);
}

TEST_P(Games, BetsComeBackWhenTheServerRestarts) {
    bet(sam, ada);
    start();
    EXPECT_EQ(balance(sam), 500'000);
}

TEST_P(Games, ALockedRoomCostsASpectatorOneTicket) {
    room.locked = true;
    room.members.push_back({eve.id, true});
    // Eve is in the room as a spectator but holds no ticket yet.
    EXPECT_EQ(join(eve, game, true).status, 403);
    for (int ticket = 0; ticket < 2; ++ticket) post(eve, kTicketPurchase, {{"ticket_type", "2"}});
    // Joining again is free: of two tickets bought, one is left.
    for (int time = 0; time < 2; ++time) EXPECT_TRUE(join(eve, game, true).succeeded());
    EXPECT_EQ(post(eve, kAvailableTicket)["tickets"], 1);
}

using TicketRooms = ServiceTest;

TEST_P(TicketRooms, ChargeAllOrNoneAndPayEachPlaceOnce) {
    // Sign-ups in a new store are numbered from 1, so the ids "1,2,3" mean ada, bo and cy, and 4
    // is eve. Cy is one credit short of the price.
    const Player ada = signUp("ada", 1010), bo = signUp("bo", 1010), cy = signUp("cy", 1009), eve = signUp("eve", 1010);
    openRoom("pot", {ada, bo, cy}).ticketPrice = 1010;
    const auto collect = [&](const Player& caller, const char* price = "1010", const char* ids = "1,2,3") {
        return post(caller, kTicketGame, {{"room_ticket", price}, {"ids", ids}}).status;
    };
    // One racer who cannot pay stops the charge for all three. The refusals after it are for a
    // caller who is not the master, a price that is not the room's and a racer who is not in the
    // room.
    EXPECT_EQ(collect(ada), 402);
    service->grantCredits(cy.id, 1);
    EXPECT_EQ(collect(bo), 403);
    EXPECT_EQ(collect(ada, "1"), 409);
    EXPECT_EQ(collect(ada, "1010", "1,2,3,4"), 409);
    // A win claimed before the pot is collected pays nothing.
    upload(ada, finish(21, 1, 1469.5));
    for (const Player& player : {ada, bo, cy, eve}) EXPECT_EQ(balance(player), 1010);

    // The second call succeeds without charging again, so the pot stays at 3 * 1010 = 3030.
    for (int time = 0; time < 2; ++time) EXPECT_EQ(collect(ada), 200);
    race("pot", {ada, bo, cy});
    // All claim first place and a million. What is paid follows the order that the room saw: ada
    // once as first, bo as second, and eve, who did not race, nothing.
    for (const Player& claimant : {eve, ada, ada, bo}) upload(claimant, finish(21, 1, 1'000'000));
    upload(cy, finish(21, 7));
    upload(cy, finish(21, 3));
    EXPECT_DOUBLE_EQ(balance(ada), 1469.5);
    EXPECT_DOUBLE_EQ(balance(bo), 881.7);
    EXPECT_EQ(balance(cy), 0);
    EXPECT_EQ(balance(eve), 1010);
}

TEST_P(TicketRooms, SevenRacersAreChargedNothing) {
    std::vector<Player> racers;
    std::string ids;
    for (int racer = 1; racer <= 7; ++racer) {
        racers.push_back(signUp("racer" + std::to_string(racer), 1000));
        // Takes the ids from the players themselves, so that the number of racers is the one thing
        // wrong with the request.
        ids += (ids.empty() ? "" : ",") + std::to_string(racers.back().id);
    }
    openRoom("pot", racers).ticketPrice = 1000;
    const Answer refused = post(racers.front(), kTicketGame, {{"room_ticket", "1000"}, {"ids", ids}});
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused["message"], "A ticket room races six players at most.");
    for (const Player& racer : racers) EXPECT_EQ(balance(racer), 1000);
}

TEST_P(TicketRooms, RefundARaceThatNobodyFinished) {
    const Player ada = signUp("ada", 1000), bo = signUp("bo", 1000);
    const auto startRace = [&] {
        openRoom("pot", {ada, bo}).ticketPrice = 1000;
        EXPECT_TRUE(post(ada, kTicketGame, {{"room_ticket", "1000"}, {"ids", "1,2"}}).succeeded());
    };
    // Two minutes pass and then any request gives the service the occasion to settle what is due;
    // the balances are read only after that.
    const auto balancesLater = [&] {
        now += std::chrono::minutes(2);
        post(ada, kAvailableTicket);
        return std::pair(balance(ada), balance(bo));
    };
    startRace();
    upload(bo, finish(21, 7));
    // Bo has gone but ada is still in the room, so the pot stays and both are still out their
    // 1000.
    rooms["pot"].members.pop_back();
    EXPECT_EQ(balancesLater(), std::pair(0.0, 0.0));
    rooms.clear();
    EXPECT_EQ(balancesLater(), std::pair(1000.0, 1000.0));
    // A win reported after the refund must not be paid on top of it.
    upload(ada, finish(21, 1));
    EXPECT_EQ(balancesLater(), std::pair(1000.0, 1000.0));

    startRace();
    rooms.clear();
    // Two starts in a row may refund the pot only once.
    for (int time = 0; time < 2; ++time) start();
    EXPECT_EQ(balancesLater(), std::pair(1000.0, 1000.0));

    startRace();
    race("pot", {ada}, {bo});
    Document won = finish(21, 1);
    // Keeps this upload apart from the one sent after the refund, whose text would otherwise be
    // the same.
    won["upload_id"] = "the last race";
    upload(ada, won);
    rooms.clear();
    // Ada was paid 1261 out of the 2000, so the pot is settled: emptying the room refunds nothing,
    // and bo, who dropped out, gets nothing.
    EXPECT_EQ(balancesLater(), std::pair(1261.0, 0.0));
}

// A file from before the store kept the rooms' races takes the new tables, refunds the pots that its last run left
// open, and pays by the races kept from then on. A file of SQLite's alone.
using TicketRoomFiles = ServiceTest;
TEST_P(TicketRoomFiles, AFileFromBeforeTheRacesWereKeptRefundsItsOpenPotsAndPaysOnFromThen) {
    const Player ada = signUp("ada", 1000), bo = signUp("bo", 1000);
    const auto charge = [&] {
        openRoom("pot", {ada, bo}).ticketPrice = 1000;
        return post(ada, kTicketGame, {{"room_ticket", "1000"}, {"ids", "1,2"}}).succeeded();
    };
    ASSERT_TRUE(charge());
    // Ends the service before the file is opened by a connection of the test's own. That
    // connection is a temporary and closes at the end of its statement, before the next start.
    service.reset();
    // Takes away the later tables and the column and sets user_version, a number SQLite keeps in
    // the file for its application, back to 9, so the next start has an older layout to bring up
    // to date.
    SQLite::Database((folder.path() / "vorlix.sqlite").string(), SQLite::OPEN_READWRITE)
        .exec(
            "DROP TABLE race_racers; DROP TABLE races; ALTER TABLE recordings DROP COLUMN saved; DROP TABLE "
            "sign_in_failures; DROP TABLE known_addresses; DROP TABLE hourly_events; DROP TABLE service_secrets; "
            "DROP TABLE number_counters; DROP TABLE room_homes; DROP TABLE room_servers; DROP TABLE room_notices; "
            "PRAGMA user_version = 9");
    rooms.clear();
    start();
    // The pot charged before the change comes back at the start, without a further request or any
    // time passing.
    EXPECT_EQ(balance(ada), 1000);
    EXPECT_EQ(balance(bo), 1000);

    ASSERT_TRUE(charge());
    race("pot", {ada, bo});
    upload(ada, finish(21, 1));
    // The second pot runs wholly on the new tables and pays 1261, as a pot of two racers at this
    // price does in the suite above.
    EXPECT_EQ(balance(ada), 1261);
}

VORLIX_ON_BOTH_STORES(Games);
VORLIX_ON_BOTH_STORES(TicketRooms);
// Runs for SQLite alone, because the test opens and alters the database file itself.
INSTANTIATE_TEST_SUITE_P(, TicketRoomFiles, testing::Values(StoreKind::SQLite), nameOf);

}  // namespace
}  // namespace vx::webtest
