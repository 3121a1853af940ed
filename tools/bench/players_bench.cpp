// How many players one separate vorlix-server holds with the p99 of every request and room message within 100 ms.
// Each player has a keep-alive HTTP connection and a room socket from an address of its own, six to a room, and pings
// the room every 2 s, sends a message to all its members every 2 to 4 s, asks for its balance every 10 s, uploads a
// race every 30 s, reads its ledger every 60 s and signs in again every 300 s, each chore begun at a random moment.
// Sign-ins are timed apart: a password's hash takes far longer than any other request.
//
// The number is found in two rounds, so that it takes a few minutes: the crowd grows by half again at each step until
// a step does not hold (the p99 passes 100 ms or something fails); then fresh servers on the same store meet a crowd
// that grows as before, unmeasured, to the last step that held, and on from there in sixths of the step that failed.
//
// `players_postgres` does the same against one server and then two on one PostgreSQL database (a server of the
// bench's own, as the tests start it), each room on one of them, and tells how many times as many the two hold. Two
// servers on one machine would share its cores, so each server is given a set of cores of its own, as a machine of its
// own would give it, the one server too; PostgreSQL, the crowds and the bench share the cores that are left.
#include <fmt/format.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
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
/// A server holds two descriptors a player, and a process here at most 20,000: a server is given no more rooms.
constexpr int kMostRoomsPerServer = 1'600;
/// `players` brings up to this many rooms to its one server, which takes more processes where one has too few
/// descriptors.
constexpr int kMostRoomsOfOneServer = 4'000;
/// The rooms of the first step; each step after it has half as many again, and one step is the mark.
constexpr int kFirstRooms = 168;
constexpr double kGrowth = 1.5;
/// 20,004 players, the most that one server is held to serve: its figures are printed whatever comes after.
constexpr int kMarkRooms = 3'334;
/// The second round parts the gap between the last step that held and the one that failed in as many steps.
constexpr int kFineSteps = 6;
/// A step's players settle in (they come in faster than players do) before their step is measured.
constexpr auto kSettling = 4s;
constexpr auto kMeasured = 10s;
constexpr double kMostP99Ms = 100;
constexpr char kPassword[] = "pit-lane-crowd";
/// Of each server of `players_postgres`: a small machine's.
constexpr int kCoresPerServer = 3;
/// What the bench, its crowds and PostgreSQL keep at least.
constexpr int kLeastCoresLeft = 4;

void raiseDescriptorLimit() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

