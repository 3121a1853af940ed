// Online races as players have them: each game a process of its own with its own data folder, real servers, real
// sockets and a person's pauses. Every window must tell the same race at every round and at the end, and the credits
// that each shows must be the server's. `SeveralServers` runs the games against three servers on one PostgreSQL
// database, each game connected to one of them, and kills the server that holds the room in one of them.
#include <gmock/gmock.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "contract/room_races.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/store/files.h"
#include "game/online/race/race_keys.h"
#include "tests/support/child_process.h"
#include "tests/support/postgres_server.h"
#include "tests/support/private_room.h"
#include "tests/support/race_view.h"
#include "tests/support/seeds.h"
#include "tests/support/server_process.h"
#include "tests/support/test_server.h"
#include "tests/support/tournament.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;

/// Game seconds to a real one: the games keep pace with each other and with the server, only faster.
constexpr int kSpeed = 24;
constexpr auto kLongest = 150s;
constexpr char kRoomPassword[] = "chequered";
constexpr const char* kNames[] = {"Ada", "Ben", "Cleo", "Dev", "Eli"};

/// An intruder has no ticket, and types the code that the host bought.
enum class Role { Host, Racer, Watcher, Intruder };

struct Seat {
    Role role = Role::Racer;
    /// Presses "Leave race" at that round.
    int leavesAt = -1;
    /// Is killed once it has shown that round.
    int killedAt = -1;
    /// Leaves for the main menu as soon as the race is over.
    bool hurries = false;
    /// Crashes in the pit lane, and answers only once its log tells of the crash.
    bool crashesInPitLane = false;
};

struct Scenario {
    const char* mode = "private";
    /// -1: the racers build it together; otherwise the seed picks a ready-made one.
    int track = 0;
    std::vector<Seat> seats;
    /// On one PostgreSQL database. Game `i` connects to server `i` modulo their number: the host, who makes the room,
    /// to the first.
    int servers = 1;
    /// The first server, which holds the room, is killed once a game has shown that round.
    int serverKilledAt = -1;
    /// Game seconds to a real one. Three servers and their database share the machine with the games, which then
    /// need more of the wall's time for each of their waits.
    int speed = kSpeed;
};

/// What one game printed.
struct Report {
    std::vector<RaceView> views;
    std::optional<double> credits;
    /// What a ticket room's list showed a while after the room's server was lost.
    std::optional<double> listCredits;
    bool isDone = false;
    std::string failure;
    /// What the game said when it was turned away.
    std::string refusal;
    bool hasEnteredWithoutTicket = false;
    /// The lines of a spectator's pop-up.
    std::vector<std::string> heard;
    bool staredAtAnEmptyBox = false;
    /// What it said of its crash in the pit lane.
    std::string pitLaneCrash;
};

Report readReport(const std::string& output) {
    Report report;
    std::optional<RaceView> open;
    for (const std::string& line : split(output, '\n')) {
        if (open && line == "end") {
            report.views.push_back(*std::exchange(open, std::nullopt));
        } else if (open) {
            const std::size_t equals = line.find('=');
            if (equals != std::string::npos) open->claims[line.substr(0, equals)] = line.substr(equals + 1);
        } else if (line.starts_with("view ")) {
            open = RaceView{.window = line.substr(5)};
        } else if (line.starts_with("credits ")) {
            report.credits = std::stod(line.substr(8));
        } else if (line.starts_with("list credits ")) {
            report.listCredits = std::stod(line.substr(13));
        } else if (line == "done") {
            report.isDone = true;
        } else if (line.starts_with("heard: ")) {
            report.heard.push_back(line.substr(7));
        } else if (line.starts_with("crashed in the pit lane") || line.starts_with("no turn meets a curb")) {
            report.pitLaneCrash = line;
        } else if (line == "stares at an empty box") {
            report.staredAtAnEmptyBox = true;
        } else if (line == "entered the room") {
            report.hasEnteredWithoutTicket = true;
        } else if (line.starts_with("refused: ")) {
            report.refusal = line.substr(9);
        } else if (line.starts_with("failed: ")) {
            report.failure = line;
        }
    }
    return report;
}

