// vorlix-server killed with SIGKILL at random moments of ticket-room races, bets and event heats, and started again on
// the same data: every pot is paid in full by place or refunded whole, every bet goes to the winner's backers or back
// to all, every balance is the sum of its ledger, and nothing that the server answered is lost. Each seed kills it once
// at a step of a round of the three races; VORLIX_SEEDS=N plays N such rounds.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "contract/levels.h"
#include "contract/prizes.h"
#include "contract/race_results.h"
#include "contract/room_state.h"
#include "tests/server/hand_clients.h"
#include "tests/support/seeds.h"
#include "tests/support/server_process.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using namespace room_request;
using namespace room_event;
using namespace std::chrono_literals;

constexpr int kSeeds = 10;
constexpr int kTicket = 1000;
constexpr int kTicketRacers = 3;
constexpr int kTicketLaps = 4;
constexpr int kLaps = 3;
/// The server's least lap, short enough that a race takes a fraction of a second.
constexpr char kLeastLapMs[] = "40";
/// Longer than the laps of any of the races take at the least on the server's clock.
constexpr auto kDrivingTime = 200ms;
/// Its heats pay 60,000, 40,000 and 20,000 VC.
constexpr int kHeatEvent = 3;
constexpr char kHeatEventTitle[] = "Last Orders Sprint";
constexpr int kHeatLevel = levels::kESportBar;
constexpr int kHeatPrizes[] = {60'000, 40'000};
constexpr int kTicketRoomLevel = levels::kTicketRoom;

/// An upload that the server answered, with the id that it gave.
struct Answered {
    Account account;
    Json statistics;
    int eventId = 0;
    Json id;
};

/// The accounts of one round of the three races, and what the server answered them.
struct Round {
    std::array<Account, kTicketRacers> ticketRacers;
    /// The master of the room with bets, and the other racer.
    std::array<Account, 2> betRacers;
    /// The first backs the master, the second the other racer.
    std::array<Account, 2> backers;
    std::array<Account, 2> heatRacers;

    bool potPaid = false;
    std::array<bool, 2> betsPlaced{};
    /// The room has heard both racers of the bets' race finish.
    bool betRaceOver = false;
    std::array<bool, 2> heatTickets{};
    std::vector<Answered> uploads;

    std::vector<Account> everyone() const {
        std::vector<Account> all(ticketRacers.begin(), ticketRacers.end());
        for (const auto& group : {betRacers, backers, heatRacers}) all.insert(all.end(), group.begin(), group.end());
        return all;
    }
};

/// The rooms' clients of one round, driven as the game drives them, counting its steps: each request sent and each
/// answer had. Any of its calls throws once the server is gone.
class RoundPlayer {
public:
    RoundPlayer(std::uint16_t port, Round& round, int number, std::atomic<int>& steps)
        : port_(port), round_(round), number_(number), steps_(steps) {}

