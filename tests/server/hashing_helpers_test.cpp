// A real vorlix-server hashes and checks passwords in helper processes of its own. A helper that dies fails at most
// the one sign-in that it was working on, with the server's usual failure and never a wrong verdict, and the server
// starts another in its place.
#include <gmock/gmock.h>
#include <signal.h>

#include <fstream>
#include <future>
#include <thread>

#include "tests/server/hand_clients.h"
#include "tests/support/server_process.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr char kCouldNotComplete[] = "The server could not complete the request.";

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
        server = std::make_unique<ServerProcess>(folder.path());
        port = static_cast<std::uint16_t>(std::stoi(server->url().substr(server->url().rfind(':') + 1)));
        helpers = server->hashingHelperIds();
        ASSERT_GE(helpers.size(), 2U);
    }

    Answer signIn(const std::string& name, const std::string& password) {
        return post(port, endpoints::kSignIn, {{"email", name + "@example.org"}, {"password", password}});
    }

    static std::string statusOf(const Answer& answer) { return answer.json.value("status", ""); }
    static std::string messageOf(const Answer& answer) { return answer.json.value("message", ""); }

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

TEST_F(PasswordHashingHelpers, HelpersKilledWhileFreeAreStartedAgainWithoutFailingAnyone) {
    for (const pid_t helper : helpers) killHelper(helper);
    // Each sign-in takes the next helper in turn, so these come to every one of them.
    for (std::size_t attempt = 0; attempt < 2 * helpers.size(); ++attempt) {
        const Answer answer = signIn("Ada", "grid-lock");
        ASSERT_EQ(statusOf(answer), "success") << "attempt " << attempt << ": " << answer.json.dump();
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
        auto answer = std::async(std::launch::async, [this] { return signIn("Ben", "kerb-line"); });
        pid_t working = -1;
        for (const auto end = Clock::now() + 5s; working < 0 && Clock::now() < end;) {
            for (const pid_t helper : helpers) {
                if (stateOf(helper) == 'R') working = helper;
            }
        }
        if (working > 0) killHelper(working);
        const Answer seen = answer.get();
        // Killed too late, the hash was done: then it signed in.
        if (statusOf(seen) != "success") {
            EXPECT_EQ(messageOf(seen), kCouldNotComplete) << seen.json.dump();
            ++caught;
        }
        const Answer again = signIn("Ben", "kerb-line");
        EXPECT_EQ(statusOf(again), "success") << again.json.dump();
        helpers = server->hashingHelperIds();
    }
    EXPECT_GE(caught, 1) << "no helper was caught at work";
    EXPECT_THAT(server->hashingHelperIds(), testing::SizeIs(helpers.size()));
}

}  // namespace
}  // namespace vx
