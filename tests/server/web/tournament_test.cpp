/*
 * Plays a tournament from ticket sale to prize money through the web service's endpoints, and
 * checks who is refused at each step. A test gathers racers in a room, has the room's creator
 * start it, lets the room see the finish, and then uploads results or claims coupons. Order
 * matters, because a ticket is used up by a started race and not by a gathered one. Time moves by
 * the tests' own changes to `now`, and balances start from zero once a ticket is paid for, so an
 * expected balance is the sum of later grants, refunds and prizes.
 */
#include "tests/server/web/service_fixture.h"

namespace vx::webtest {
namespace {

using namespace endpoints;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

constexpr int kQualification = 1;
constexpr int kSemiFinal = 4;
constexpr int kFinal = 6;

class Tournaments : public ServiceTest {
protected:
    // Rooms are numbered from 1 and the list from 0, so room 4 is found at index 3. The answer
    // depends on who asks, since the ticket code is shown to holders.
    Document listed(const Player& player, int room) {
        return post(player, kTournamentRooms, {{"tournament_id", "1"}})["data"].at(room - 1);
    }
    Answer buyTicket(const Player& player) { return post(player, kBuyTicketForRoom, {{"room_id", "1"}}); }
    // Signs up with exactly the price of a ticket, so a new entrant is left with a balance of 0.
    Player entrant(const std::string& name) {
        const Player player = signUp(name, 3'000'000);
        EXPECT_TRUE(buyTicket(player).succeeded());
        return player;
    }
    // The first racer creates the game and so is the one who may start the race; the title of the
    // room is read from the list as that racer sees it.
    std::string gather(int room, const std::vector<Player>& racers, const std::vector<Player>& spectators = {}) {
        return createGame(racers[0], openRoom(listed(racers[0], room)["title"], racers, spectators).name);
    }
    Answer startRace(const Player& master, int room) {
        return post(master, kChangeRoomStatus, {{"room_id", std::to_string(room)}, {"status", "1"}});
    }
    Answer coupon(const Player& player, int place) {
        return post(player, kGpeCouponWinner, {{"room_id", "1"}, {"winnerPos", std::to_string(place)}});
    }

