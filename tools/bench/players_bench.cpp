// How many players one separate vorlix-server holds with the p99 of every request and room message within 100 ms.
// Each player has a keep-alive HTTP connection and a room socket from an address of its own, six to a room, and pings
// the room every 2 s, sends a message to all its members every 2 to 4 s, asks for its balance every 10 s, uploads a
// race every 30 s, reads its ledger every 60 s and signs in again every 300 s, each chore begun at a random moment.
// The crowd grows in steps until the p99 passes 100 ms or something fails; the figures are those of the last step
// that held. Sign-ins are timed apart: a password's hash takes far longer than any other request.
//
// `players_postgres` does the same against one server and then two on one PostgreSQL database (a server of the
// bench's own, as the tests start it), each room on one of them, and tells how many times as many the two hold.
#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

#include "contract/address.h"
#include "server/store/accounts.h"
#include "server/web/secrets.h"
#include "tests/support/postgres_server.h"
#include "tests/support/server_process.h"
#include "tests/temp_folder.h"
#include "tools/bench/bench.h"
#include "tools/bench/player_crowd.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Each crowd is a process, whose descriptors hold two sockets a player.
constexpr int kCrowds = 6;
constexpr int kMostRooms = 8'000;
/// The rooms of the first step, and those that each step adds.
struct Steps {
    int first = 334;
    int added = 168;
};
/// On PostgreSQL, where each statement goes over a socket, one server holds fewer: smaller steps tell them apart.
constexpr Steps kPostgresSteps{.first = 84, .added = 84};
/// A step's players settle in (they come in faster than players do) before their step is measured.
constexpr auto kSettling = 4s;
constexpr auto kMeasured = 10s;
/// No step begins after this.
constexpr auto kLongest = 5min;
constexpr double kMostP99Ms = 100;
constexpr char kPassword[] = "pit-lane-crowd";

void raiseDescriptorLimit() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

/// The players' accounts and sign-in sessions, written straight into the server's data folder before it starts,
/// with one real hash of the one password: tens of thousands of sign-ups would take minutes.
CrowdPlan seedPlayers(backend::Database&& db) {
    CrowdPlan plan{.password = kPassword};
    backend::Accounts accounts{db};
    const std::string hash = backend::hashPassword(kPassword, false);
    db.transaction([&] {
        for (int player = 0; player < kMostRooms * kPlayersInARoom; ++player) {
            const std::string name = fmt::format("Racer{}", player);
            plan.emails.push_back(fmt::format("racer{}@example.org", player));
            plan.tokens.push_back(backend::newToken());
            const auto id = accounts.create(
                {.email = plan.emails.back(), .name = name, .countryCode = "DK", .device = "bench"}, hash);
            accounts.addSession(id, backend::hashToken(plan.tokens.back()));
        }
    });
    return plan;
}

/// Of the process, in seconds.
double processorSeconds(pid_t process) {
    std::ifstream stat(fmt::format("/proc/{}/stat", process));
    std::string field;
    // The name, the second field, is in brackets and may hold spaces.
    std::getline(stat, field, ')');
    double user = 0;
    double system = 0;
    for (int index = 3; index <= 15 && stat >> field; ++index) {
        if (index == 14) user = std::stod(field);
        if (index == 15) system = std::stod(field);
    }
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double residentMiB(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string word; status >> word;) {
        if (double kib = 0; word == "VmRSS:" && status >> kib) return kib / 1024;
    }
    return 0;
}

double p99Of(const std::vector<double>& samples) { return samples.empty() ? 0 : percentile(samples, 0.99); }

/// What one step of the crowd saw.
struct Step {
    int players = 0;
    /// Of every request but sign-ins, and every room message.
    double p99Ms = 0;
    double signInP99Ms = 0;
    /// Of the server, over the step.
    double cores = 0;
    double serverMiB = 0;
};

