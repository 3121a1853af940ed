// The room service and the web service in one process, as the server runs them, against clients that speak frames and
// forms directly. Who won is what the room saw the racers report on themselves, whatever one of them names.
#include "contract/race_results.h"

#include <gtest/gtest.h>

#include <list>
#include <nlohmann/json.hpp>

#include "contract/endpoints.h"
#include "contract/form.h"
#include "contract/track_laps.h"
#include "game/track/lattice.h"
#include "server/rooms/room_service.h"
#include "server/web/context.h"
#include "server/web/race_report.h"
#include "server/web/web_service.h"

namespace vx {
namespace {

using namespace room_request;
using Json = nlohmann::json;
using backend::kTicketRoomLevel;

class Peer final : public RoomPeer {
public:
    void send(RoomFrame) override {}
    std::size_t backlog() const override { return 0; }
    void close() override { closed = true; }
    bool closed = false;
};

struct Account {
    UserId id = 0;
    std::string token;
};

class RaceResults : public testing::Test {
protected:
    RaceResults() {
        web.setRoomDirectory(&rooms);
        rooms.onChanges([this](const RoomChanges& changes) { web.settleRooms(changes); });
        rooms.keepRacers([this](UserId user, std::int64_t serial) { return web.mayRaceIn(serial, user); });
        web.onSpectatorAdmitted([this](std::int64_t serial, UserId user) { rooms.letInSpectator(serial, user); });
    }
    ~RaceResults() override {
        web.onSpectatorAdmitted({});
        rooms.onChanges({});
        rooms.keepRacers({});
        web.setRoomDirectory(nullptr);
    }

    Json post(std::string_view path, Fields fields, const Account* as = nullptr, int* status = nullptr) {
        if (as) fields.emplace_back("token", as->token);
        Json reply;
        web.handle({"POST", "/" + std::string(endpoints::kApi) + std::string(path), {}, encodeForm(fields)},
                   [&](HttpResponse response) {
                       if (status) *status = response.status;
                       reply = Json::parse(response.body, nullptr, false);
                   });
        return reply;
    }
    int statusOf(std::string_view path, Fields fields, const Account& as) {
        int status = 0;
        post(path, std::move(fields), &as, &status);
        return status;
    }

    Account signUp(const std::string& name, double credits = 0) {
        const Json reply = post(endpoints::kSignUp,
                                {{"email", name + "@example.org"}, {"username", name}, {"password", "long enough"}});
        const Account account{std::stoll(reply["ID"].get<std::string>()), reply["token"]};
        web.grantCredits(account.id, credits);
        return account;
    }