    void play() {
        raceTicketRoom();
        raceWithBets();
        raceHeat();
    }

private:
    /// The racer, as the next actor of the room, which the first makes.
    Client& enter(std::vector<std::unique_ptr<Client>>& clients, const Account& account, const std::string& lobby,
                  const std::string& room, RoomOptions options = {}, bool spectator = false) {
        Client& client = *clients.emplace_back(std::make_unique<Client>(port_, account));
        if (!lobby.empty()) client.say(JoinLobby{lobby});
        RoomPlayer player;
        if (spectator) player.properties.set(std::string(kPlayerTypeKey), kSpectatorType);
        client.say(CreateRoom{room, std::move(options), true, std::move(player)});
        client.waitFor<RoomJoined>();
        ++steps_;
        return client;
    }
    void tell(Client& client, const char* name, std::vector<RoomValue> arguments) {
        client.tell(RoomTarget::Others, kNoActor, name, std::move(arguments));
        ++steps_;
    }
    /// The first racers of the room, the first its master, start at once; after the race's least time, each in turn
    /// times its laps and finishes, slower than the one before, and the room has heard it before the racer uploads.
    void drive(std::vector<std::unique_ptr<Client>>& clients, int racers, int laps,
               const std::function<void(int actor)>& finished) {
        std::vector<int> actors(racers);
        std::iota(actors.begin(), actors.end(), 1);
        tell(*clients.front(), raceResults::kUpdatePlayerIds, {actors});
        // Frames of two sockets have no order until the server has taken them, and the game's racers start once
        // they have heard the list.
        clients.front()->catchUp();
        for (const int actor : actors) tell(*clients[actor - 1], raceResults::kStartRaceAtTime, {actor, 0.f});
        std::this_thread::sleep_for(kDrivingTime);
        for (const int actor : actors) {
            Client& racer = *clients[actor - 1];
            for (int lap = 1; lap <= laps; ++lap)
                tell(racer, raceResults::kLapComplete, {actor, static_cast<float>(lap * (10 + actor)), lap});
            tell(racer, raceResults::kRaceComplete, {actor});
            racer.catchUp();
            ++steps_;
            finished(actor);
        }
    }
    Answer ask(std::string_view path, Fields fields, const Account& as) {
        fields.emplace_back(webFields::kToken, as.token);
        const Answer answer = post(port_, path, fields);
        ++steps_;
        return answer;
    }
    void upload(const Account& account, Json statistics, int eventId = 0) {
        statistics["token"] = account.token;
        statistics["upload_id"] = "the end of round " + std::to_string(number_);
        const Answer answer =
            post(port_, endpoints::kGameState, {{"json", statistics.dump()}, {"event_id", std::to_string(eventId)}});
        ++steps_;
        if (answer.status == 200)
            round_.uploads.push_back({account, std::move(statistics), eventId, answer.json["id"]});
    }

    void raceTicketRoom() {
        std::vector<std::unique_ptr<Client>> racers;
        RoomOptions options;
        options.properties.set("C0", static_cast<float>(kTicket));
        std::string ids;
        for (const Account& racer : round_.ticketRacers) {
            enter(racers, racer, "tickedRooms", "ticket room " + std::to_string(number_), options);
            ids += (ids.empty() ? "" : ",") + racer.id;
        }
        const Answer paid = ask(endpoints::kTicketGame, {{"room_ticket", std::to_string(kTicket)}, {"ids", ids}},
                                round_.ticketRacers.front());
        round_.potPaid = paid.status == 200;
        drive(racers, kTicketRacers, kTicketLaps, [&](int actor) {
            upload(round_.ticketRacers[actor - 1], {{"level", kTicketRoomLevel}, {"lap_position", actor}});
        });
    }

    void raceWithBets() {
        std::vector<std::unique_ptr<Client>> members;
        const std::string room = "bets " + std::to_string(number_);
        for (const Account& racer : round_.betRacers) enter(members, racer, "", room);
        for (const Account& backer : round_.backers) enter(members, backer, "", room, {}, true);
        const Json game =
            ask(endpoints::kCreateGame, {{"room_name", room}}, round_.betRacers.front()).json.value("game_id", Json());
        for (int backer = 0; backer < 2; ++backer) {
            ask(endpoints::kAddPlayer, {{"game_id", game.dump()}, {"player_type", "2"}}, round_.backers[backer]);
            const Answer bet =
                ask(endpoints::kBetOnPlayer, {{"game_id", game.dump()}, {"bet_player", round_.betRacers[backer].id}},
                    round_.backers[backer]);
            round_.betsPlaced[backer] = bet.status == 200;
        }
        drive(members, 2, kLaps, [](int) {});
        round_.betRaceOver = true;
    }

    void raceHeat() {
        std::vector<std::unique_ptr<Client>> racers;
        for (int racer = 0; racer < 2; ++racer) {
            const Answer bought =
                ask(endpoints::kTicketPurchase, {{"ticket_type", "1"}, {"event_id", std::to_string(kHeatEvent)}},
                    round_.heatRacers[racer]);
            round_.heatTickets[racer] = bought.status == 200 && bought.json.value("status", "") == "success";
            enter(racers, round_.heatRacers[racer], eventLobbyName(kHeatEvent), "heat " + std::to_string(number_));
        }
        drive(racers, 2, kLaps, [&](int actor) {
            upload(round_.heatRacers[actor - 1], {{"level", kHeatLevel}, {"SubLevel", 1}, {"lap_position", actor}},
                   kHeatEvent);
        });
    }