/// Grows the crowd against the servers, each room on one of them, until a step does not hold; the last that held. The
/// servers' cores are summed, and their memory is the largest one's; a server of several processes counts all of
/// them.
Step growCrowd(CrowdPlan plan, const std::vector<std::unique_ptr<ServerProcess>>& servers, Steps steps = {}) {
    plan.ports.clear();
    for (const auto& server : servers) plan.ports.push_back(parseUrl(server->url())->port);
    plan.crowds = kCrowds;
    std::vector<std::unique_ptr<Crowd>> crowds;
    for (int index = 0; index < kCrowds; ++index) {
        plan.index = index;
        crowds.push_back(std::make_unique<Crowd>(plan));
    }
    const auto serversProcessorSeconds = [&] {
        double seconds = 0;
        for (const auto& server : servers) {
            for (const pid_t process : server->processIds()) seconds += processorSeconds(process);
        }
        return seconds;
    };

    const auto end = Clock::now() + kLongest;
    Step held;
    for (int rooms = steps.first; rooms <= kMostRooms && Clock::now() < end; rooms += steps.added) {
        for (auto& crowd : crowds) crowd->grow(rooms);
        std::this_thread::sleep_for(kSettling);
        for (auto& crowd : crowds) crowd->startMeasuring();
        const double processorBefore = serversProcessorSeconds();
        const auto start = Clock::now();
        std::this_thread::sleep_for(kMeasured);
        const double cores =
            (serversProcessorSeconds() - processorBefore) / std::chrono::duration<double>(Clock::now() - start).count();

        std::vector<double> requests;
        std::vector<double> messages;
        std::vector<double> signIns;
        std::string failure;
        for (auto& crowd : crowds) {
            const CrowdReport seen = crowd->report();
            requests.insert(requests.end(), seen.requests.begin(), seen.requests.end());
            messages.insert(messages.end(), seen.messages.begin(), seen.messages.end());
            signIns.insert(signIns.end(), seen.signIns.begin(), seen.signIns.end());
            if (failure.empty()) failure = seen.failure;
        }
        std::vector<double> delays = requests;
        delays.insert(delays.end(), messages.begin(), messages.end());
        double serverMiB = 0;
        for (const auto& server : servers) {
            double mib = 0;
            for (const pid_t process : server->processIds()) mib += residentMiB(process);
            serverMiB = std::max(serverMiB, mib);
        }
        const Step step{.players = rooms * kPlayersInARoom,
                        .p99Ms = p99Of(delays),
                        .signInP99Ms = p99Of(signIns),
                        .cores = cores,
                        .serverMiB = serverMiB};
        fmt::print(
            stderr,
            "players {}: p99 {:.1f} ms (requests {:.1f}, messages {:.1f}), sign-in p99 {:.0f} ms, servers {:.1f} "
            "cores, {:.0f} MiB{}\n",
            step.players, step.p99Ms, p99Of(requests), p99Of(messages), step.signInP99Ms, step.cores, step.serverMiB,
            failure.empty() ? "" : "; " + failure);
        if (!failure.empty() || step.p99Ms > kMostP99Ms) break;
        held = step;
    }
    // A first step that fails holds nobody: that is a failure to tell, not figures of zero.
    if (held.players == 0) throw std::runtime_error("not even the first step held its p99 within 100 ms");
    return held;
}

void reportStep(std::string_view prefix, const Step& held) {
    report(fmt::format("{}_p99_100ms", prefix), held.players, "players");
    report(fmt::format("{}_p99_ms", prefix), held.p99Ms, "ms");
    report(fmt::format("{}_sign_in_p99_ms", prefix), held.signInP99Ms, "ms");
    report(fmt::format("{}_server_cores", prefix), held.cores, "cores");
    report(fmt::format("{}_server_mib", prefix), held.serverMiB, "MiB");
}

void measurePlayers() {
    raiseDescriptorLimit();
    backend::initialiseSecrets();
    const TempFolder folder;
    const CrowdPlan plan =
        seedPlayers(backend::Database(folder.path() / "vorlix.sqlite", false, [] { return std::time(nullptr); }));
    std::vector<std::unique_ptr<ServerProcess>> servers;
    servers.push_back(std::make_unique<ServerProcess>(folder.path()));
    reportStep("players", growCrowd(plan, servers));
}

void measurePlayersOnPostgres() {
    if (const std::string missing = PostgresServer::whyMissing(); !missing.empty()) throw std::runtime_error(missing);
    raiseDescriptorLimit();
    backend::initialiseSecrets();
    PostgresServer postgres;
    std::vector<int> held;
    for (const int count : {1, 2}) {
        const std::string database = postgres.newDatabase();
        const CrowdPlan plan = seedPlayers(
            backend::Database(backend::DatabaseAddress{backend::DatabaseAddress::Kind::PostgreSQL, database}, false,
                              [] { return std::time(nullptr); }));
        std::vector<TempFolder> folders(static_cast<std::size_t>(count));
        std::vector<std::unique_ptr<ServerProcess>> servers;
        for (const TempFolder& folder : folders) {
            servers.push_back(
                std::make_unique<ServerProcess>(folder.path(), std::vector<std::string>{"--database", database}));
        }
        const Step step = growCrowd(plan, servers, kPostgresSteps);
        reportStep(fmt::format("players_postgres_{}_servers", count), step);
        held.push_back(step.players);
    }
    report("players_postgres_two_servers_to_one", static_cast<double>(held[1]) / held[0], "times");
}

const Measurement kPlayers("players", measurePlayers);
const Measurement kPlayersOnPostgres("players_postgres", measurePlayersOnPostgres);

}  // namespace
}  // namespace vx
