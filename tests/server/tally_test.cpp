// The counts that the processes of one server share: a password's hash waits for its turn among the hashes of every
// process, and a turn that a dead process held comes back once another process takes the dead one's place.
#include "server/transport/tally.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace vx {
namespace {

using namespace std::chrono_literals;

TEST(Tally, AHashWaitsForATurnThatAnotherProcessHoldsUntilThatProcessIsReplaced) {
    Tally tally(true);
    std::array<int, 2> held{};
    ASSERT_EQ(pipe(held.data()), 0);
    // Only what is safe after a fork runs in the children, before any thread of this process starts.
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        tally.countAs(1);
        tally.withHashingTurn(1, [&] {
            const char told = 'x';
            [[maybe_unused]] const auto written = write(held[1], &told, 1);
            pause();
        });
        _exit(0);
    }
    char told = 0;
    ASSERT_EQ(read(held[0], &told, 1), 1);
    tally.countAs(0);

    std::atomic<bool> hashed{false};
    std::jthread hash([&] { tally.withHashingTurn(1, [&] { hashed = true; }); });
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(hashed) << "two hashes ran at once";

    // Dead, the holder keeps its turn; the process that takes its place gives it back.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(hashed);
    const pid_t successor = fork();
    ASSERT_GE(successor, 0);
    if (successor == 0) {
        tally.countAs(1);
        _exit(0);
    }
    waitpid(successor, nullptr, 0);
    for (const auto end = std::chrono::steady_clock::now() + 5s; !hashed && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(hashed);
    close(held[0]);
    close(held[1]);
}

}  // namespace
}  // namespace vx