/// The players' accounts and sign-in sessions, written straight into the store before the servers start, with one
/// real hash of the one password: tens of thousands of sign-ups would take minutes.
CrowdPlan seedPlayers(backend::Database&& db, int rooms) {
    CrowdPlan plan{.password = kPassword};
    backend::Accounts accounts{db};
    const std::string hash = backend::hashPassword(kPassword, false);
    db.transaction([&] {
        for (int player = 0; player < rooms * kPlayersInARoom; ++player) {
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

/// Each page that the process shares counts as its share of the page, so that a sum over the server's processes
/// counts once the program and libraries that its helpers have too.
double proportionalMiB(pid_t process) {
    std::ifstream memory(fmt::format("/proc/{}/smaps_rollup", process));
    for (std::string word; memory >> word;) {
        if (double kib = 0; word == "Pss:" && memory >> kib) return kib / 1024;
    }
    return 0;
}

std::vector<pid_t> everyProcessOf(const ServerProcess& server) {
    std::vector<pid_t> processes = server.processIds();
    std::ranges::copy(server.hashingHelperIds(), std::back_inserter(processes));
    return processes;
}

double p99Of(const std::vector<double>& samples) { return samples.empty() ? 0 : percentile(samples, 0.99); }

/// The cores of this process, split: a set of its own for each server, and the rest for the bench, its crowds and
/// whatever else it starts. A thread's set is taken by what it starts.
class CoreSets {
public:
    CoreSets(int servers, int each) {
        sched_getaffinity(0, sizeof all_, &all_);
        std::vector<int> cores;
        for (int core = 0; core < CPU_SETSIZE; ++core) {
            if (CPU_ISSET(core, &all_)) cores.push_back(core);
        }
        if (std::ssize(cores) < servers * each + kLeastCoresLeft) {
            throw std::runtime_error(fmt::format("{} servers of {} cores each need {} cores; this process has {}",
                                                 servers, each, servers * each + kLeastCoresLeft, cores.size()));
        }
        // The servers take the last cores, the rest the first.
        CPU_ZERO(&rest_);
        servers_.resize(static_cast<std::size_t>(servers));
        for (cpu_set_t& set : servers_) CPU_ZERO(&set);
        const auto forRest = std::ssize(cores) - servers * each;
        for (std::ptrdiff_t index = 0; index < std::ssize(cores); ++index) {
            const int core = cores[static_cast<std::size_t>(index)];
            if (index < forRest) {
                CPU_SET(core, &rest_);
            } else {
                CPU_SET(core, &servers_[static_cast<std::size_t>((index - forRest) / each)]);
            }
        }
        restCount_ = static_cast<int>(forRest);
        sched_setaffinity(0, sizeof rest_, &rest_);
    }
    /// This thread goes back to all the cores it had.
    ~CoreSets() { sched_setaffinity(0, sizeof all_, &all_); }
    CoreSets(const CoreSets&) = delete;
    CoreSets& operator=(const CoreSets&) = delete;

    int restCount() const { return restCount_; }

    /// What `start` starts runs on the server's cores.
    template <class Start>
    auto onServerCores(int server, Start&& start) {
        sched_setaffinity(0, sizeof(cpu_set_t), &servers_.at(static_cast<std::size_t>(server)));
        struct Back {
            const cpu_set_t& rest;
            ~Back() { sched_setaffinity(0, sizeof rest, &rest); }
        } back{rest_};
        return std::forward<Start>(start)();
    }

private:
    cpu_set_t all_{};
    cpu_set_t rest_{};
    std::vector<cpu_set_t> servers_;
    int restCount_ = 0;
};

using Servers = std::vector<std::unique_ptr<ServerProcess>>;
/// Starts the servers of a try, on the same store each time.
using ServerStarter = std::function<Servers()>;

/// What one step of the crowd saw.
struct Step {
    int rooms = 0;
    int players = 0;
    /// Of every request but sign-ins, and every room message.
    double p99Ms = 0;
    double signInP99Ms = 0;
    /// Of the servers over the step, summed.
    double cores = 0;
    /// Of the largest server.
    double serverMiB = 0;
    /// The first failure, or empty.
    std::string failure;

    bool holds() const { return failure.empty() && p99Ms <= kMostP99Ms; }
};

/// Servers and the crowds that play on them, each room on one of them; all of them end with it.
class Trial {
public:
    Trial(CrowdPlan plan, const ServerStarter& start) : servers_(start()) {
        plan.ports.clear();
        for (const auto& server : servers_) plan.ports.push_back(parseUrl(server->url())->port);
        plan.crowds = kCrowds;
        for (int index = 0; index < kCrowds; ++index) {
            plan.index = index;
            crowds_.push_back(std::make_unique<Crowd>(plan));
        }
    }

    /// Brings the crowd to `rooms`, and lets it settle there.
    void settleAt(int rooms) {
        // The crowds bring their players in side by side.
        for (auto& crowd : crowds_) crowd->startGrowing(rooms);
        for (auto& crowd : crowds_) crowd->waitUntilGrown();
        std::this_thread::sleep_for(kSettling);
    }

    /// The same, and measures it there.
    Step measureAt(int rooms) {
        settleAt(rooms);
        for (auto& crowd : crowds_) crowd->startMeasuring();
        const double processorBefore = serversProcessorSeconds();
        const auto start = Clock::now();
        std::this_thread::sleep_for(kMeasured);
        const double cores =
            (serversProcessorSeconds() - processorBefore) / std::chrono::duration<double>(Clock::now() - start).count();

        std::vector<double> requests;
        std::vector<double> messages;
        std::vector<double> signIns;
        Step step{.rooms = rooms, .players = rooms * kPlayersInARoom, .cores = cores};
        for (auto& crowd : crowds_) {
            const CrowdReport seen = crowd->report();
            requests.insert(requests.end(), seen.requests.begin(), seen.requests.end());
            messages.insert(messages.end(), seen.messages.begin(), seen.messages.end());
            signIns.insert(signIns.end(), seen.signIns.begin(), seen.signIns.end());
            if (step.failure.empty()) step.failure = seen.failure;
        }
        std::vector<double> delays = requests;
        delays.insert(delays.end(), messages.begin(), messages.end());
        step.p99Ms = p99Of(delays);
        step.signInP99Ms = p99Of(signIns);
        // A server of several processes counts all of them, and those that hash its passwords.
        for (const auto& server : servers_) {
            double mib = 0;
            for (const pid_t process : everyProcessOf(*server)) mib += proportionalMiB(process);
            step.serverMiB = std::max(step.serverMiB, mib);
        }
        fmt::print(
            stderr,
            "players {}: p99 {:.1f} ms (requests {:.1f}, messages {:.1f}), sign-in p99 {:.0f} ms, servers {:.1f} "
            "cores, {:.0f} MiB{}\n",
            step.players, step.p99Ms, p99Of(requests), p99Of(messages), step.signInP99Ms, step.cores, step.serverMiB,
            step.failure.empty() ? "" : "; " + step.failure);
        return step;
    }

private:
    double serversProcessorSeconds() const {
        double seconds = 0;
        for (const auto& server : servers_) {
            for (const pid_t process : everyProcessOf(*server)) seconds += processorSeconds(process);
        }
        return seconds;
    }

    // The crowds leave before their servers end.
    Servers servers_;
    std::vector<std::unique_ptr<Crowd>> crowds_;
};

int nextStep(int rooms, int mostRooms) {
    const int next = std::min(mostRooms, static_cast<int>(rooms * kGrowth));
    return rooms < kMarkRooms && kMarkRooms < next && kMarkRooms < mostRooms ? kMarkRooms : next;
}

/// The most players that hold, to within a sixth of a step, with the figures of the step that found it; up to
/// `mostRooms` rooms.
Step largestThatHolds(const CrowdPlan& plan, const ServerStarter& start, int mostRooms) {
    Step held;
    int failed = 0;
    std::vector<int> ramp;
    {
        Trial trial(plan, start);
        for (int rooms = kFirstRooms;; rooms = nextStep(rooms, mostRooms)) {
            Step step = trial.measureAt(rooms);
            if (!step.holds()) {
                failed = rooms;
                break;
            }
            held = std::move(step);
            ramp.push_back(rooms);
            if (rooms == mostRooms) break;
        }
    }
    if (failed == 0) {
        fmt::print(stderr, "every step held, up to the most players this bench brings ({})\n", held.players);
        return held;
    }
    // The crowd comes in as before, unmeasured, to the last step that held: a crowd that came at once would measure
    // how fast a server takes in newcomers, not how many it holds.
    Trial trial(plan, start);
    for (const int rooms : ramp) trial.settleAt(rooms);
    const int lastHeld = held.rooms;
    for (int part = 1; part < kFineSteps; ++part) {
        const int rooms = lastHeld + (failed - lastHeld) * part / kFineSteps;
        if (rooms <= held.rooms) continue;
        Step step = trial.measureAt(rooms);
        if (!step.holds()) break;
        held = std::move(step);
    }
    // A crowd that nothing holds is a failure to tell, not figures of zero.
    if (held.players == 0) throw std::runtime_error("not even the smallest crowd held its p99 within 100 ms");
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
        seedPlayers(backend::Database(folder.path() / "vorlix.sqlite", false, [] { return std::time(nullptr); }),
                    kMostRoomsOfOneServer);
    const auto start = [&] {
        Servers servers;
        servers.push_back(std::make_unique<ServerProcess>(folder.path()));
        return servers;
    };
    reportStep("players", largestThatHolds(plan, start, kMostRoomsOfOneServer));
}

void measurePlayersOnPostgres() {
    if (const std::string missing = PostgresServer::whyMissing(); !missing.empty()) throw std::runtime_error(missing);
    raiseDescriptorLimit();
    backend::initialiseSecrets();
    CoreSets cores(2, kCoresPerServer);
    fmt::print(stderr,
               "Each server runs on {} cores of its own, as on a machine of its own; PostgreSQL, the crowds and the "
               "bench share the other {}.\n",
               kCoresPerServer, cores.restCount());
    report("players_postgres_cores_per_server", kCoresPerServer, "cores");
    PostgresServer postgres;
    std::vector<int> held;
    for (const int count : {1, 2}) {
        const std::string database = postgres.newDatabase();
        const CrowdPlan plan = seedPlayers(
            backend::Database(backend::DatabaseAddress{backend::DatabaseAddress::Kind::PostgreSQL, database}, false,
                              [] { return std::time(nullptr); }),
            count * kMostRoomsPerServer);
        std::vector<TempFolder> folders(static_cast<std::size_t>(count));
        const auto start = [&] {
            Servers servers;
            for (int server = 0; server < count; ++server) {
                servers.push_back(cores.onServerCores(server, [&] {
                    return std::make_unique<ServerProcess>(folders[static_cast<std::size_t>(server)].path(),
                                                           std::vector<std::string>{"--database", database});
                }));
            }
            return servers;
        };
        const Step step = largestThatHolds(plan, start, count * kMostRoomsPerServer);
        reportStep(fmt::format("players_postgres_{}_servers", count), step);
        held.push_back(step.players);
    }
    report("players_postgres_two_servers_to_one", static_cast<double>(held[1]) / held[0], "times");
}

const Measurement kPlayers("players", measurePlayers);
const Measurement kPlayersOnPostgres("players_postgres", measurePlayersOnPostgres);

}  // namespace
}  // namespace vx