    /// Enters the room as the next actor; the first is its master. With a price, the room is a ticket room.
    ConnectionId enter(const Account& account, bool spectator = false, std::optional<float> ticket = {},
                       const std::string& room = "den") {
        const ConnectionId id = rooms.open(peers.emplace_back());
        say(id, Hello{kRoomProtocol, "v1", account.token});
        RoomPlayer player;
        if (spectator) player.properties.set(std::string(kPlayerTypeKey), kSpectatorType);
        RoomOptions options;
        if (ticket) {
            // The lobby of ticket rooms, whose price is "C0".
            say(id, JoinLobby{"tickedRooms"});
            options.properties.set("C0", *ticket);
        }
        say(id, CreateRoom{room, options, true, player});
        return id;
    }
    /// As long as any room's race takes at the least, on the room service's clock.
    void drive() { now += std::chrono::minutes(1); }
    /// Every lap of the race, the last of which ends at `lapEnd`. Without `drives`, the race takes no time at all.
    void finishRace(ConnectionId line, int actor, float lapEnd, bool drives = true, int laps = roomRaces::kLaps) {
        tell(line, raceResults::kStartRaceAtTime, {actor, 0.f});
        timeLaps(line, actor, 0, lapEnd, laps);
        if (drives) drive();
        tell(line, raceResults::kRaceComplete, {actor});
    }
    /// Laps of even length from `start` to `end`.
    void timeLaps(ConnectionId line, int actor, float start, float end, int laps = roomRaces::kLaps) {
        for (int lap = 1; lap <= laps; ++lap) {
            tell(line, raceResults::kLapComplete,
                 {actor, start + (end - start) * static_cast<float>(lap) / static_cast<float>(laps), lap});
        }
    }
    /// The master's game in "den", and the spectator's bet on the racer in it.
    std::string betOn(const Account& racer, const Account& master, const Account& spectator) {
        const std::string game = post(endpoints::kCreateGame, {{"room_name", "den"}}, &master)["game_id"].dump();
        post(endpoints::kAddPlayer, {{"game_id", game}, {"player_type", "2"}}, &spectator);
        post(endpoints::kBetOnPlayer, {{"game_id", game}, {"bet_player", std::to_string(racer.id)}}, &spectator);
        return game;
    }
    struct TicketRacer {
        const Account& account;
        ConnectionId line;
        int actor;
    };
    /// The master lists the two, who finish as `finishFirstAndSecond` has them.
    void raceTicketRoom(ConnectionId masterLine, const TicketRacer& first, const TicketRacer& second) {
        tell(masterLine, raceResults::kUpdatePlayerIds,
             {std::vector<int>{std::min(first.actor, second.actor), std::max(first.actor, second.actor)}});
        finishFirstAndSecond(first, second);
    }
    /// The first finishes the ticket room's race in 30 s, the second in 50 s, and each uploads its place.
    void finishFirstAndSecond(const TicketRacer& first, const TicketRacer& second) {
        finishRace(first.line, first.actor, 30.f, true, roomRaces::kTicketLaps);
        finishRace(second.line, second.actor, 50.f, true, roomRaces::kTicketLaps);
        upload(first.account, kTicketRoomLevel, 1, "the winner's finish");
        upload(second.account, kTicketRoomLevel, 2, "the second's finish");
    }
    /// Ada, the master of the ticket room "den", and Bo have paid its pot of two, and Ada has listed them.
    struct TicketPair {
        Account ada, bo;
        ConnectionId adaLine = 0, boLine = 0;
    };
    TicketPair listedTicketPair() {
        TicketPair pair{.ada = signUp("ada", 1000), .bo = signUp("bo", 1000)};
        pair.adaLine = enter(pair.ada, false, 1000);
        pair.boLine = enter(pair.bo, false, 1000);
        EXPECT_EQ(payTickets(pair.ada, {pair.ada, pair.bo}), 200);
        tell(pair.adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
        return pair;
    }
    /// Ada, the room's master, and Bo race in "den", where Sam watches and has bet on one of them.
    struct BetRace {
        Account ada, bo, sam;
        ConnectionId adaLine = 0, boLine = 0;
        std::string game;
    };
    enum class BetOn { Ada, Bo };
    BetRace betRace(BetOn on) {
        BetRace race{.ada = signUp("ada"), .bo = signUp("bo"), .sam = signUp("sam", 500'000)};
        race.adaLine = enter(race.ada);
        race.boLine = enter(race.bo);
        enter(race.sam, true);
        race.game = betOn(on == BetOn::Bo ? race.bo : race.ada, race.ada, race.sam);
        return race;
    }
    Json upload(const Account& account, int level, int place, const std::string& id) {
        const Json statistics{{"level", level}, {"lap_position", place}, {"token", account.token}, {"upload_id", id}};
        return post(endpoints::kGameState, {{"json", statistics.dump()}});
    }
    /// The master's /ticket_game for these racers, at the room's price of 1000; its HTTP status.
    int payTickets(const Account& master, const std::vector<Account>& racers) {
        std::string ids;
        for (const Account& racer : racers) ids += (ids.empty() ? "" : ",") + std::to_string(racer.id);
        return statusOf(endpoints::kTicketGame, {{"room_ticket", "1000"}, {"ids", ids}}, master);
    }
    void say(ConnectionId id, const RoomRequest& request) { rooms.receive(id, encodeRequest(request)); }
    void tell(ConnectionId id, const char* name, std::vector<RoomValue> arguments) {
        say(id, Send{RoomTarget::Others, kNoActor, name, std::move(arguments)});
    }

    double balance(const Account& account) {
        double sum = 0;
        for (const LedgerEntry& entry : web.ledger(account.id)) sum += entry.income - entry.consume;
        EXPECT_EQ(web.balance(account.id), sum) << "the balance is the sum of the ledger";
        return web.balance(account.id);
    }

    /// The web service's clock, which a test moves on to its next tidying of rooms.
    std::chrono::system_clock::time_point wall = std::chrono::system_clock::now();
    WebService web{{.clock = [this] { return wall; }, .quick = true}};
    std::list<Peer> peers;
    std::chrono::steady_clock::time_point now;
    RoomService rooms{[this](std::string_view token) { return web.userOfToken(token); }, [this] { return now; }};
};

TEST_F(RaceResults, TheWinnerIsWhoTheRoomSawWinWhateverARacerOrASpectatorNames) {
    const Account ada = signUp("ada"), bo = signUp("bo"), sam = signUp("sam", 500'000);
    const ConnectionId adaLine = enter(ada), boLine = enter(bo), samLine = enter(sam, true);
    const std::string game = post(endpoints::kCreateGame, {{"room_name", "den"}}, &ada)["game_id"].dump();
    post(endpoints::kAddPlayer, {{"game_id", game}, {"player_type", "2"}}, &sam);
    const Json bet = post(endpoints::kBetOnPlayer,
                          {{"game_id", game}, {"bet_player", std::to_string(bo.id)}, {"bet_player_pos", "9"}}, &sam);
    ASSERT_EQ(bet["payout"], 100'000) << bet;

    tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2, 3}});
    // Only the master lists the racers.
    tell(boLine, raceResults::kUpdatePlayerIds, {std::vector<int>{2}});
    for (const auto& [line, actor] : {std::pair(adaLine, 1), std::pair(boLine, 2)}) {
        tell(line, raceResults::kStartRaceAtTime, {actor, 10.f});
    }
    // Ada times her own lap, and reports a slow lap and a finish for Bo, which are not hers to report.
    timeLaps(adaLine, 1, 10.f, 40.f);
    tell(adaLine, raceResults::kLapComplete, {2, 900.f, 1});
    tell(adaLine, raceResults::kRaceComplete, {2});
    say(adaLine, Send{RoomTarget::Master, kNoActor, raceResults::kRaceComplete, {1}});
    tell(samLine, raceResults::kRaceComplete, {3});
    EXPECT_EQ(statusOf(endpoints::kEndGame, {{"game_id", game}, {"winner_player", std::to_string(sam.id)}}, sam), 403);
    EXPECT_EQ(statusOf(endpoints::kEndGame, {{"game_id", game}, {"winner_player", std::to_string(ada.id)}}, ada), 200)
        << "a notice while the race goes on";

    timeLaps(boLine, 2, 10.f, 30.f);
    drive();
    tell(boLine, raceResults::kRaceComplete, {2});
    EXPECT_TRUE(post(endpoints::kGetReward, {{"game_id", game}, {"player_id", std::to_string(sam.id)}}, &sam)
                    .value("status", "") == "error")
        << "Ada has not finished, for all that she said";
    tell(adaLine, raceResults::kRaceComplete, {1});

    const Json reward = post(endpoints::kGetReward, {{"game_id", game}, {"player_id", std::to_string(sam.id)}}, &sam);
    EXPECT_EQ(reward.value("reward", 0), 100'000) << "Bo took 20 s, Ada 30 s";
    EXPECT_EQ(balance(sam), 500'000);
    for (const Account& racer : {ada, bo}) EXPECT_EQ(balance(racer), 0);
}

// Lists of racers in thousands of rooms of its own are no way for a racer who is losing to wipe the room's record of
// the race, and take back the bet on it.
TEST_F(RaceResults, AFloodOfRoomsWipesNoOtherRoomsRace) {
    const auto [ada, bo, sam, adaLine, boLine, game] = betRace(BetOn::Bo);
    tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
    tell(boLine, raceResults::kStartRaceAtTime, {2, 0.f});
    finishRace(adaLine, 1, 30.f);

    std::optional<ConnectionId> line;
    for (std::size_t room = 0; room < 4106; ++room) {
        if (room % 100 == 0) {
            line = rooms.open(peers.emplace_back());
            say(*line, Hello{kRoomProtocol, "v1", bo.token});
        }
        say(*line, CreateRoom{"flood " + std::to_string(room), {}, true, {}});
        tell(*line, raceResults::kUpdatePlayerIds, {std::vector<int>{1}});
        say(*line, LeaveRoom{});
    }
    EXPECT_EQ(statusOf(endpoints::kCancelGame, {{"game_id", game}}, bo), 409) << "Ada has finished";
    EXPECT_EQ(statusOf(endpoints::kEndGame, {{"game_id", game}, {"winner_player", std::to_string(ada.id)}}, ada), 200);
    EXPECT_EQ(balance(sam), 400'000);
}

// Thousands of accounts that each list a race in a room of their own push no race out of the record while it still
// owes its racers: the shares of a ticket room's race that was over before them are paid by the uploads that follow.
TEST_F(RaceResults, AFloodOfListingAccountsKeepsNoRacerFromItsShare) {
    const auto [ada, bo, adaLine, boLine] = listedTicketPair();
    finishRace(adaLine, 1, 30.f, true, roomRaces::kTicketLaps);
    finishRace(boLine, 2, 50.f, true, roomRaces::kTicketLaps);

    for (int account = 0; account < 4200; ++account) {
        const std::string name = "lister" + std::to_string(account);
        const Json reply = post(endpoints::kSignUp,
                                {{"email", name + "@example.org"}, {"username", name}, {"password", "long enough"}});
        const ConnectionId line = rooms.open(peers.emplace_back());
        say(line, Hello{kRoomProtocol, "v1", reply["token"]});
        say(line, CreateRoom{name, {}, true, {}});
        tell(line, raceResults::kUpdatePlayerIds, {std::vector<int>{1}});
        rooms.lost(line);
    }
    upload(ada, kTicketRoomLevel, 1, "ada's finish");
    upload(bo, kTicketRoomLevel, 2, "bo's finish");
    EXPECT_EQ(balance(ada), 1261);
    EXPECT_EQ(balance(bo), 679);
}

// A person drives one car at a time: an account whose seat in one ticket room's pot has not been paid yet is charged
// for no other room's race, and each seat is paid by the race of its own room.
TEST_F(RaceResults, ASeatIsPaidByTheRaceOfItsOwnRoom) {
    const Account ada = signUp("ada", 1000), bo = signUp("bo", 2000), cy = signUp("cy", 1000);
    const ConnectionId adaLine = enter(ada, false, 1000), boLine = enter(bo, false, 1000);
    ASSERT_EQ(payTickets(ada, {ada, bo}), 200);
    // Bo, signed in twice, sits in another ticket room too.
    const ConnectionId cyLine = enter(cy, false, 1000, "dock"), boSecondLine = enter(bo, false, 1000, "dock");
    EXPECT_EQ(payTickets(cy, {cy, bo}), 409) << "Bo's seat in den is not paid yet";
    EXPECT_EQ(balance(bo), 1000);
    EXPECT_EQ(balance(cy), 1000);

    raceTicketRoom(adaLine, {bo, boLine, 2}, {ada, adaLine, 1});
    EXPECT_EQ(balance(bo), 1000 + 1261) << "the winner of den";
    EXPECT_EQ(balance(ada), 679);

    // Paid in den, Bo may race for dock's pot.
    ASSERT_EQ(payTickets(cy, {cy, bo}), 200);
    tell(cyLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
    finishRace(cyLine, 1, 30.f, true, roomRaces::kTicketLaps);
    finishRace(boSecondLine, 2, 50.f, true, roomRaces::kTicketLaps);
    upload(bo, kTicketRoomLevel, 2, "bo's finish in dock");
    upload(cy, kTicketRoomLevel, 1, "cy's finish in dock");
    EXPECT_EQ(balance(bo), 1261 + 679);
    EXPECT_EQ(balance(cy), 1261);
}

// A racer who has timed its last lap has won or lost, even while it holds back the word that it finished.
TEST_F(RaceResults, NoBetIsTakenOnceARacerHasTimedItsLastLap) {
    const Account ada = signUp("ada"), bo = signUp("bo"), sam = signUp("sam", 500'000), tim = signUp("tim", 500'000);
    const ConnectionId adaLine = enter(ada), boLine = enter(bo);
    enter(sam, true);
    enter(tim, true);
    const std::string game = post(endpoints::kCreateGame, {{"room_name", "den"}}, &ada)["game_id"].dump();
    const auto bet = [&](const Account& spectator) {
        post(endpoints::kAddPlayer, {{"game_id", game}, {"player_type", "2"}}, &spectator);
        return statusOf(endpoints::kBetOnPlayer, {{"game_id", game}, {"bet_player", std::to_string(bo.id)}}, spectator);
    };
    tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
    tell(adaLine, raceResults::kStartRaceAtTime, {1, 0.f});
    tell(boLine, raceResults::kStartRaceAtTime, {2, 0.f});
    EXPECT_EQ(bet(sam), 200);
    timeLaps(boLine, 2, 0.f, 30.f);
    EXPECT_EQ(bet(tim), 409);
    EXPECT_EQ(balance(tim), 500'000);
}

TEST_F(RaceResults, TwoRacersNamingDifferentWinnersPayNoBet) {
    const Account ada = signUp("ada"), bo = signUp("bo"), sam = signUp("sam", 500'000);
    const ConnectionId adaLine = enter(ada), boLine = enter(bo), samLine = enter(sam, true);
    const std::string game = betOn(bo, ada, sam);

    for (const Account& racer : {ada, bo}) {
        const Fields named{{"game_id", game}, {"winner_player", std::to_string(racer.id)}};
        EXPECT_EQ(statusOf(endpoints::kEndGame, named, racer), 409) << "the room saw no race";
    }
    EXPECT_EQ(post(endpoints::kGetReward, {{"game_id", game}, {"player_id", std::to_string(sam.id)}}, &sam)["status"],
              "error");
    for (const ConnectionId line : {adaLine, boLine, samLine}) rooms.lost(line);
    EXPECT_EQ(balance(sam), 400'000);
}

TEST_F(RaceResults, AMasterWhoListsOnlyItselfStillRacesTheOthersInTheRoom) {
    const auto [ada, bo, sam, adaLine, boLine, game] = betRace(BetOn::Ada);
    const auto reward = [&] {
        return post(endpoints::kGetReward, {{"game_id", game}, {"player_id", std::to_string(sam.id)}}, &sam);
    };

    tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1}});
    finishRace(adaLine, 1, 90.f);
    EXPECT_EQ(reward()["status"], "error") << "Bo races too";
    finishRace(boLine, 2, 30.f);
    EXPECT_EQ(reward()["status"], "error");
    EXPECT_EQ(balance(sam), 400'000);
}

// The grid is the one that every game forms: by time-trial time, a tie in the order that the room passed the times
// on, without a racer who has left by the master's start, and as it stood at that start whoever leaves after it. The
// web service prices a bet by it, from the store.
TEST_F(RaceResults, TheGridKeptIsTheOneTheCarsTookAtTheMastersStart) {
    const Account ada = signUp("ada"), bo = signUp("bo"), cy = signUp("cy"), di = signUp("di");
    const ConnectionId adaLine = enter(ada), boLine = enter(bo), cyLine = enter(cy), diLine = enter(di);
    const std::int64_t serial = rooms.roomsOf(ada.id).at(0).serial;
    const auto grid = [&] {
        std::vector<UserId> stored;
        web.inSnapshot([&](backend::Context& context) { stored = context.raceIn(serial).value_or(RaceResult{}).grid; });
        EXPECT_EQ(stored, rooms.raceIn(serial).value_or(RaceResult{}).grid) << "the store keeps what the room saw";
        return stored;
    };

    tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2, 3, 4}});
    tell(diLine, raceResults::kTimetrialTime, {4, 18.f});
    tell(cyLine, raceResults::kTimetrialTime, {3, 20.f});
    tell(boLine, raceResults::kTimetrialTime, {2, 20.f});
    tell(adaLine, raceResults::kTimetrialTime, {1, 25.f});
    EXPECT_EQ(grid(), (std::vector{di.id, cy.id, bo.id, ada.id})) << "Cy's time came first";

    tell(boLine, raceResults::kStartRace, {});
    say(diLine, LeaveRoom{});
    EXPECT_EQ(grid(), (std::vector{cy.id, bo.id, ada.id})) << "only the master starts the race";
    tell(adaLine, raceResults::kStartRace, {});
    say(boLine, LeaveRoom{});
    EXPECT_EQ(grid(), (std::vector{cy.id, bo.id, ada.id})) << "Bo left from the second cell of the grid";
}

TEST_F(RaceResults, TicketRoomSharesFollowTheRoomEvenWhenTheClaimComesFirst) {
    const Account ada = signUp("ada", 1000), bo = signUp("bo", 1000);
    const ConnectionId adaLine = enter(ada, false, 1000), boLine = enter(bo, false, 1000);
    const Json charged =
        post(endpoints::kTicketGame,
             {{"room_ticket", "1000"}, {"ids", std::to_string(ada.id) + "," + std::to_string(bo.id)}}, &ada);
    ASSERT_EQ(charged["status"], "success") << charged;
    tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});

    // Bo claims the win before the room has heard either finish; Ada was faster.
    upload(bo, kTicketRoomLevel, 1, "bo's claim");
    EXPECT_EQ(balance(bo), 0) << "nothing until the room has seen him finish";
    finishRace(adaLine, 1, 30.f, true, roomRaces::kTicketLaps);
    finishRace(boLine, 2, 50.f, true, roomRaces::kTicketLaps);
    upload(ada, kTicketRoomLevel, 1, "ada's finish");
    EXPECT_EQ(balance(ada), 1261);
    EXPECT_EQ(balance(bo), 679) << "the share of second place";
}

TEST_F(RaceResults, OnlyTheRacersOfATicketRoomPayAndOnlyBeforeItsRaceBegins) {
    const Account ada = signUp("ada", 1000), bo = signUp("bo", 1000), eve = signUp("eve", 1000);
    const ConnectionId adaLine = enter(ada, false, 1000), boLine = enter(bo, false, 1000);
    enter(eve, true, 1000);
    EXPECT_EQ(payTickets(ada, {ada, bo, eve}), 409) << "a spectator is no racer";
    EXPECT_EQ(payTickets(ada, {ada, bo}), 200);
    raceTicketRoom(adaLine, {bo, boLine, 2}, {ada, adaLine, 1});
    upload(eve, kTicketRoomLevel, 1, "eve's claim");
    EXPECT_EQ(balance(bo), 1261) << "the pot of two racers";
    EXPECT_EQ(balance(ada), 679);
    EXPECT_EQ(balance(eve), 1000);
}

TEST_F(RaceResults, ATicketRoomsRaceCannotBeChargedOnceItHasBegun) {
    for (const bool over : {false, true}) {
        const std::string suffix = over ? "2" : "1";
        const Account ada = signUp("ada" + suffix, 1000), bo = signUp("bo" + suffix, 1000);
        const ConnectionId adaLine = enter(ada, false, 1000), boLine = enter(bo, false, 1000);
        tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
        tell(adaLine, raceResults::kStartRaceAtTime, {1, 0.f});
        if (over) {
            finishRace(adaLine, 1, 30.f, true, roomRaces::kTicketLaps);
            finishRace(boLine, 2, 50.f, true, roomRaces::kTicketLaps);
        }
        EXPECT_EQ(payTickets(ada, {ada, bo}), 409) << over;
        upload(ada, kTicketRoomLevel, 1, "ada's finish");
        EXPECT_EQ(balance(ada), 1000) << over;
        EXPECT_EQ(balance(bo), 1000) << over;
        for (const ConnectionId line : {adaLine, boLine}) say(line, LeaveRoom{});
    }
}

TEST_F(RaceResults, ATicketRoomsPotIsSharedByTheRaceItWasPaidFor) {
    const auto [ada, bo, adaLine, boLine] = listedTicketPair();
    finishRace(boLine, 2, 30.f, true, roomRaces::kTicketLaps);
    finishRace(adaLine, 1, 50.f, true, roomRaces::kTicketLaps);

    // Before Bo's upload comes, the master lists another race and drives it alone.
    tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
    upload(bo, kTicketRoomLevel, 1, "bo's finish");
    finishRace(adaLine, 1, 300.f, true, roomRaces::kTicketLaps);
    upload(ada, kTicketRoomLevel, 1, "ada's second race");
    say(boLine, LeaveRoom{});
    EXPECT_EQ(balance(bo), 1261);
    EXPECT_EQ(balance(ada), 679);
}

TEST_F(RaceResults, OnceATicketRoomsPotIsPaidOnlyItsPayersRace) {
    for (const bool turnsRacer : {false, true}) {
        const std::string suffix = turnsRacer ? "2" : "1";
        const Account ada = signUp("ada" + suffix, 1000), bo = signUp("bo" + suffix, 1000),
                      cy = signUp("cy" + suffix, 1000);
        const ConnectionId adaLine = enter(ada, false, 1000), boLine = enter(bo, false, 1000);
        ConnectionId cyLine = 0;
        if (turnsRacer) {
            cyLine = enter(cy, true, 1000);
            ASSERT_EQ(payTickets(ada, {ada, bo}), 200) << "Cy only watches";
            RoomProperties racer;
            racer.set(std::string(kPlayerTypeKey), 1);
            say(cyLine, ChangePlayer{"cy", racer});
        } else {
            ASSERT_EQ(payTickets(ada, {ada, bo}), 200);
            cyLine = enter(cy, false, 1000);
        }
        // However the master lists them, Cy drives no car in the race that the pot was paid for.
        tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{3, 1, 2}});
        finishRace(cyLine, 3, 20.f, true, roomRaces::kTicketLaps);
        finishRace(adaLine, 1, 30.f, true, roomRaces::kTicketLaps);
        finishRace(boLine, 2, 50.f, true, roomRaces::kTicketLaps);
        // The payers' places among the payers, as the game counts them from the master's list of those who paid.
        upload(cy, kTicketRoomLevel, 1, "cy's claim");
        upload(ada, kTicketRoomLevel, 1, "ada's finish");
        upload(bo, kTicketRoomLevel, 2, "bo's finish");
        EXPECT_EQ(balance(cy), 1000) << turnsRacer;
        EXPECT_EQ(balance(ada), 1261) << turnsRacer << ": first of the two who paid";
        EXPECT_EQ(balance(bo), 679) << turnsRacer;
        for (const ConnectionId line : {adaLine, boLine, cyLine}) say(line, LeaveRoom{});
    }
}

TEST_F(RaceResults, APotIsNotPaidForARaceListedWithAMemberWhoDoesNotPay) {
    const Account ada = signUp("ada", 1000), bo = signUp("bo", 1000), cy = signUp("cy", 1000);
    const ConnectionId adaLine = enter(ada, false, 1000), boLine = enter(bo, false, 1000),
                       cyLine = enter(cy, false, 1000);
    tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2, 3}});
    RoomProperties spectator;
    spectator.set(std::string(kPlayerTypeKey), kSpectatorType);
    say(cyLine, ChangePlayer{"cy", spectator});
    EXPECT_EQ(payTickets(ada, {ada, bo}), 409) << "Cy would race unpaid in the race listed";
    EXPECT_EQ(balance(ada), 1000);
    // Listed anew, the race is the payers'.
    tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
    EXPECT_EQ(payTickets(ada, {ada, bo}), 200);
    say(boLine, LeaveRoom{});
    EXPECT_EQ(balance(bo), 1000) << "gone before the start";
}