    // Four tickets are sold before a test begins, and Eve has neither ticket nor credits.
    const Player ada = entrant("ada"), bo = entrant("bo"), cy = entrant("cy"), di = entrant("di"), eve = signUp("eve");
};

TEST_P(Tournaments, OnlyHoldersSeeACodeAndAnUnusedOneOutlastsARace) {
    const std::string code = listed(ada, kQualification)["tickets"];
    EXPECT_THAT(outbox(), HasSubstr(code));
    EXPECT_THAT(listed(eve, kQualification)["tickets"].get<std::string>(), testing::AllOf(Not(""), Not(code)));
    // With the price in hand again, Ada can be declined just for the unused ticket she still
    // holds. The same credits pay for her next ticket once the race has started.
    service->grantCredits(ada.id, 3'000'000);
    EXPECT_TRUE(buyTicket(ada).declined());

    gather(kQualification, {ada, bo, cy});
    EXPECT_EQ(startRace(bo, kQualification).status, 403);
    EXPECT_TRUE(startRace(ada, kQualification).succeeded());
    EXPECT_EQ(listed(eve, kQualification)["live_status"], 1);

    const std::string next = buyTicket(ada)["data"].front();
    EXPECT_NE(next, code);
    // Di did not race, so his first ticket still counts, and he sees the new code beside the old
    // one just as Ada does.
    for (const Player& creator : {ada, di}) {
        EXPECT_THAT(listed(creator, kQualification)["tickets"].get<std::string>(),
                    testing::AllOf(HasSubstr(code), HasSubstr(next)));
    }
}

TEST_P(Tournaments, ASoldOutRoomOpensAgainByItself) {
    // These two and the four from the fixture make six tickets, which empties the room.
    entrant("fay");
    entrant("gus");
    service->grantCredits(eve.id, 3'000'000);
    EXPECT_EQ(post(eve, kGetTickets)["data"][0]["total_tickets"], 0);
    EXPECT_TRUE(buyTicket(eve).declined());
    EXPECT_TRUE(post(eve, kBuyTicketForRoom, {{"room_id", std::to_string(kFinal)}}).declined());
    now += 61min;
    EXPECT_TRUE(buyTicket(eve).succeeded());
}

TEST_P(Tournaments, PrizesAndCouponsGoOnceToThoseWhoRaced) {
    gather(kQualification, {ada, bo});
    upload(ada, finish(23, 1));
    EXPECT_EQ(balance(ada), 0) << "a room that never starts pays nothing and costs no ticket";

    const std::string game = gather(kQualification, {ada, bo, cy, eve});
    EXPECT_EQ(join(eve, game).status, 403);
    startRace(ada, kQualification);
    // Cy is in the race and Eve is not, yet before the finish both get the same refusal.
    for (const Player& claimant : {eve, cy}) EXPECT_TRUE(coupon(claimant, 1).declined()) << "nobody has finished";
    race(rooms.begin()->first, {ada, bo, cy});
    EXPECT_EQ(coupon(cy, 1)["data"][0]["position"], 3) << "the place that the room saw, whatever he asks";
    EXPECT_THAT(outbox(), Not(HasSubstr("50%")));
    EXPECT_EQ(coupon(ada, 1)["data"][0]["tournamnet"], "Vorlix Grand Prix");
    EXPECT_THAT(outbox(), HasSubstr("50%"));
    // Ada and Cy have had their coupons, Eve never raced, and there is no coupon for place 4. That
    // last refusal does not use up Bo's claim, which succeeds next.
    for (const Answer& answer : {coupon(ada, 2), coupon(cy, 3), coupon(eve, 1), coupon(bo, 4)})
        EXPECT_TRUE(answer.declined());
    EXPECT_EQ(coupon(bo, 1)["data"][0]["position"], 2);

    // Ada uploads twice and is paid once. Cy's differing third argument does not matter either:
    // the prize follows from the place that the room saw.
    for (const Player& claimant : {eve, ada, bo}) upload(claimant, finish(23, 1, 9e6, 2));
    upload(ada, finish(23, 2, 9e6, 2));
    upload(cy, finish(23, 3, 0, 2));
    EXPECT_EQ(balance(ada), 1'500'000);
    EXPECT_EQ(balance(bo), 1'000'000) << "the room saw him second, whatever he claims";
    EXPECT_EQ(balance(eve), 0);
    EXPECT_EQ(balance(cy), 750'000);
    EXPECT_EQ(join(ada, gather(kQualification, {ada})).status, 403) << "the ticket is spent";
}

TEST_P(Tournaments, TheTopThreeHaveThreeMinutesToEnterTheNextStageOnce) {
    gather(kQualification, {ada, bo, cy, di});
    startRace(ada, kQualification);
    race(rooms.begin()->first, {ada, bo, cy, di});
    int place = 0;
    for (const Player& racer : {ada, bo, cy, di}) upload(racer, finish(23, ++place));
    EXPECT_EQ(join(ada, gather(kFinal, {ada})).status, 403);

    // Exactly three minutes is still in time, and one second more is too late. Di is refused
    // within the time because he came fourth.
    now += 3min;
    const std::string semiFinal = gather(kSemiFinal, {ada, bo, di});
    EXPECT_TRUE(join(bo, semiFinal).succeeded());
    EXPECT_EQ(join(di, semiFinal).status, 403);
    now += 1s;
    // Cy came third and is put into the room by hand, so lateness is what keeps him out.
    rooms["Grand Prix Semi-Final A"].members.push_back({cy.id});
    EXPECT_EQ(join(cy, semiFinal).status, 403);

    // Back inside the three minutes, Ada's refusal at the other semi-final comes from having
    // entered this one.
    now -= 1s;
    startRace(ada, kSemiFinal);
    EXPECT_EQ(join(ada, gather(kSemiFinal + 1, {ada})).status, 403);
    race("Grand Prix Semi-Final A", {bo}, {ada});
    upload(bo, finish(23, 1));
    // 1,000,000 for second place in the qualification and 3,000,000 for winning the semi-final.
    EXPECT_EQ(balance(bo), 4'000'000);
    EXPECT_TRUE(join(bo, gather(kFinal, {bo})).succeeded());
}

TEST_P(Tournaments, ARaceCutShortByARestartIsRefundedAndPaysNothing) {
    gather(kQualification, {ada, bo, cy});
    startRace(ada, kQualification);
    rooms.clear();
    // The second start must not refund again: balances stay at 3,000,000 and do not become
    // 6,000,000. Di did not race, so he keeps his ticket and gets nothing back.
    for (int time = 0; time < 2; ++time) start();
    upload(ada, finish(23, 1));
    EXPECT_TRUE(coupon(bo, 1).declined());
    for (const Player& racer : {ada, bo, cy}) EXPECT_EQ(balance(racer), 3'000'000);
    EXPECT_EQ(balance(di), 0);
}

TEST_P(Tournaments, ASpectatorTicketIsForOneRace) {
    // Status "1" buys, taking 150,000 of the 300,000 credits; "0" spends nothing and succeeds when
    // no ticket has been bought for a race still to end.
    const auto ticket = [&](const char* buying) {
        return post(eve, kGpeSpectatorTicket, {{"room_id", "1"}, {"buyStatus", buying}});
    };
    const std::string game = gather(kQualification, {ada, bo, cy}, {eve});
    EXPECT_EQ(join(eve, game, true).status, 403);
    service->grantCredits(eve.id, 300'000);
    EXPECT_TRUE(ticket("0").succeeded());
    EXPECT_EQ(ticket("1")["availableBalance"], 150'000);
    EXPECT_TRUE(ticket("1").declined());
    EXPECT_TRUE(join(eve, game, true).succeeded());

    startRace(ada, kQualification);
    EXPECT_TRUE(ticket("0").declined());
    race(rooms.begin()->first, {bo, ada, cy});
    post(ada, kEndGame, {{"game_id", game}, {"winner_player", bo.idText()}});
    EXPECT_TRUE(ticket("0").succeeded());
}

VORLIX_ON_BOTH_STORES(Tournaments);

}  // namespace
}  // namespace vx::webtest