/// The view that the game showed at the end, if it showed one.
const RaceView* endOf(const Report& report) {
    const auto end =
        std::ranges::find_if(report.views, [](const RaceView& view) { return view.window.ends_with(" end"); });
    return end == report.views.end() ? nullptr : &*end;
}

/// "Ada round 3" is round 3.
std::string momentOf(const RaceView& view) { return view.window.substr(view.window.find(' ') + 1); }

class SeparateGames : public testing::TestWithParam<int> {
protected:
    void play(Scenario scenario) {
        const int seed = GetParam();
        std::printf("seed %d\n", seed);
        Random random(static_cast<std::uint64_t>(seed));
        if (scenario.track == 0) scenario.track = random.range(0, 3);
        const int racerCount = static_cast<int>(
            std::ranges::count_if(scenario.seats, [](const Seat& seat) { return seat.role <= Role::Racer; }));

        const std::filesystem::path serverFolder = folder_.path() / "server";
        // Several servers share a PostgreSQL database of their own; each keeps its log and outbox in a folder of its
        // own.
        if (scenario.servers > 1) {
            if (const std::string missing = PostgresServer::whyMissing(); !missing.empty()) GTEST_SKIP() << missing;
            database_ = sharedPostgres().newDatabase();
        }
        {
            TestServer seeding({.dataFolder = serverFolder, .database = database_});
            for (std::size_t i = 0; i < scenario.seats.size(); ++i) {
                const bool buysTicket = scenario.mode == std::string_view("event");
                accounts_.push_back(seeding.newAccount(kNames[i], buysTicket ? tournament::kCredits : Party::kCredits));
            }
        }
        // The server's clock is the wall's, and the games run faster: so may their laps.
        const auto leastLap = std::chrono::milliseconds(roomRaces::kLeastLapSeconds * 1000) / scenario.speed;
        std::vector<std::unique_ptr<ServerProcess>> servers;
        std::vector<std::string> urls;
        for (int i = 0; i < scenario.servers; ++i) {
            std::vector<std::string> options{"--limit", fmt::format("least-lap-ms={}", leastLap.count()), "--limit",
                                             fmt::format("game-speed={}", scenario.speed)};
            if (!database_.empty()) options.insert(options.end(), {"--database", database_});
            servers.push_back(std::make_unique<ServerProcess>(
                database_.empty() ? serverFolder : serverFolder / fmt::format("{}", i), std::move(options)));
            urls.push_back(servers.back()->url());
            if (!urls.back().ends_with("/")) urls.back() += "/";
        }
        bool serverKilled = false;
        std::chrono::steady_clock::time_point killedAt;
        std::vector<std::size_t> lostTheirServer;

        std::vector<std::unique_ptr<ChildProcess>> games;
        for (std::size_t i = 0; i < scenario.seats.size(); ++i) {
            const Seat& seat = scenario.seats[i];
            const TestAccount& account = accounts_[i];
            const std::filesystem::path data = folder_.path() / account.name;
            std::filesystem::create_directories(data);
            constexpr const char* kRoles[] = {"host", "racer", "watcher", "intruder"};
            const char* role = kRoles[static_cast<int>(seat.role)];
            games.push_back(std::make_unique<ChildProcess>(
                "vorlix-player",
                std::vector<std::string>{"server=" + urls[i % urls.size()],
                                         "data=" + data.string(),
                                         fmt::format("seed={}", seed * 10 + static_cast<int>(i)),
                                         fmt::format("speed={}", scenario.speed),
                                         std::string("role=") + role,
                                         fmt::format("seat={}", i),
                                         fmt::format("racers={}", racerCount),
                                         fmt::format("track={}", scenario.track),
                                         std::string("mode=") + scenario.mode,
                                         std::string("password_room=") + kRoomPassword,
                                         fmt::format("leave={}", seat.leavesAt),
                                         fmt::format("hurry={}", seat.hurries ? 1 : 0),
                                         fmt::format("pitcrash={}", seat.crashesInPitLane ? 1 : 0),
                                         fmt::format("id={}", account.id),
                                         "name=" + account.name,
                                         "email=" + account.email,
                                         "password=" + account.password,
                                         "token=" + account.token,
                                         fmt::format("credits={}", account.credits),
                                         "borrow=" + (folder_.path() / "Ada.out").string()},
                std::vector<std::string>{"DBUS_SESSION_BUS_ADDRESS=disabled:", "XDG_DATA_HOME=" + data.string()},
                folder_.path() / (account.name + ".out")));
            // The host's room must be there before the others look for it.
            if (seat.role == Role::Host) games.back()->waitUntilFileHolds(folder_.path() / "Ada.out", "in room");
        }

        // Kills those whose round has come, until every game has ended. Which spectators were watching when a racer
        // went: only they can have been told.
        std::vector<bool> killed(games.size(), false);
        std::map<std::size_t, std::vector<bool>> watchingWhenGone;
        const auto noteWatchers = [&](std::size_t gone) {
            std::vector<bool>& watching = watchingWhenGone[gone];
            for (const auto& game : games) watching.push_back(game->output().find("watching\n") != std::string::npos);
        };
        const auto deadline = std::chrono::steady_clock::now() + kLongest;
        while (true) {
            if (scenario.serverKilledAt >= 0 && !serverKilled && std::ranges::any_of(games, [&](const auto& game) {
                    return game->output().find(fmt::format("round {}\n", scenario.serverKilledAt)) != std::string::npos;
                })) {
                kill(servers.front()->processId(), SIGKILL);
                serverKilled = true;
                killedAt = std::chrono::steady_clock::now();
                // The host's own server is gone with its room, and so is the way home of its game.
                for (std::size_t i = 0; i < games.size(); i += urls.size()) lostTheirServer.push_back(i);
            }
            bool running = false;
            for (std::size_t i = 0; i < games.size(); ++i) {
                if (killed[i] || games[i]->hasEnded()) continue;
                running = true;
                const int round = scenario.seats[i].killedAt;
                if (round >= 0 && games[i]->output().find(fmt::format("round {}\n", round)) != std::string::npos) {
                    noteWatchers(i);
                    kill(games[i]->id(), SIGKILL);
                    games[i]->waitForExit();
                    killed[i] = true;
                }
                if (!watchingWhenGone.contains(i) && games[i]->output().find("leaving\n") != std::string::npos) {
                    noteWatchers(i);
                }
            }
            if (!running) break;
            if (std::chrono::steady_clock::now() > deadline) {
                for (const auto& game : games) ADD_FAILURE() << "still running:\n" << game->output();
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
        // The others settle the dead server's rooms once it has been silent long enough.
        if (serverKilled) std::this_thread::sleep_until(killedAt + 9s);
        std::vector<std::string> serverOutputs;
        for (const auto& server : servers) serverOutputs.push_back(server->output());
        servers.clear();
        for (const std::size_t i : lostTheirServer) killed[i] = true;

        std::vector<Report> reports;
        for (std::size_t i = 0; i < games.size(); ++i) {
            reports.push_back(readReport(games[i]->output()));
            if (killed[i]) continue;
            EXPECT_TRUE(reports.back().isDone)
                << accounts_[i].name << " ended with " << games[i]->waitForExit() << ":\n"
                << games[i]->output();
            if (scenario.seats[i].crashesInPitLane) {
                // Mostly after a lane shift into it; at another pace the way there may lead through the entry.
                EXPECT_THAT(reports.back().pitLaneCrash, testing::StartsWith("crashed in the pit lane"))
                    << accounts_[i].name;
            }
            if (scenario.seats[i].role == Role::Intruder) {
                EXPECT_THAT(reports.back().refusal, testing::HasSubstr("ticket of your own")) << accounts_[i].name;
                EXPECT_FALSE(reports.back().hasEnteredWithoutTicket) << accounts_[i].name;
            }
            if (scenario.seats[i].role != Role::Watcher) continue;
            // A spectator is told of those who went away in the race, and its camera moves on from their boxes.
            EXPECT_FALSE(reports.back().staredAtAnEmptyBox) << accounts_[i].name;
            // What it is told is the reason in its results, in words: "Disconnected", or "Inactive" for one whose clock
            // ran out before it went.
            for (const auto& [gone, watching] : watchingWhenGone) {
                const std::string& name = accounts_[gone].name;
                const RaceView* end = endOf(reports.back());
                if (!watching[i] || !end || !end->claims.contains(name + " result")) continue;
                const std::string reason = end->claims.at(name + " result");
                if (reason.ends_with(" seconds")) continue;
                EXPECT_THAT(reports.back().heard, testing::Contains(name + outOfRaceNews(reason))) << accounts_[i].name;
            }
        }
        // With the room's server gone, the windows tell the race up to then, each in its own words of the loss.
        if (!serverKilled) compareViews(reports);
        for (std::size_t i = 0; serverKilled && i < games.size(); ++i) {
            EXPECT_THAT(games[i]->output(), testing::HasSubstr("lost the room: Disconnected from server!"))
                << accounts_[i].name;
            // And what that means for the race, and for a ticket room's tickets.
            const std::string note = scenario.mode == std::string_view("ticket")
                                         ? "no place in it counts and every ticket paid for it is refunded in full."
                                         : "no place in it counts.";
            EXPECT_THAT(games[i]->output(), testing::HasSubstr(note)) << accounts_[i].name;
            // And it goes back to the list of rooms, not to the menu.
            EXPECT_THAT(games[i]->output(), testing::HasSubstr("back at the room list")) << accounts_[i].name;
        }
        // A game that was in the dead server's room may show its balance before another server has settled the room.
        compareCredits(reports, serverKilled ? std::vector<bool>(games.size(), true) : killed, serverFolder);
        if (scenario.mode == std::string_view("ticket")) comparePots(racerCount);
        // Back at the list, a game shows the refund once another server has settled the room, without being opened
        // again.
        if (serverKilled && scenario.mode == std::string_view("ticket")) {
            TestServer books({.dataFolder = serverFolder, .database = database_});
            for (std::size_t i = 0; i < games.size(); ++i) {
                if (killed[i]) continue;
                ASSERT_TRUE(reports[i].listCredits) << accounts_[i].name;
                EXPECT_EQ(*reports[i].listCredits, books.service().balance(accounts_[i].id)) << accounts_[i].name;
            }
        }
        if (HasFailure()) {
            for (std::size_t i = 0; i < games.size(); ++i) {
                std::printf("--- %s\n%s", accounts_[i].name.c_str(), games[i]->output().c_str());
            }
            for (std::size_t i = 0; i < serverOutputs.size() && serverOutputs.size() > 1; ++i) {
                std::printf("--- server %zu\n%s", i, serverOutputs[i].c_str());
            }
        }
    }

    /// At each moment, every window that has it must say the same.
    static void compareViews(const std::vector<Report>& reports) {
        std::map<std::string, std::vector<RaceView>> byMoment;
        for (const Report& report : reports) {
            for (const RaceView& view : report.views) byMoment[momentOf(view)].push_back(view);
        }
        EXPECT_GE(byMoment.size(), 5u) << "too few rounds";
        for (const auto& [moment, views] : byMoment) EXPECT_THAT(disagreements(views), IsEmpty()) << moment;
        // Everybody who stayed saw the end.
        std::size_t ends = 0;
        for (const Report& report : reports) {
            if (report.isDone &&
                std::ranges::any_of(report.views, [](const RaceView& view) { return momentOf(view) == "end"; }))
                ++ends;
        }
        EXPECT_GE(ends, 2u);
    }

    /// What each game showed at home is its balance at the server, whose ledger adds up to it.
    void compareCredits(const std::vector<Report>& reports, const std::vector<bool>& killed,
                        const std::filesystem::path& serverFolder) {
        TestServer books({.dataFolder = serverFolder, .database = database_});
        for (std::size_t i = 0; i < reports.size(); ++i) {
            const UserId id = accounts_[i].id;
            double sum = 0;
            for (const LedgerEntry& entry : books.service().ledger(id)) sum += entry.income - entry.consume;
            EXPECT_EQ(books.service().balance(id), sum) << accounts_[i].name;
            if (!killed[i] && reports[i].credits) {
                EXPECT_EQ(*reports[i].credits, books.service().balance(id)) << accounts_[i].name;
            }
        }
    }

    /// Every racer paid into the pot, and was paid from it once: by place, or refunded.
    void comparePots(int racerCount) {
        TestServer books({.dataFolder = folder_.path() / "server", .database = database_});
        for (int i = 0; i < racerCount; ++i) {
            int paid = 0;
            for (const LedgerEntry& entry : books.service().ledger(accounts_[i].id)) {
                if (entry.description.starts_with("Ticket room, place") ||
                    entry.description == "Ticket room entry refunded")
                    ++paid;
            }
            EXPECT_EQ(paid, 1) << accounts_[i].name;
        }
    }

    TempFolder folder_;
    /// Where the servers' store is, when it is not in the server's folder.
    std::string database_;
    std::vector<TestAccount> accounts_;
};

class SeveralServers : public SeparateGames {};

TEST_P(SeparateGames, APrivateRoomBuiltTogetherAndWatchedWithABet) {
    // The racers go home at once, before the end may have been reported: the spectator must still see it finished.
    play({.mode = "private",
          .track = -1,
          .seats = {{.role = Role::Host, .hurries = true}, {.role = Role::Racer, .hurries = true}, {Role::Watcher}}});
}

TEST_P(SeparateGames, AWatchedPrivateRoomWhoseHostIsKilled) {
    play({.mode = "private", .seats = {{.role = Role::Host, .killedAt = 5}, {Role::Racer}, {Role::Watcher}}});
}

TEST_P(SeparateGames, APrivateRoomWithACrashInThePitLane) {
    play({.mode = "private", .seats = {{Role::Host}, {.role = Role::Racer, .crashesInPitLane = true}}});
}

TEST_P(SeparateGames, AHeatWithALeaver) {
    // A heat's racers always build their track.
    play({.mode = "heat", .track = -1, .seats = {{Role::Host}, {Role::Racer}, {.role = Role::Racer, .leavesAt = 6}}});
}

TEST_P(SeparateGames, ATicketRoomWithAKilledRacer) {
    play({.mode = "ticket", .seats = {{Role::Host}, {Role::Racer}, {.role = Role::Racer, .killedAt = 5}}});
}

TEST_P(SeparateGames, AGrandPrixEventStageWhoseHostIsKilledAndWhichTurnsAwayABorrowedCode) {
    play({.mode = "event",
          .seats = {
              {.role = Role::Host, .killedAt = 5}, {Role::Racer}, {Role::Racer}, {Role::Watcher}, {Role::Intruder}}});
}

TEST_P(SeveralServers, ATicketRoomWhoseRacersComeThroughThreeServers) {
    play({.mode = "ticket", .seats = {{Role::Host}, {Role::Racer}, {Role::Racer}}, .servers = 3, .speed = kSpeed / 3});
}

TEST_P(SeveralServers, APrivateRoomWatchedFromAnotherServer) {
    play({.mode = "private",
          .track = -1,
          .seats = {{Role::Host}, {Role::Racer}, {Role::Watcher}},
          .servers = 3,
          .speed = kSpeed / 3});
}

TEST_P(SeveralServers, ATicketRoomWhoseServerIsKilledMidRace) {
    play({.mode = "ticket",
          .seats = {{Role::Host}, {Role::Racer}, {Role::Racer}},
          .servers = 3,
          .serverKilledAt = 4,
          .speed = kSpeed / 3});
}

const std::pair<int, int> kSeeds = seedRange(1);

INSTANTIATE_TEST_SUITE_P(Seed, SeparateGames, testing::Range(kSeeds.first, kSeeds.second + 1),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Seed, SeveralServers, testing::Range(kSeeds.first, kSeeds.second + 1),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace vx