TEST_F(RaceResults, APayerWhoIsGoneBeforeTheRaceBeginsGetsTheTicketBack) {
    enum class Way { KickedBeforeTheList, KickedAfterTheList, LeftAfterTheList, LeftAfterTheStart };
    struct Case {
        Way way;
        double cyAfter;
        double adaAfter;
    };
    // Of a pot of two, first place takes 1261 of 2000 and second 679; of three, 1455 and 873, the third 582.
    const Case cases[] = {{Way::KickedBeforeTheList, 1000, 1261},
                          {Way::KickedAfterTheList, 1000, 1261},
                          {Way::LeftAfterTheList, 1000, 1261},
                          {Way::LeftAfterTheStart, 0, 1455}};
    int round = 0;
    for (const Case& test : cases) {
        const std::string suffix = std::to_string(++round);
        const Account ada = signUp("ada" + suffix, 1000), bo = signUp("bo" + suffix, 1000),
                      cy = signUp("cy" + suffix, 1000);
        const ConnectionId adaLine = enter(ada, false, 1000), boLine = enter(bo, false, 1000),
                           cyLine = enter(cy, false, 1000);
        ASSERT_EQ(payTickets(ada, {ada, bo, cy}), 200);
        const auto goes = [&] {
            if (test.way == Way::KickedBeforeTheList || test.way == Way::KickedAfterTheList) {
                say(adaLine, Send{RoomTarget::Player, 3, "KickPlayer", {}});
            }
            say(cyLine, LeaveRoom{});
        };
        if (test.way == Way::KickedBeforeTheList) goes();
        tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2, 3}});
        if (test.way == Way::LeftAfterTheStart) tell(cyLine, raceResults::kStartRaceAtTime, {3, 0.f});
        if (test.way != Way::KickedBeforeTheList) goes();
        EXPECT_TRUE(rooms.roomsOf(cy.id).empty()) << suffix;
        EXPECT_EQ(balance(cy), test.cyAfter) << suffix;

        finishRace(adaLine, 1, 30.f, true, roomRaces::kTicketLaps);
        finishRace(boLine, 2, 50.f, true, roomRaces::kTicketLaps);
        upload(ada, kTicketRoomLevel, 1, "ada's finish");
        upload(bo, kTicketRoomLevel, 2, "bo's finish");
        EXPECT_EQ(balance(ada), test.adaAfter) << suffix;
        for (const ConnectionId line : {adaLine, boLine}) say(line, LeaveRoom{});
        EXPECT_EQ(balance(cy), test.cyAfter) << suffix << ": nothing more once all have left";
    }
}

