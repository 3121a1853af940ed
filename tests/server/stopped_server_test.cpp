// vorlix-server told to stop lets its port go and closes its idle connections at once, answers every request that it
// had taken, sign-ins and sign-ups that wait for a password's hash among them, and ends within its patience; what it
// answered as done is there when it starts again, and the mail that it said it sent has gone. A terminal's interrupt
// reaches every process of the server at once, and the first passes its own on besides: that is still one stop, not
// two. A second stop ends it at once.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

#include "server/server.h"
#include "tests/server/hand_clients.h"
#include "tests/server/hand_relay.h"
#include "tests/support/server_process.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr char kPassword[] = "kerb-line";

std::uint16_t portOf(const ServerProcess& server) {
    return static_cast<std::uint16_t>(std::stoi(server.url().substr(server.url().rfind(':') + 1)));
}

bool listening(std::uint16_t port) {
    const int line = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const bool connected = connect(line, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(line);
    return connected;
}

std::string emailOf(int racer) { return fmt::format("racer{}@example.org", racer); }

struct Stop {
    int signal;
    /// To every process of the server, its password-hashing helpers too, as a terminal sends its interrupt and a
    /// service manager may send its stop; else to the first alone.
    bool toEveryProcess;
};

void PrintTo(const Stop& stop, std::ostream* out) {
    *out << strsignal(stop.signal) << (stop.toEveryProcess ? " to every process" : " to the first");
}

class StoppedServer : public testing::TestWithParam<Stop> {};

TEST_P(StoppedServer, AnswersWhatItHadTakenEndsInTimeAndKeepsWhatItAnswered) {
    constexpr int kSignIns = 12;
    constexpr int kSignUps = 8;
    TempFolder folder;
    auto server = std::make_unique<ServerProcess>(folder.path());
    std::uint16_t port = portOf(*server);
    const auto signUp = [](KeptLine& line, int racer) {
        line.send("POST", endpoints::kSignUp,
                  {{"email", emailOf(racer)}, {"username", fmt::format("Racer{}", racer)}, {"password", kPassword}});
    };

    // Each line's first request is answered, so a process of the server holds the connection, which then waits for
    // the next. Those that sign in have signed up first, each its own account, stored at the full cost.
    std::vector<std::unique_ptr<KeptLine>> lines;
    for (int line = 0; line <= kSignIns + kSignUps; ++line) {
        // Each from an address of its own, as players are.
        lines.push_back(std::make_unique<KeptLine>(port, loopback(40, 1 + line)));
        line < kSignIns ? signUp(*lines.back(), line) : lines.back()->send("GET", endpoints::kVersion);
    }
    for (int line = 0; line <= kSignIns + kSignUps; ++line) {
        const std::string answer = lines[line]->answer();
        ASSERT_NE(KeptLine::wholeAnswerSize(answer), 0U) << "line " << line;
        if (line < kSignIns) ASSERT_EQ(KeptLine::bodyOf(answer).value("status", ""), "success") << answer;
    }
    KeptLine& idle = *lines.back();
    for (int line = 0; line < kSignIns + kSignUps; ++line) {
        if (line < kSignIns) {
            lines[line]->send("POST", endpoints::kSignIn, {{"email", emailOf(line)}, {"password", kPassword}});
        } else {
            signUp(*lines[line], line);
        }
    }
    std::vector<pid_t> told{server->processId()};
    if (GetParam().toEveryProcess) {
        told = server->processIds();
        for (const pid_t helper : server->hashingHelperIds()) told.push_back(helper);
    }
    const auto stopped = Clock::now();
    for (const pid_t process : told) ASSERT_EQ(kill(process, GetParam().signal), 0);

    bool portFree = false;
    for (const auto end = stopped + 3s; !portFree && Clock::now() < end; std::this_thread::sleep_for(10ms)) {
        portFree = !listening(port);
    }
    EXPECT_TRUE(portFree) << "the port was still taken 3 s after the stop";
    EXPECT_TRUE(idle.closedWithin(3s)) << "an idle connection was kept open";

    std::vector<std::string> tokens;
    std::vector<int> signedUp;
    for (int line = 0; line < kSignIns + kSignUps; ++line) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(stopped + kStopPatience - Clock::now());
        const std::string answer = lines[line]->answer(std::max(left, 100ms));
        ASSERT_NE(KeptLine::wholeAnswerSize(answer), 0U) << "request " << line << " got no whole answer: " << answer;
        const Json reply = KeptLine::bodyOf(answer);
        const bool done = reply.value("status", "") == "success" && !reply.value("token", "").empty();
        if (!done) EXPECT_FALSE(reply.value("message", "").empty()) << "a refusal without words: " << answer;
        if (done && line < kSignIns) tokens.push_back(reply.value("token", ""));
        if (done && line >= kSignIns) signedUp.push_back(line);
        EXPECT_TRUE(lines[line]->closedWithin(2s)) << "request " << line << ": the connection stayed open";
    }
    EXPECT_EQ(server->waitForExit(), 0) << server->output();
    EXPECT_LE(Clock::now() - stopped, kStopPatience + 1s);
    // Each was refused in words at the worst, but a server at rest does them all.
    EXPECT_EQ(tokens.size(), static_cast<std::size_t>(kSignIns));
    EXPECT_EQ(signedUp.size(), static_cast<std::size_t>(kSignUps));

    server = std::make_unique<ServerProcess>(folder.path());
    port = portOf(*server);
    for (const std::string& token : tokens) {
        EXPECT_EQ(post(port, endpoints::kDsLevel, {{webFields::kToken, token}}).json.value("status", ""), "success");
    }
    for (const int racer : signedUp) {
        const Answer signedIn = post(port, endpoints::kSignIn, {{"email", emailOf(racer)}, {"password", kPassword}});
        EXPECT_EQ(signedIn.json.value("status", ""), "success") << "racer " << racer << ": " << signedIn.json.dump();
    }
}

