// A real vorlix-server hashes and checks passwords in helper processes of its own. A helper that dies fails at most
// the one sign-in that it was working on, with the server's usual failure and never a wrong verdict, and the server
// starts another in its place; a helper that hangs while free costs a sign-in a moment, not the hash's patience. An
// owner at an address that the account knows is checked before strangers' guesses, however many wait.
#include <gmock/gmock.h>
#include <signal.h>

#include <atomic>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "server/server.h"
#include "tests/server/hand_clients.h"
#include "tests/support/server_process.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr char kCouldNotComplete[] = "The server could not complete the request.";
constexpr char kBusy[] = "The server is busy. Please try again.";

/// The process's state letter, or nothing once it is gone.
char stateOf(pid_t process) {
    std::ifstream stat(fmt::format("/proc/{}/stat", process));
    std::string field;
    // The name, the second field, is in brackets and may hold spaces.
    if (!std::getline(stat, field, ')')) return 0;
    char state = 0;
    stat >> state;
    return state;
}

/// What the process holds in memory, or 0 once it is gone.
double residentMiB(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string word; status >> word;) {
        if (double kib = 0; word == "VmRSS:" && status >> kib) return kib / 1024;
    }
    return 0;
}

/// Killed, and seen dead or reaped.
void killHelper(pid_t process) {
    ASSERT_EQ(kill(process, SIGKILL), 0);
    for (const auto end = Clock::now() + 5s; Clock::now() < end; std::this_thread::sleep_for(5ms)) {
        const char state = stateOf(process);
        if (state == 0 || state == 'Z') return;
    }
    FAIL() << "helper " << process << " outlived SIGKILL";
}

class PasswordHashingHelpers : public testing::Test {
protected:
    void SetUp() override {
        {
            // Hashed in this process, as every stored account was before the helpers.
            WebService service({.dataFolder = folder.path(), .quick = true});
            signUpBeforehand(service, "Ada");
        }
        startServer({});
    }

    void startServer(std::vector<std::string> options) {
        server.reset();
        server = std::make_unique<ServerProcess>(folder.path(), std::move(options));
        port = static_cast<std::uint16_t>(std::stoi(server->url().substr(server->url().rfind(':') + 1)));
        helpers = server->hashingHelperIds();
        ASSERT_GE(helpers.size(), 2U);
    }

    Answer signIn(const std::string& name, const std::string& password) {
        return post(port, endpoints::kSignIn, {{"email", name + "@example.org"}, {"password", password}});
    }

    Answer signUp(const std::string& name, const std::string& password) {
        return post(port, endpoints::kSignUp,
                    {{"email", name + "@example.org"}, {"username", name}, {"password", password}});
    }

    /// The answer to `request`, whose helper is killed while it hashes if it is caught at work in time.
    Answer killingItsHelper(const std::function<Answer()>& request) {
        helpers = server->hashingHelperIds();
        auto answer = std::async(std::launch::async, request);
        pid_t working = -1;
        for (const auto end = Clock::now() + 5s;
             working < 0 && Clock::now() < end && answer.wait_for(0s) != std::future_status::ready;) {
            // A hash fills 64 MiB; a helper that has just been started runs too, for a moment, but holds little.
            for (const pid_t helper : helpers) {
                if (stateOf(helper) == 'R' && residentMiB(helper) > 16) working = helper;
            }
        }
        if (working > 0) killHelper(working);
        return answer.get();
    }

    /// "" for no answer.
    static std::string statusOf(const Answer& answer) {
        return answer.json.is_object() ? answer.json.value("status", "") : "";
    }
    static std::string messageOf(const Answer& answer) {
        return answer.json.is_object() ? answer.json.value("message", "") : "";
    }

    TempFolder folder;
    std::unique_ptr<ServerProcess> server;
    std::uint16_t port = 0;
    std::vector<pid_t> helpers;
};