TEST_F(RaceResults, ATicketRoomsRaceThatNobodyFinishedIsRefundedAsSoonAsItIsOver) {
    const auto [ada, bo, adaLine, boLine] = listedTicketPair();
    for (const auto [line, actor] : {std::pair(adaLine, 1), std::pair(boLine, 2)})
        tell(line, raceResults::kStartRaceAtTime, {actor, 0.f});
    drive();
    tell(adaLine, raceResults::kOutOfRace, {1, std::string("Run Dry")});
    EXPECT_EQ(balance(ada), 0) << "Bo still drives";
    tell(boLine, raceResults::kOutOfRace, {2, std::string("Run Dry")});
    EXPECT_EQ(balance(ada), 1000) << "both still in the room";
    EXPECT_EQ(balance(bo), 1000);
    upload(bo, kTicketRoomLevel, 1, "bo's claim");
    EXPECT_EQ(balance(bo), 1000);
}

// Racers who finished and left before they uploaded are paid by the places that the room saw, as after a restart:
// the room stood empty, but its race was won.
TEST_F(RaceResults, AWonTicketRaceWhosePayersAllLeftBeforeUploadingPaysByPlace) {
    const auto [ada, bo, adaLine, boLine] = listedTicketPair();
    finishRace(boLine, 2, 30.f, true, roomRaces::kTicketLaps);
    finishRace(adaLine, 1, 50.f, true, roomRaces::kTicketLaps);
    say(adaLine, LeaveRoom{});
    say(boLine, LeaveRoom{});
    wall += std::chrono::minutes(2);
    upload(ada, kTicketRoomLevel, 2, "ada's late finish");
    upload(bo, kTicketRoomLevel, 1, "bo's late finish");
    EXPECT_EQ(balance(bo), 1261);
    EXPECT_EQ(balance(ada), 679);
}

