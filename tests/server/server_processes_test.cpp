// A vorlix-server whose processes have few descriptors starts another process once the first runs short of them. The
// two are one server to its players: one balance and one ledger whichever process a request reaches, the limits of
// an address counted over both, a room whose members came through either, and a process that dies is started again
// with nothing of its counts left behind.
#include "server/server_processes.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <thread>

#include "contract/prices.h"
#include "tests/server/hand_clients.h"
#include "tests/support/server_process.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// The descriptors of each process: past seven eighths of the 172 that connections may take, it is short of them.
constexpr rlim_t kDescriptors = 300;
constexpr int kMostCrowd = 400;

/// The process that holds the server's end of the client's socket.
pid_t holderOf(int clientSocket, const std::vector<pid_t>& processes) {
    sockaddr_in own{};
    socklen_t length = sizeof own;
    getsockname(clientSocket, reinterpret_cast<sockaddr*>(&own), &length);
    const std::string clientEnd = fmt::format("{:08X}:{:04X}", htonl(ntohl(own.sin_addr.s_addr)), ntohs(own.sin_port));
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    std::string inode;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, user, timeout, node;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> user >> timeout >> node;
        // A connection that no process has taken yet has no inode.
        if (remote == clientEnd && node != "0") inode = node;
    }
    if (inode.empty()) return -1;
    for (const pid_t process : processes) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", process), error)) {
            if (std::filesystem::read_symlink(entry.path(), error).string() == "socket:[" + inode + "]") return process;
        }
    }
    return -1;
}

/// The same, once a process has taken the connection from the queue: on a busy machine that can take a moment.
pid_t takerOf(int clientSocket, const std::vector<pid_t>& processes) {
    pid_t holder = holderOf(clientSocket, processes);
    for (const auto end = Clock::now() + 5s; holder < 0 && Clock::now() < end;
         holder = holderOf(clientSocket, processes)) {
        std::this_thread::sleep_for(20ms);
    }
    return holder;
}

// A process that is still starting takes no connection yet; counting it as short of descriptors started a third one
// while the second, started again after it died, was on its way.
TEST(ServerProcessPlaces, AnotherIsStartedOnlyWhenEveryLiveOneIsReadyAndCrowded) {
    constexpr ServingProcess crowded{.live = true, .ready = true, .crowded = true};
    constexpr ServingProcess roomy{.live = true, .ready = true};
    constexpr ServingProcess starting{.live = true};
    constexpr ServingProcess free{};
    const struct {
        std::vector<ServingProcess> places;
        std::optional<std::size_t> another;
    } cases[] = {
        {{crowded, free, free}, 1},
        {{crowded, crowded, free}, 2},
        {{free, crowded, free}, 0},
        {{crowded, roomy, free}, std::nullopt},
        {{crowded, starting, free}, std::nullopt},
        {{starting, free}, std::nullopt},
        {{crowded, crowded}, std::nullopt},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        EXPECT_EQ(placeForAnother(cases[index].places), cases[index].another) << "case " << index;
    }
}

class ServerProcesses : public testing::Test {
protected:
    void SetUp() override {
        WebService service({.dataFolder = folder.path(), .quick = true});
        ada = signUpBeforehand(service, "Ada", 1'000'000);
        ben = signUpBeforehand(service, "Ben", 1'000'000);
    }

    void start(std::vector<std::string> limits = {}) {
        std::vector<std::string> options;
        for (std::string& limit : limits) options.insert(options.end(), {"--limit", std::move(limit)});
        server = std::make_unique<ServerProcess>(folder.path(), options);
        port = static_cast<std::uint16_t>(std::stoi(server->url().substr(server->url().rfind(':') + 1)));
        // The processes that it starts from now on inherit the limit of the first.
        const rlimit few{kDescriptors, kDescriptors};
        for (const pid_t process : server->processIds()) ASSERT_EQ(prlimit(process, RLIMIT_NOFILE, &few, nullptr), 0);
        ASSERT_EQ(server->processIds().size(), 2U) << "the server runs in processes of their own on this machine";
    }

    /// The server's processes that serve, the first of them first.
    std::vector<pid_t> serving() {
        std::vector<pid_t> processes = server->processIds();
        processes.erase(processes.begin());
        return processes;
    }

    /// Idle connections from addresses of their own, until the server has started a second process.
    void crowd() {
        for (int client = 0; client < kMostCrowd && serving().size() < 2; ++client) {
            crowded.push_back(std::make_unique<KeptLine>(port, loopback(1 + client / 200, 1 + client % 200)));
            if (client % 25 == 24) std::this_thread::sleep_for(100ms);
        }
        for (const auto end = Clock::now() + 10s; serving().size() < 2 && Clock::now() < end;) {
            std::this_thread::sleep_for(50ms);
        }
        ASSERT_EQ(serving().size(), 2U) << "no second process came; the server said:\n" << server->output();
        // Until the second one takes connections: the first takes them while it does not.
        for (const auto end = Clock::now() + 20s; Clock::now() < end; std::this_thread::sleep_for(50ms)) {
            const int client = static_cast<int>(crowded.size());
            crowded.push_back(std::make_unique<KeptLine>(port, loopback(1 + client / 200, 1 + client % 200)));
            if (takerOf(crowded.back()->descriptor(), serving()) == serving().at(1)) return;
        }
        FAIL() << "the second process takes no connection; the server said:\n" << server->output();
    }

    TempFolder folder;
    Account ada;
    Account ben;
    std::unique_ptr<ServerProcess> server;
    std::uint16_t port = 0;
    std::vector<std::unique_ptr<KeptLine>> crowded;
};