TEST_F(PasswordHashingHelpers, StoredAndNewAccountsSignInAndAWrongPasswordIsRefused) {
    const Answer signedUp =
        post(port, endpoints::kSignUp, {{"email", "ben@example.org"}, {"username", "Ben"}, {"password", "kerb-line"}});
    ASSERT_EQ(statusOf(signedUp), "success") << signedUp.json.dump();
    const struct {
        std::string name, password;
        bool right;
    } cases[] = {{"Ada", "grid-lock", true},
                 {"Ben", "kerb-line", true},
                 {"Ada", "grid-locks", false},
                 {"Ben", "grid-lock", false}};
    for (const auto& [name, password, right] : cases) {
        const Answer answer = signIn(name, password);
        EXPECT_EQ(statusOf(answer) == "success", right) << name << " with " << password << ": " << answer.json.dump();
        if (!right) EXPECT_NE(messageOf(answer), kCouldNotComplete);
    }
}

TEST_F(PasswordHashingHelpers, HelpersKilledWhileFreeAreReapedAndStartedAgainWithoutFailingAnyone) {
    for (const pid_t helper : helpers) killHelper(helper);
    // Each sign-in takes the next helper in turn, so these come to every one of them.
    for (std::size_t attempt = 0; attempt < 2 * helpers.size(); ++attempt) {
        const Answer answer = signIn("Ada", "grid-lock");
        ASSERT_EQ(statusOf(answer), "success") << "attempt " << attempt << ": " << answer.json.dump();
        // The first sign-in lets every dead one go, not only the one that it took.
        if (attempt == 0) {
            for (const pid_t helper : helpers) EXPECT_NE(stateOf(helper), 'Z') << "helper " << helper;
        }
    }
    const std::vector<pid_t> now = server->hashingHelperIds();
    EXPECT_EQ(now.size(), helpers.size());
    for (const pid_t helper : helpers) EXPECT_THAT(now, testing::Not(testing::Contains(helper)));
}

TEST_F(PasswordHashingHelpers, AHelperKilledMidHashFailsThatSignInAsUnfinishedAndTheNextSucceeds) {
    // A hash of the full cost, long enough to be caught at work.
    const Answer signedUp =
        post(port, endpoints::kSignUp, {{"email", "ben@example.org"}, {"username", "Ben"}, {"password", "kerb-line"}});
    ASSERT_EQ(statusOf(signedUp), "success") << signedUp.json.dump();
    helpers = server->hashingHelperIds();

    int caught = 0;
    for (int round = 0; round < 5 && caught < 2; ++round) {
        const Answer seen = killingItsHelper([this] { return signIn("Ben", "kerb-line"); });
        // Killed too late, the hash was done: then it signed in.
        if (statusOf(seen) != "success") {
            EXPECT_EQ(messageOf(seen), kCouldNotComplete) << seen.json.dump();
            ++caught;
        }
        const Answer again = signIn("Ben", "kerb-line");
        EXPECT_EQ(statusOf(again), "success") << again.json.dump();
    }
    helpers = server->hashingHelperIds();
    EXPECT_GE(caught, 1) << "no helper was caught at work";
    EXPECT_THAT(server->hashingHelperIds(), testing::SizeIs(helpers.size()));
}