TEST_F(RaceResults, APotLeftWithOnePayerIsRefundedAndTheRoomMaySellItsRaceAnew) {
    const Account ada = signUp("ada", 1000), bo = signUp("bo", 1000), cy = signUp("cy", 1000);
    const ConnectionId adaLine = enter(ada, false, 1000), boLine = enter(bo, false, 1000);
    ASSERT_EQ(payTickets(ada, {ada, bo}), 200);
    say(boLine, LeaveRoom{});
    EXPECT_EQ(balance(bo), 1000);
    EXPECT_EQ(balance(ada), 1000) << "a pot of one has no share for its payer";
    const ConnectionId cyLine = enter(cy, false, 1000);
    ASSERT_EQ(payTickets(ada, {ada, cy}), 200);
    raceTicketRoom(adaLine, {cy, cyLine, 3}, {ada, adaLine, 1});
    EXPECT_EQ(balance(cy), 1261);
    EXPECT_EQ(balance(ada), 679);
}

TEST_F(RaceResults, TheMasterSendsNoRacerAwayWhileItDrivesTheRace) {
    const Account ada = signUp("ada", 1000), bo = signUp("bo", 1000), cy = signUp("cy", 1000);
    const ConnectionId adaLine = enter(ada, false, 1000), boLine = enter(bo, false, 1000),
                       cyLine = enter(cy, false, 1000);
    const auto kick = [&](int actor) { say(adaLine, Send{RoomTarget::Player, actor, "KickPlayer", {}}); };
    ASSERT_EQ(payTickets(ada, {ada, bo, cy}), 200);
    tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2, 3}});
    for (const auto [line, actor] : {std::pair(adaLine, 1), std::pair(boLine, 2), std::pair(cyLine, 3)})
        tell(line, raceResults::kStartRaceAtTime, {actor, 0.f});
    kick(2);
    EXPECT_EQ(rooms.roomsOf(bo.id).size(), 1u) << "the leader stays in the race";
    // An idle racer drops out by its own word.
    tell(cyLine, raceResults::kOutOfRace, {3, std::string("inactive")});
    kick(3);
    EXPECT_TRUE(rooms.roomsOf(cy.id).empty()) << "one out of the race may be sent away";

    finishRace(boLine, 2, 30.f, true, roomRaces::kTicketLaps);
    finishRace(adaLine, 1, 50.f, true, roomRaces::kTicketLaps);
    upload(bo, kTicketRoomLevel, 1, "bo's finish");
    upload(ada, kTicketRoomLevel, 1, "ada's claim");
    EXPECT_EQ(balance(bo), 1455) << "first of three";
    EXPECT_EQ(balance(ada), 873);
    kick(2);
    EXPECT_TRUE(rooms.roomsOf(bo.id).empty()) << "after the finish the master may send anyone away";
}