    std::uint16_t port_;
    Round& round_;
    int number_;
    std::atomic<int>& steps_;
};

int placeIn(const std::string& description, const std::string& start) {
    return description.starts_with(start) ? std::stoi(description.substr(start.size())) : 0;
}

class KilledServer : public testing::Test {
protected:
    KilledServer() {
        const auto [first, last] = seedRange(kSeeds);
        WebService service({.dataFolder = folder.path(), .quick = true});
        // Round 0 is raced whole before its kill.
        for (int number = 0; number <= last - first + 1; ++number) {
            Round& round = rounds.emplace_back();
            const auto name = [&](const char* what, int index) { return fmt::format("{}{}r{}", what, index, number); };
            for (int racer = 0; racer < kTicketRacers; ++racer)
                round.ticketRacers[racer] = signUpBeforehand(service, name("ticket", racer), kTicket);
            for (int index = 0; index < 2; ++index) {
                round.betRacers[index] = signUpBeforehand(service, name("bet", index));
                round.backers[index] = signUpBeforehand(service, name("backer", index), 200'000);
                round.heatRacers[index] = signUpBeforehand(service, name("heat", index), 100'000);
            }
        }
    }

    void start() {
        server.emplace(folder.path(), std::vector<std::string>{"--limit", std::string("least-lap-ms=") + kLeastLapMs});
        const std::string& url = server->url();
        port = static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
    }
    /// Plays the round until the server is killed, after that many of its steps and a moment, or once the round is
    /// over, and starts the server again. Returns the steps that the round took.
    int playAndKill(int number, std::optional<std::pair<int, std::chrono::microseconds>> after = {}) {
        std::atomic<int> steps = 0;
        std::atomic<bool> done = false;
        std::thread player([&] {
            try {
                RoundPlayer(port, rounds.at(number), number, steps).play();
            } catch (const std::exception&) {
                // The server is gone: what it answered before stands, and nothing after.
            }
            done = true;
        });
        const auto limit = std::chrono::steady_clock::now() + 30s;
        while (!done && (!after || steps < after->first) && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(50us);
        if (after) std::this_thread::sleep_for(after->second);
        ::kill(server->processId(), SIGKILL);
        player.join();
        server.reset();
        start();
        return steps;
    }

    void expectWhole(const Round& round) {
        for (const Account& account : round.everyone()) checkedBalance(port, account);
        for (const Answered& answered : round.uploads) {
            Json again = answered.statistics;
            const Answer answer = post(port, endpoints::kGameState,
                                       {{"json", again.dump()}, {"event_id", std::to_string(answered.eventId)}});
            EXPECT_EQ(answer.json["id"], answered.id) << "an answered upload is kept once";
        }
        expectPotWhole(round);
        expectBetsSettled(round);
        expectHeatsKept(round);
    }

    void expectPotWhole(const Round& round) {
        int charged = 0, refunded = 0;
        std::set<int> places;
        for (int racer = 0; racer < kTicketRacers; ++racer) {
            for (const LedgerRow& row : ledgerOf(port, round.ticketRacers[racer])) {
                charged += row.description == "Ticket room entry";
                refunded += row.description == "Ticket room entry refunded";
                if (const int place = placeIn(row.description, "Ticket room, place "); place > 0) {
                    EXPECT_TRUE(places.insert(place).second) << "place " << place << " is paid once";
                    EXPECT_NEAR(row.income, prizes::CalculateReward(place, kTicketRacers, kTicket), 0.01);
                }
            }
        }
        if (round.potPaid) EXPECT_EQ(charged, kTicketRacers) << "the pot was paid";
        EXPECT_TRUE(charged == 0 || charged == kTicketRacers);
        if (charged == 0) {
            EXPECT_EQ(refunded + std::ssize(places), 0);
        } else {
            EXPECT_TRUE((refunded == kTicketRacers && places.empty()) ||
                        (refunded == 0 && places == std::set<int>{1, 2, 3}))
                << refunded << " refunds and " << places.size() << " shares";
        }
        for (const Answered& answered : round.uploads) {
            const int place = answered.statistics["lap_position"];
            if (answered.statistics["level"] == kTicketRoomLevel) EXPECT_TRUE(places.contains(place));
        }
    }

    void expectBetsSettled(const Round& round) {
        std::array<int, 2> staked{}, won{}, refunded{};
        for (int backer = 0; backer < 2; ++backer) {
            for (const LedgerRow& row : ledgerOf(port, round.backers[backer])) {
                staked[backer] += row.description.starts_with("Bet on ");
                won[backer] += row.description == "Winning bet";
                refunded[backer] += row.description == "Bet refunded";
            }
            EXPECT_LE(staked[backer], 1);
            if (round.betsPlaced[backer]) EXPECT_EQ(staked[backer], 1);
            EXPECT_LE(won[backer] + refunded[backer], staked[backer]);
        }
        const int wins = won[0] + won[1], refunds = refunded[0] + refunded[1];
        EXPECT_TRUE(wins == 0 || refunds == 0) << "a game is won or cancelled";
        EXPECT_LE(wins, 1);
        if (refunds > 0) EXPECT_EQ(refunds, staked[0] + staked[1]);
        if (staked[0] + staked[1] == 2) EXPECT_EQ(wins + refunds, wins == 1 ? 1 : 2) << "the game was settled";
        if (round.betRaceOver && staked[0] == 1) EXPECT_EQ(won[0], 1) << "the master won";
    }

    void expectHeatsKept(const Round& round) {
        for (int racer = 0; racer < 2; ++racer) {
            const Account& account = round.heatRacers[racer];
            int bought = 0, prizes = 0;
            for (const LedgerRow& row : ledgerOf(port, account)) {
                bought += row.description == fmt::format("Event ticket: {}", kHeatEventTitle);
                if (const int place = placeIn(row.description, fmt::format("{}, heat 1, place ", kHeatEventTitle))) {
                    ++prizes;
                    EXPECT_EQ(row.income, kHeatPrizes[place - 1]);
                }
            }
            if (round.heatTickets[racer]) EXPECT_EQ(bought, 1);
            EXPECT_LE(prizes, 1);
            const bool uploaded = std::ranges::any_of(round.uploads, [&](const Answered& answered) {
                return answered.account.id == account.id && answered.eventId == kHeatEvent;
            });
            const Json heats = post(port, endpoints::kSubLevel,
                                    {{"level", std::to_string(kHeatLevel)},
                                     {"event_id", std::to_string(kHeatEvent)},
                                     {webFields::kToken, account.token}})
                                   .json;
            EXPECT_EQ(heats.value("mySublevel", 0), prizes == 1 ? 2 : 1);
            if (uploaded) EXPECT_EQ(prizes, 1) << "an answered heat counts";
        }
    }

    TempFolder folder;
    std::vector<Round> rounds;
    std::optional<ServerProcess> server;
    std::uint16_t port = 0;
};

TEST_F(KilledServer, LeavesEveryPotWholeEveryBalanceItsLedgerAndNothingAnsweredLost) {
    start();
    const int steps = playAndKill(0);
    expectWhole(rounds.at(0));
    EXPECT_EQ(rounds.at(0).uploads.size(), kTicketRacers + 2u) << "the whole round was answered";

    const auto [first, last] = seedRange(kSeeds);
    for (int seed = first; seed <= last; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        const int number = seed - first + 1;
        const int step = std::uniform_int_distribution(0, steps)(random);
        const std::chrono::microseconds moment(std::uniform_int_distribution(0, 1000)(random));
        SCOPED_TRACE(fmt::format("seed {}, killed {} us after step {} of {}", seed, moment.count(), step, steps));
        playAndKill(number, std::pair(step, moment));
        expectWhole(rounds.at(number));
    }
}

}  // namespace
}  // namespace vx
