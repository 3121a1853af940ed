// The server that the games on one machine share: whichever game needs it first starts it, every game finds it, and it
// outlives them all, with the accounts that the games kept before.
#include "engine/net/machine_server.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "contract/endpoints.h"
#include "engine/core/json.h"
#include "engine/net/curl_transport.h"
#include "server/server.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using namespace endpoints;

std::uint16_t freePort() {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

bool canListenOn(std::uint16_t port) {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const bool free = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return free;
}

/// The first of two free ports in a row, below the range from which the system hands out ports, so that no other
/// test's server takes the second.
std::uint16_t freePortPair() {
    for (int step = 0; step < 1000; ++step) {
        const auto port = static_cast<std::uint16_t>(20000 + (getpid() * 7 + step * 2) % 10000);
        if (canListenOn(port) && canListenOn(port + 1)) return port;
    }
    throw std::runtime_error("no two free ports in a row");
}

bool runs(pid_t id) { return waitpid(id, nullptr, WNOHANG) == 0; }

/// Ends it by its id, and waits.
void end(pid_t id) {
    ::kill(id, SIGKILL);
    waitpid(id, nullptr, 0);
}

class MachineServerTest : public testing::Test {
protected:
    MachineServerOptions machine() const {
        return {.dataFolder = folder.path() / "machine",
                .formerFolder = folder.path() / "ada/server",
                .port = port,
                .idleLimit = 30s};
    }

    Json ask(const std::string& base, std::string_view path, const Fields& fields) {
        const auto call = std::make_shared<HttpCall>();
        transport->send(formRequest(base + kApi + std::string(path), fields), call);
        for (const auto give = std::chrono::steady_clock::now() + 10s; !call->done;) {
            if (std::chrono::steady_clock::now() > give) throw std::runtime_error("no answer");
            transport->poll();
            std::this_thread::sleep_for(1ms);
        }
        return Json::parse(call->response.body);
    }
    Json askMachine(std::string_view path, const Fields& fields) {
        return ask(baseUrl({kDefaultHost, port}, false), path, fields);
    }
    bool signedIn(const std::string& token) {
        return askMachine(kDsLevel, {{"token", token}})["total_balance"].exists();
    }

    void TearDown() override {
        for (const pid_t id : servers) {
            if (runs(id)) end(id);
        }
    }

    TempFolder folder;
    std::uint16_t port = freePort();
    std::shared_ptr<HttpTransport> transport = makeCurlTransport();
    std::vector<pid_t> servers;
    const Fields ada{{"email", "ada@example.org"}, {"username", "Ada"}, {"password", "grid-lock"}};
};

TEST_F(MachineServerTest, OneServerOutlivesTheGamesThatStartItAndKeepsTheirAccounts) {
    {
        // What an earlier version of the game left: the accounts in its own folder.
        const Server former({.dataFolder = folder.path() / "ada/server", .listen = {kDefaultHost, 0}, .quick = true});
        ask(former.url(), kSignUp, ada);
    }

    // Two games that open together.
    std::optional<MachineServer> first(machine());
    std::optional<MachineServer> second(machine());
    std::jthread other([&] { second->keepAvailable(); });
    first->keepAvailable();
    other.join();
    for (const auto* game : {&first, &second}) {
        if ((*game)->started()) servers.push_back(*(*game)->started());
    }
    ASSERT_FALSE(servers.empty());
    // One that lost the port to the other ends at once.
    const auto running = [&] { return first->started().has_value() + second->started().has_value(); };
    for (const auto give = std::chrono::steady_clock::now() + 10s; running() > 1;) {
        if (std::chrono::steady_clock::now() > give) break;
        std::this_thread::sleep_for(20ms);
        first->keepAvailable();
        second->keepAvailable();
    }
    EXPECT_EQ(running(), 1) << "two servers run";

    const std::string token = askMachine(kSignIn, ada)["token"].text();
    ASSERT_FALSE(token.empty()) << "the former accounts are lost";
    EXPECT_TRUE(signedIn(token));

    // The games quit, and a new one finds the server still there.
    first.reset();
    second.reset();
    MachineServer third(machine());
    third.keepAvailable();
    EXPECT_FALSE(third.started());
    EXPECT_TRUE(signedIn(token));

    // When the server goes away, the next game to look starts another with the same data.
    for (const pid_t id : servers) end(id);
    MachineServer fourth(machine());
    fourth.keepAvailable();
    ASSERT_TRUE(fourth.started());
    servers.push_back(*fourth.started());
    EXPECT_TRUE(signedIn(token)) << "signed out by a change of host";
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "ada/server/vorlix.sqlite"));
}

constexpr uid_t kOtherUser = 65534;

/// A process of another user that listens on the port for a minute, once it listens.
pid_t listenAsOtherUser(std::uint16_t port) {
    const pid_t other = fork();
    if (other == 0) {
        // A socket belongs to the user who makes it.
        const bool isOther = setuid(kOtherUser) == 0;
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        const bool ready = isOther && bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                           listen(listener, 4) == 0;
        if (ready) sleep(60);
        _exit(ready ? 0 : 1);
    }
    for (const auto give = std::chrono::steady_clock::now() + 5s; listenersOf(port).empty();) {
        if (std::chrono::steady_clock::now() > give || !runs(other)) {
            end(other);
            throw std::runtime_error("the other user does not listen");
        }
        std::this_thread::sleep_for(10ms);
    }
    return other;
}

// A window of another user of the machine starts a server of that user, with the accounts in that user's home, and
// never talks to the first user's.
TEST_F(MachineServerTest, AnotherUsersServerIsNeverUsed) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can listen as another user";
    port = freePortPair();
    servers.push_back(listenAsOtherUser(port));
    EXPECT_THAT(listenersOf(port), testing::ElementsAre(kOtherUser));

    MachineServer game(machine());
    EXPECT_NE(game.port(), port);
    game.keepAvailable();
    ASSERT_TRUE(game.started()) << "the other user's server is taken for this user's";
    servers.push_back(*game.started());
    EXPECT_THAT(listenersOf(game.port()), testing::ElementsAre(geteuid()));
    EXPECT_FALSE(ask(baseUrl({kDefaultHost, game.port()}, false), kSignUp, ada)["token"].text().empty());
    // A second window of the user finds the same server.
    MachineServer second(machine());
    EXPECT_EQ(second.port(), game.port());
    second.keepAvailable();
    EXPECT_FALSE(second.started());
}

// Two users' games that open together both see the first port free, and one user's server takes it: the other's
// takes the next, before its game is told where to look.
TEST_F(MachineServerTest, APortThatAnotherUserTakesBeforeTheFirstLookIsGivenUp) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can listen as another user";
    port = freePortPair();
    MachineServer game(machine());
    ASSERT_EQ(game.port(), port);
    servers.push_back(listenAsOtherUser(port));
    game.keepAvailable();
    ASSERT_TRUE(game.started()) << "the game plays on without a server";
    servers.push_back(*game.started());
    EXPECT_EQ(game.port(), port + 1);
    EXPECT_THAT(listenersOf(game.port()), testing::ElementsAre(geteuid()));
    EXPECT_FALSE(ask(baseUrl({kDefaultHost, game.port()}, false), kSignUp, ada)["token"].text().empty());
}

}  // namespace
}  // namespace vx