// What a helper failed to finish was not the player's doing: neither a wrong password nor an account made. With no
// free failure and one sign-up an address, one unfinished attempt that counted would refuse the next at once.
TEST_F(PasswordHashingHelpers, WhatAHelperFailedToFinishCountsAgainstNoLimit) {
    startServer({"--limit", "free-sign-in-failures=0", "--limit", "sign-ups-per-address-per-hour=1"});
    const Answer signedUp = signUp("Ben", "kerb-line");
    ASSERT_EQ(statusOf(signedUp), "success") << signedUp.json.dump();
    const auto signUpFrom = [this](int round, const std::string& name) {
        KeptLine line(port, loopback(5, 1 + round));
        return Answer{200, line.post(endpoints::kSignUp, {{"email", fmt::format("{}{}@example.org", name, round)},
                                                          {"username", name},
                                                          {"password", "apex-line"}})};
    };
    const struct {
        std::string what;
        // Each round's attempt and the one after it; a sign-up's round has an address of its own.
        std::function<Answer(int)> attempt, next;
    } cases[] = {
        {"sign-in", [this](int) { return signIn("Ben", "kerb-line"); },
         [this](int) { return signIn("Ben", "kerb-line"); }},
        {"sign-up", [&](int round) { return signUpFrom(round, "Cy"); },
         [&](int round) { return signUpFrom(round, "Dy"); }},
    };
    for (const auto& [what, attempt, next] : cases) {
        bool caught = false;
        // A helper caught too late has done its work, and the attempt succeeded: another round then.
        for (int round = 0; round < 30 && !caught; ++round) {
            const Answer seen = killingItsHelper([&, round] { return attempt(round); });
            if (statusOf(seen) == "success") continue;
            caught = true;
            EXPECT_EQ(messageOf(seen), kCouldNotComplete) << what << ": " << seen.json.dump();
            const Answer after = next(round);
            EXPECT_EQ(statusOf(after), "success") << what << ": " << after.json.dump();
        }
        EXPECT_TRUE(caught) << what << ": no helper was caught at work";
    }
}

TEST_F(PasswordHashingHelpers, AHelperStuckWhileFreeCostsASignInAMomentAndIsReplaced) {
    const std::vector<pid_t> stuck(helpers.begin(), helpers.begin() + 2);
    for (const pid_t helper : stuck) ASSERT_EQ(kill(helper, SIGSTOP), 0);
    // Each sign-in takes the next helper in turn, so these come to both stuck ones.
    for (std::size_t attempt = 0; attempt < helpers.size() + 1; ++attempt) {
        const auto start = Clock::now();
        const Answer answer = signIn("Ada", "grid-lock");
        ASSERT_EQ(statusOf(answer), "success") << "attempt " << attempt << ": " << answer.json.dump();
        EXPECT_LT(Clock::now() - start, 8s) << "attempt " << attempt;
    }
    const std::vector<pid_t> now = server->hashingHelperIds();
    EXPECT_EQ(now.size(), helpers.size());
    for (const pid_t helper : stuck) EXPECT_THAT(now, testing::Not(testing::Contains(helper)));
}

// A helper stopped at work holds its sign-in; the server's stop gives up on it after its patience all the same, and no
// helper outlives the server, not even a stopped one, which could never read that the server has gone.
TEST_F(PasswordHashingHelpers, AHelperStoppedAtWorkHoldsUpNoStopAndOutlivesNoServer) {
    const Answer signedUp = signUp("Ben", "kerb-line");
    ASSERT_EQ(statusOf(signedUp), "success") << signedUp.json.dump();
    helpers = server->hashingHelperIds();
    auto answer = std::async(std::launch::async, [this] { return signIn("Ben", "kerb-line"); });
    pid_t working = -1;
    for (const auto end = Clock::now() + 5s; working < 0 && Clock::now() < end;) {
        for (const pid_t helper : helpers) {
            if (stateOf(helper) == 'R' && residentMiB(helper) > 16) working = helper;
        }
    }
    ASSERT_GT(working, 0) << "no helper was caught at work";
    ASSERT_EQ(kill(working, SIGSTOP), 0);
    const auto stopped = Clock::now();
    ASSERT_EQ(kill(server->processId(), SIGTERM), 0);
    EXPECT_EQ(server->waitForExit(), 0) << server->output();
    EXPECT_LE(Clock::now() - stopped, kStopPatience + 1s);
    answer.wait();
    bool gone = false;
    for (const auto end = Clock::now() + 2s; !gone && Clock::now() < end; std::this_thread::sleep_for(10ms)) {
        gone = std::ranges::none_of(helpers, [](pid_t helper) {
            const char state = stateOf(helper);
            return state != 0 && state != 'Z';
        });
    }
    EXPECT_TRUE(gone) << "a helper outlived the server";
    // Not left behind by a test that failed.
    for (const pid_t helper : helpers) {
        std::ifstream line(fmt::format("/proc/{}/cmdline", helper));
        const std::string command((std::istreambuf_iterator<char>(line)), std::istreambuf_iterator<char>());
        if (command.find("--hash-passwords") != std::string::npos) kill(helper, SIGKILL);
    }
}