TEST_F(ServerProcesses, APlayerServedByBothHasOneBalanceAndOneLedger) {
    start();
    KeptLine first(port, loopback(30, 1));
    ASSERT_NO_FATAL_FAILURE(crowd());
    KeptLine second(port, loopback(30, 2));
    ASSERT_NE(takerOf(first.descriptor(), serving()), takerOf(second.descriptor(), serving()));

    // A player carries six weather parts at most, however the purchases are spread.
    std::atomic<int> bought{0};
    const auto buy = [&](KeptLine& line) {
        for (int purchase = 0; purchase < 10; ++purchase) {
            const Json reply =
                line.post(endpoints::kPurchaseStratPart,
                          {{webFields::kToken, ada.token},
                           {webFields::purchaseStratPart::kStratPart, webFields::stratParts::kWeather.shopKey}});
            const bool done = reply.value("status", "") == "success";
            bought += done;
            // Refused for the limit, never failed for the other process's transaction.
            if (!done) EXPECT_EQ(reply.value("message", ""), "You cannot carry more of this strat part.");
        }
    };
    const double before = checkedBalance(port, ada);
    {
        std::jthread one([&] { buy(first); });
        std::jthread other([&] { buy(second); });
    }
    EXPECT_EQ(bought, 6);
    const auto balanceOn = [&](KeptLine& line) {
        return line.post(endpoints::kDsLevel, {{webFields::kToken, ada.token}}).value("total_balance", -1.0);
    };
    const double fromFirst = balanceOn(first);
    EXPECT_EQ(balanceOn(second), fromFirst);
    EXPECT_EQ(checkedBalance(port, ada), fromFirst);
    EXPECT_EQ(before - fromFirst, bought * prices::kStratPart);
}

TEST_F(ServerProcesses, AnAddressHasItsConnectionsCountedOverBothAndADeadProcessGivesBackItsOwn) {
    start({"connections-per-address=30"});
    const std::uint32_t address = loopback(31, 1);
    std::vector<std::unique_ptr<KeptLine>> lines;
    // How many of `count` new connections from the address the server refuses; those it takes stay open.
    const auto refusedOf = [&](int count) {
        const auto refusal = [](KeptLine& line, std::chrono::milliseconds patience) {
            return line.heard(patience).find("Too many connections come from your address.") != std::string::npos;
        };
        int refused = 0;
        std::vector<std::unique_ptr<KeptLine>> unrefused;
        for (int line = 0; line < count; ++line) {
            auto kept = std::make_unique<KeptLine>(port, address);
            if (refusal(*kept, 100ms)) {
                ++refused;
            } else {
                unrefused.push_back(std::move(kept));
            }
        }
        // On a busy machine a refusal can come later than that: each is looked for once more.
        std::this_thread::sleep_for(500ms);
        for (auto& kept : unrefused) {
            if (refusal(*kept, 1ms)) {
                ++refused;
            } else {
                lines.push_back(std::move(kept));
            }
        }
        return refused;
    };
    EXPECT_EQ(refusedOf(20), 0);
    ASSERT_NO_FATAL_FAILURE(crowd());
    const std::size_t onTheFirst = lines.size();
    EXPECT_EQ(refusedOf(20), 10);
    const std::vector<pid_t> processes = serving();
    int onTheSecond = 0;
    for (std::size_t line = onTheFirst; line < lines.size(); ++line) {
        onTheSecond += takerOf(lines[line]->descriptor(), processes) == processes[1];
    }
    ASSERT_GT(onTheSecond, 0) << "every new connection went to the first process";

    // What the second held goes with it; the first process's connections stay, and so does the limit.
    ASSERT_EQ(::kill(processes[1], SIGKILL), 0) << "the second process had ended; the server said:\n"
                                                << server->output();
    for (const auto end = Clock::now() + 10s; Clock::now() < end; std::this_thread::sleep_for(50ms)) {
        const std::vector<pid_t> now = serving();
        if (now.size() == 2 && now[1] != processes[1]) break;
    }
    const std::vector<pid_t> after = serving();
    ASSERT_EQ(after.size(), 2U);
    EXPECT_NE(after[1], processes[1]) << "the dead process was not started again";
    std::this_thread::sleep_for(500ms);
    const int keptOpen = 30 - onTheSecond;
    EXPECT_EQ(refusedOf(35 - keptOpen), 35 - 30);
    EXPECT_EQ(checkedBalance(port, ada), 1'000'000);
}

// Each process holds the rooms that were made on it; a player who asks another for one is sent there.
TEST_F(ServerProcesses, ARoomHasMembersWhoCameThroughEitherProcess) {
    start();
    RawRoomSocket host(port, loopback(32, 1));
    host.enter("v1", ada.token, "Paddock");
    {
        // The room lets go of a member silent for 10 s, and crowding can take longer on a busy machine.
        const std::jthread pinging([&host](const std::stop_token& stop) {
            for (int ping = 0; ping < 600 && !stop.stop_requested(); ++ping) {
                if (ping % 10 == 0) host.send(room_request::Ping{});
                std::this_thread::sleep_for(100ms);
            }
        });
        ASSERT_NO_FATAL_FAILURE(crowd());
    }
    RawRoomSocket guest(port, loopback(32, 2));
    guest.enter("v1", ben.token, "Paddock");
    host.send(room_request::Send{.target = RoomTarget::All, .name = "PositionUpdate", .arguments = {7}});
    bool heard = false;
    for (const auto end = Clock::now() + 5s; !heard && Clock::now() < end && guest.fill();) {
        while (const auto event = guest.next()) {
            const auto* message = std::get_if<room_event::Message>(&*event);
            heard = heard || (message && message->name == "PositionUpdate");
        }
    }
    EXPECT_TRUE(heard);
}

}  // namespace
}  // namespace vx