// A terminal's interrupt reaches every process; so does a service manager's stop that ends the whole group.
INSTANTIATE_TEST_SUITE_P(Signals, StoppedServer,
                         testing::Values(Stop{SIGTERM, false}, Stop{SIGINT, true}, Stop{SIGTERM, true}),
                         [](const auto& stop) {
                             return fmt::format("{}{}", stop.param.signal == SIGTERM ? "SIGTERM" : "SIGINT",
                                                stop.param.toEveryProcess ? "ToEach" : "");
                         });

// The mails go one after another, each a while at the relay: the last is still waiting when the stop comes.
TEST(StoppedServerMail, TheMailOfEveryAnsweredRequestGoesOutBeforeItEnds) {
    constexpr int kMails = 4;
    TempFolder folder;
    {
        WebService service({.dataFolder = folder.path(), .quick = true});
        for (int racer = 1; racer <= kMails; ++racer) signUpBeforehand(service, fmt::format("Racer{}", racer));
    }
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    listen(listener, kMails);
    auto relayed = std::async(std::launch::async, [listener] {
        std::vector<std::string> mails;
        for (std::string heard; mails.size() < kMails && !(heard = actAsRelay(listener, 300ms, 5s)).empty();) {
            mails.push_back(heard);
        }
        return mails;
    });
    ServerProcess server(folder.path(), {},
                         {fmt::format("VORLIX_SMTP_URL=smtp://127.0.0.1:{}", ntohs(address.sin_port))});
    const std::uint16_t port = portOf(server);
    for (int racer = 1; racer <= kMails; ++racer) {
        const Answer asked =
            post(port, endpoints::kResetPassword, {{"email", fmt::format("Racer{}@example.org", racer)}});
        ASSERT_EQ(asked.json.value("status", ""), "success") << asked.json.dump();
    }
    ASSERT_EQ(kill(server.processId(), SIGTERM), 0);
    EXPECT_EQ(server.waitForExit(), 0) << server.output();
    const std::vector<std::string> mails = relayed.get();
    close(listener);
    ASSERT_EQ(mails.size(), static_cast<std::size_t>(kMails));
    for (int racer = 1; racer <= kMails; ++racer) {
        const std::string to = fmt::format("RCPT TO:<Racer{}@example.org>", racer);
        EXPECT_TRUE(std::ranges::any_of(mails, [&](const std::string& mail) {
            return mail.find(to) != std::string::npos;
        })) << to;
    }
}

// A body that has only begun holds the stop up, to its patience at the most; a second signal ends it at once.
TEST(StoppedServerTwice, ASecondSignalEndsItAtOnce) {
    TempFolder folder;
    ServerProcess server(folder.path());
    KeptLine line(portOf(server), kLoopback);
    const std::string head = fmt::format(
        "POST /{}{} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: 1000\r\n\r\nemail=",
        endpoints::kApi, endpoints::kSignIn);
    ASSERT_EQ(::send(line.descriptor(), head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
    // Its head has been taken.
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(kill(server.processId(), SIGTERM), 0);
    std::this_thread::sleep_for(1s);
    ASSERT_FALSE(server.hasEnded()) << "the stop did not wait for the body under way";
    const auto again = Clock::now();
    ASSERT_EQ(kill(server.processId(), SIGTERM), 0);
    EXPECT_EQ(server.waitForExit(), 0) << server.output();
    EXPECT_LT(Clock::now() - again, kStopPatience / 2);
}

}  // namespace
}  // namespace vx