// Strangers on many addresses keep the queue of waiting checks full with guesses at another account; the owner, who
// signs in from the address he signed up from, is checked ahead of them each time and never told the server is busy.
TEST_F(PasswordHashingHelpers, StrangersGuessesFillingTheQueueKeepNoOwnerOutOfHisKnownAddress) {
    // The guesses cost no wait, so that every one of them reaches a password check.
    startServer({"--limit", "free-sign-in-failures=1000000", "--limit", "free-sign-in-failures-per-address=1000000"});
    KeptLine home(port, loopback(2, 1));
    const Fields ben{{"email", "ben@example.org"}, {"password", "kerb-line"}};
    ASSERT_EQ(
        home.post(endpoints::kSignUp, {{"email", "ben@example.org"}, {"username", "Ben"}, {"password", "kerb-line"}})
            .value("status", ""),
        "success");
    ASSERT_EQ(signUp("Cy", "apex-line").json.value("status", ""), "success");

    // More at once than the queue holds: 40 addresses, each with 10 connections that guess again once answered.
    constexpr int kAddresses = 40, kLinesEach = 10;
    std::atomic<bool> stop = false;
    std::atomic<int> guesses = 0, busy = 0;
    std::vector<std::jthread> strangers;
    for (int address = 0; address < kAddresses; ++address) {
        strangers.emplace_back([&, address] {
            std::vector<std::unique_ptr<KeptLine>> lines;
            const Fields guess{{"email", "cy@example.org"}, {"password", "wrong"}};
            for (int line = 0; line < kLinesEach; ++line) {
                lines.push_back(std::make_unique<KeptLine>(port, loopback(3, 10 + address)));
                lines.back()->send("POST", endpoints::kSignIn, guess);
            }
            const auto end = Clock::now() + 40s;
            while (!stop && Clock::now() < end) {
                for (auto& line : lines) {
                    const std::string answer = line->answer(100ms);
                    if (answer.empty()) continue;
                    ++guesses;
                    if (KeptLine::bodyOf(answer).value("message", "") == kBusy) {
                        ++busy;
                        std::this_thread::sleep_for(10ms);
                    }
                    line->send("POST", endpoints::kSignIn, guess);
                }
            }
        });
    }
    // The queue is full once strangers are told that the server is busy.
    for (const auto end = Clock::now() + 15s; busy == 0 && Clock::now() < end;) std::this_thread::sleep_for(20ms);
    ASSERT_GT(busy, 0) << "the strangers never filled the queue, after " << guesses << " answers";

    const int busyBefore = busy;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto start = Clock::now();
        const Json answer = home.post(endpoints::kSignIn, ben);
        const auto took = Clock::now() - start;
        EXPECT_EQ(answer.value("status", ""), "success") << "attempt " << attempt << ": " << answer.dump();
        EXPECT_LT(took, 3s) << "attempt " << attempt;
        std::this_thread::sleep_for(300ms);
    }
    // Still full meanwhile.
    EXPECT_GT(busy, busyBefore);
    stop = true;
    strangers.clear();
    // A stop would answer every guess still queued first; a second signal ends the server at once.
    const pid_t serverId = server->processId();
    kill(serverId, SIGTERM);
    std::this_thread::sleep_for(200ms);
    kill(serverId, SIGTERM);
    server.reset();
}

}  // namespace
}  // namespace vx