// A racer who stays in the room but stops passing never drops out by its own word. The master's word puts it out once
// the server itself has seen it hold the round for the limit; it puts out nobody who has passed, nor sooner.
TEST_F(RaceResults, AStallerIsOutByTheMastersWordOnceTheServerSawItHoldTheRound) {
    const Account ada = signUp("ada", 1000), bo = signUp("bo", 1000), cy = signUp("cy", 1000);
    const ConnectionId adaLine = enter(ada, false, 1000), boLine = enter(bo, false, 1000),
                       cyLine = enter(cy, false, 1000);
    const auto kick = [&](int actor) { say(adaLine, Send{RoomTarget::Player, actor, "KickPlayer", {}}); };
    const auto takeOutIdle = [&](ConnectionId line, int actor) {
        say(line, Send{RoomTarget::All, kNoActor, raceResults::kTakeOutIdle, {actor}});
    };
    const auto inRoom = [&](const Account& racer) { return rooms.roomsOf(racer.id).size() == 1; };
    ASSERT_EQ(payTickets(ada, {ada, bo, cy}), 200);
    tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2, 3}});
    for (const auto [line, actor] : {std::pair(adaLine, 1), std::pair(boLine, 2), std::pair(cyLine, 3)})
        tell(line, raceResults::kStartRaceAtTime, {actor, 0.f});
    // A whole round, then Cy holds the next.
    for (const auto [line, actor] : {std::pair(adaLine, 1), std::pair(boLine, 2), std::pair(cyLine, 3)})
        tell(line, raceResults::kUpdateTurn, {actor});
    now += std::chrono::seconds(2);
    tell(adaLine, raceResults::kUpdateTurn, {1});
    tell(boLine, raceResults::kUpdateTurn, {2});

    now += std::chrono::seconds(10);
    takeOutIdle(adaLine, 3);
    kick(3);
    EXPECT_TRUE(inRoom(cy)) << "too soon";
    now += std::chrono::seconds(21);
    takeOutIdle(boLine, 3);
    kick(3);
    EXPECT_TRUE(inRoom(cy)) << "not the master's word";
    takeOutIdle(adaLine, 2);
    kick(2);
    EXPECT_TRUE(inRoom(bo)) << "Bo has passed";
    takeOutIdle(adaLine, 3);
    kick(3);
    EXPECT_FALSE(inRoom(cy)) << "out of the race, so it may be sent away";

    finishFirstAndSecond({bo, boLine, 2}, {ada, adaLine, 1});
    EXPECT_EQ(balance(bo), 1455) << "paid as the last racer under way finishes";
    EXPECT_EQ(balance(ada), 873);
}

