#include "server/web/worker_pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vx::backend {
namespace {

// While its one thread is held, ordinary jobs fill their queue; urgent ones still find room, in a bounded queue of
// their own, and run first, in the order they came.
TEST(WorkerPool, UrgentJobsFindRoomAndRunBeforeTheOrdinaryOnesThatFillTheQueue) {
    std::promise<void> release;
    std::mutex mutex;
    std::vector<std::string> ran;
    {
        WorkerPool pool(1);
        std::promise<void> started;
        ASSERT_TRUE(pool.submit([&, go = release.get_future().share()] {
            started.set_value();
            go.wait();
        }));
        started.get_future().wait();
        const auto job = [&](std::string name) {
            return [&, name] {
                const std::lock_guard lock(mutex);
                ran.push_back(name);
            };
        };
        int ordinary = 0;
        while (ordinary < 10000 && pool.submit(job("ordinary"))) ++ordinary;
        int urgent = 0;
        while (urgent < 10000 && pool.submit(job("urgent " + std::to_string(urgent)), true)) ++urgent;
        EXPECT_LT(ordinary, 10000);
        EXPECT_GT(urgent, 1);
        EXPECT_LT(urgent, 10000);
        EXPECT_FALSE(pool.submit(job("ordinary"))) << "a queue of urgent jobs made room for ordinary ones";
        release.set_value();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pool.idle() && std::chrono::steady_clock::now() < end) std::this_thread::yield();

        ASSERT_EQ(ran.size(), static_cast<std::size_t>(ordinary + urgent));
        for (int i = 0; i < urgent; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], "urgent " + std::to_string(i));
    }
}

}  // namespace
}  // namespace vx::backend