TEST_F(RaceResults, AnEventHeatPaysThePlaceThatTheEventsRoomSawAndALapThatRunsBackwardsCountsForNothing) {
    const Account ada = signUp("ada", 100'000), bo = signUp("bo", 100'000);
    const auto enterHeat = [this](const Account& account) {
        const ConnectionId line = rooms.open(peers.emplace_back());
        say(line, Hello{kRoomProtocol, "v1", account.token});
        say(line, JoinLobby{"event 1"});
        say(line, CreateRoom{"heat", {}, true, {}});
        post(endpoints::kTicketPurchase, {{"ticket_type", "1"}, {"event_id", "1"}}, &account);
        return line;
    };
    const auto report = [this](const Account& account, int place) {
        const Json statistics{
            {"level", 10}, {"SubLevel", 1}, {"lap_position", place}, {"token", account.token}, {"upload_id", "heat 1"}};
        post(endpoints::kGameState, {{"json", statistics.dump()}, {"event_id", "1"}});
    };
    const ConnectionId adaLine = enterHeat(ada), boLine = enterHeat(bo);
    tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
    finishRace(adaLine, 1, 60.f);
    tell(boLine, raceResults::kStartRaceAtTime, {2, 50.f});
    tell(boLine, raceResults::kLapComplete, {2, 1.f, 1});
    report(bo, 1);
    EXPECT_EQ(balance(bo), 0) << "paid once the room has seen the end";
    tell(boLine, raceResults::kRaceComplete, {2});
    report(ada, 1);
    EXPECT_EQ(balance(ada), 18'000);
    EXPECT_EQ(balance(bo), 12'000) << "second, who timed no lap";
}

TEST_F(RaceResults, AForgedLapLosesToTheServersClock) {
    struct Cheat {
        const char* what;
        int laps;
        float lapTime;
        /// The laps are sent when the honest racer ends its last, or at once.
        bool waits;
    };
    for (const Cheat& cheat : {Cheat{"ten laps of a three-lap race", 10, 90, true},
                               Cheat{"three laps of a millisecond, sent at once", 3, 0.001f, false}}) {
        SCOPED_TRACE(cheat.what);
        const Account ada = signUp(std::string("ada") + (cheat.waits ? "1" : "2")),
                      bo = signUp(std::string("bo") + (cheat.waits ? "1" : "2")),
                      sam = signUp(std::string("sam") + (cheat.waits ? "1" : "2"), 500'000);
        const ConnectionId adaLine = enter(ada), boLine = enter(bo), samLine = enter(sam, true);
        const std::string game = betOn(bo, ada, sam);
        const double staked = balance(sam);

        tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
        tell(adaLine, raceResults::kStartRaceAtTime, {1, 0.f});
        tell(boLine, raceResults::kStartRaceAtTime, {2, 0.f});
        const auto cheatLaps = [&] {
            for (int lap = 1; lap <= cheat.laps; ++lap) {
                tell(adaLine, raceResults::kLapComplete, {1, cheat.lapTime * static_cast<float>(lap), lap});
            }
            tell(adaLine, raceResults::kRaceComplete, {1});
        };
        if (!cheat.waits) cheatLaps();
        for (int lap = 1; lap <= 3; ++lap) {
            now += std::chrono::seconds(60);
            tell(boLine, raceResults::kLapComplete, {2, 60.f * static_cast<float>(lap), lap});
        }
        if (cheat.waits) cheatLaps();
        tell(boLine, raceResults::kRaceComplete, {2});

        EXPECT_GT(balance(sam), staked) << "the bet on Bo won";
        // Once the game is over, the master's word only hears that it is: the winner stays the room's.
        const double paid = balance(sam);
        EXPECT_EQ(statusOf(endpoints::kEndGame, {{"game_id", game}, {"winner_player", std::to_string(ada.id)}}, ada),
                  200);
        EXPECT_EQ(balance(sam), paid);
        for (const ConnectionId line : {adaLine, boLine, samLine}) rooms.lost(line);
    }
}

TEST_F(RaceResults, ARaceOverSoonerThanItsLapsCanBeDrivenCountsForNothing) {
    const Account ada = signUp("ada"), bo = signUp("bo"), sam = signUp("sam", 500'000);
    const auto quote = [&] {
        const ConnectionId adaLine = enter(ada), boLine = enter(bo), samLine = enter(sam, true);
        const std::string game = post(endpoints::kCreateGame, {{"room_name", "den"}}, &ada)["game_id"].dump();
        post(endpoints::kAddPlayer, {{"game_id", game}, {"player_type", "2"}}, &sam);
        const Json bet =
            post(endpoints::kBetOnPlayer, {{"game_id", game}, {"bet_player", std::to_string(bo.id)}}, &sam);
        for (const ConnectionId line : {adaLine, boLine, samLine}) rooms.lost(line);
        return bet.value("payout", Json()).dump();
    };
    const std::string fair = quote();

    // Three games that Bo loses to Ada in no time, to raise the odds on him.
    for (int game = 0; game < 3; ++game) {
        const ConnectionId adaLine = enter(ada), boLine = enter(bo);
        const std::string id = post(endpoints::kCreateGame, {{"room_name", "den"}}, &ada)["game_id"].dump();
        tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
        finishRace(adaLine, 1, 30.f, false);
        finishRace(boLine, 2, 90.f, false);
        EXPECT_EQ(statusOf(endpoints::kEndGame, {{"game_id", id}, {"winner_player", std::to_string(ada.id)}}, ada),
                  409);
        for (const ConnectionId line : {adaLine, boLine}) rooms.lost(line);
    }
    EXPECT_EQ(quote(), fair) << "no game was played";

    // Nor does an event heat raced in no time pay, or count as raced.
    for (const Account* account : {&ada, &bo}) {
        web.grantCredits(account->id, 100'000);
        post(endpoints::kTicketPurchase, {{"ticket_type", "1"}, {"event_id", "1"}}, account);
    }
    std::vector<ConnectionId> lines;
    for (const Account* account : {&ada, &bo}) {
        const ConnectionId line = lines.emplace_back(rooms.open(peers.emplace_back()));
        say(line, Hello{kRoomProtocol, "v1", account->token});
        say(line, JoinLobby{"event 1"});
        say(line, CreateRoom{"heat", {}, true, {}});
    }
    tell(lines[0], raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
    finishRace(lines[0], 1, 30.f, false);
    finishRace(lines[1], 2, 40.f, false);
    const double before = balance(ada);
    const Json statistics{
        {"level", 10}, {"SubLevel", 1}, {"lap_position", 1}, {"token", ada.token}, {"upload_id", "heat 1"}};
    post(endpoints::kGameState, {{"json", statistics.dump()}, {"event_id", "1"}});
    EXPECT_EQ(balance(ada), before);
    EXPECT_EQ(balance(bo), before);
}

TEST_F(RaceResults, AFinishWithoutTheLapsBeforeItIsNoWin) {
    const auto [ada, bo, sam, adaLine, boLine, game] = betRace(BetOn::Ada);

    // Both wait as long as the race takes, and say that they have finished; Ada first, with one lap of three.
    tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
    tell(adaLine, raceResults::kStartRaceAtTime, {1, 0.f});
    tell(boLine, raceResults::kStartRaceAtTime, {2, 0.f});
    drive();
    tell(adaLine, raceResults::kLapComplete, {1, 20.f, 1});
    tell(adaLine, raceResults::kRaceComplete, {1});
    tell(boLine, raceResults::kRaceComplete, {2});
    EXPECT_EQ(post(endpoints::kGetReward, {{"game_id", game}, {"player_id", std::to_string(sam.id)}}, &sam)["status"],
              "error");
    EXPECT_EQ(statusOf(endpoints::kEndGame, {{"game_id", game}, {"winner_player", std::to_string(ada.id)}}, ada), 409)
        << "nobody won";
    EXPECT_EQ(balance(sam), 400'000);
}

TEST_F(RaceResults, ARaceOnALongTrackPaysOnlyOnceItHasTakenAsLongAsItsLapsCanBeDriven) {
    // The longest of the ready-made tracks, named by the room or built in it, one piece a turn.
    const auto plan = trackLaps::readyMadePlan(2);
    const float lap = trackLaps::leastLapSeconds(*trackLaps::leastLapCells(plan));
    ASSERT_GT(lap, 1.5f * roomRaces::kLeastLapSeconds) << "a track whose laps the old figure would not hold";
    struct Case {
        const char* what;
        bool built;
        /// Of each lap, on the server's clock.
        float lapSeconds;
        bool pays;
    };
    int round = 0;
    for (const Case& race : {Case{"built, over the old least time", true, roomRaces::kLeastLapSeconds + 1.f, false},
                             Case{"named, over the old least time", false, roomRaces::kLeastLapSeconds + 1.f, false},
                             Case{"built, at the top gear's glide all the way", true, lap, true},
                             Case{"named, at the top gear's glide all the way", false, lap, true}}) {
        SCOPED_TRACE(race.what);
        const std::string tag = std::to_string(++round);
        const Account ada = signUp("ada" + tag), bo = signUp("bo" + tag), sam = signUp("sam" + tag, 500'000);
        const ConnectionId adaLine = enter(ada), boLine = enter(bo), samLine = enter(sam, true);
        const std::string game = betOn(bo, ada, sam);
        if (race.built) {
            const auto lay = [&](ConnectionId line, trackLaps::LatticeCell cell) {
                const Vec3 at = piecePosition({cell.q, cell.r});
                tell(line, raceResults::kFixPiece, {at.x, at.z, 0.f});
            };
            tell(adaLine, raceResults::kStartGame, {std::vector<int>{1, 2}});
            // The first lane piece lies there from the start; the racers lay the rest in turn.
            for (std::size_t piece = 1; piece < plan.size(); ++piece) lay(piece % 2 ? adaLine : boLine, plan[piece]);
            // The spectator's piece beside the gate would be a short cut round the whole track, if it counted.
            lay(samLine, {-3, 1});
        } else {
            say(adaLine, ChangeRoom{{{"C4", 2}}});
        }

        tell(adaLine, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
        for (const auto& [line, actor] : {std::pair(adaLine, 1), std::pair(boLine, 2)}) {
            tell(line, raceResults::kStartRaceAtTime, {actor, 0.f});
        }
        for (int done = 1; done <= roomRaces::kLaps; ++done) {
            now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<float>(race.lapSeconds));
            tell(boLine, raceResults::kLapComplete, {2, race.lapSeconds * static_cast<float>(done), done});
        }
        tell(boLine, raceResults::kRaceComplete, {2});
        tell(adaLine, raceResults::kOutOfRace, {1, std::string("Run Dry")});

        const Json reward =
            post(endpoints::kGetReward, {{"game_id", game}, {"player_id", std::to_string(sam.id)}}, &sam);
        if (race.pays) {
            EXPECT_EQ(reward.value("reward", 0), 100'000) << reward;
            EXPECT_EQ(balance(sam), 500'000);
        } else {
            EXPECT_EQ(reward.value("status", ""), "error") << reward;
            EXPECT_EQ(balance(sam), 400'000);
        }
        for (const ConnectionId line : {adaLine, boLine, samLine}) rooms.lost(line);
    }
}

}  // namespace
}  // namespace vx
