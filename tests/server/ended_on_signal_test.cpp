// A test program that is asked to end, by SIGTERM or SIGINT, ends the PostgreSQL and the servers that it started, and
// removes its temporary folders: none of them is left running, and nothing is left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/postgres_server.h"
#include "tests/support/server_process.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using namespace std::chrono_literals;

/// Gone, or a zombie that nobody has waited for yet: an orphan's new parent may take its time.
bool hasEnded(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string field;
    // The name, the second field, is in brackets and may hold spaces; the state follows it.
    std::getline(stat, field, ')');
    char state = 0;
    return !(stat >> state) || state == 'Z' || state == 'X';
}

bool endsWithin(pid_t process, std::chrono::seconds patience) {
    const auto limit = std::chrono::steady_clock::now() + patience;
    while (!hasEnded(process)) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

class EndedOnSignalDeathTest : public testing::TestWithParam<int> {};

TEST_P(EndedOnSignalDeathTest, EndsItsPostgresAndServers) {
    if (const std::string missing = PostgresServer::whyMissing(); !missing.empty()) GTEST_SKIP() << missing;
    // The dying copy runs this test again from its start, in a program of its own: it learns the file from here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr char kFileVariable[] = "VORLIX_ENDED_ON_SIGNAL_FILE";
    std::optional<TempFolder> folder;
    if (!std::getenv(kFileVariable)) {
        folder.emplace();
        setenv(kFileVariable, (folder->path() / "started").c_str(), 1);
    }
    const std::filesystem::path started = std::getenv(kFileVariable);
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            PostgresServer postgres;
            const TempFolder data;
            const ServerProcess server(data.path(), {"--database", postgres.newDatabase()});
            std::ofstream(started) << postgres.processId() << ' ' << server.processId() << '\n'
                                   << postgres.folder().string() << '\n'
                                   << data.path().string() << '\n';
            raise(signal);
            std::this_thread::sleep_for(1min);
        },
        testing::KilledBySignal(signal), "");
    unsetenv(kFileVariable);
    pid_t postgres = 0;
    pid_t server = 0;
    std::string cluster;
    std::string data;
    std::ifstream told(started);
    told >> postgres >> server >> cluster >> data;
    ASSERT_GT(postgres, 0);
    ASSERT_GT(server, 0);
    EXPECT_TRUE(endsWithin(server, 30s));
    EXPECT_TRUE(endsWithin(postgres, 30s));
    for (const std::string& left : {cluster, data}) {
        ASSERT_FALSE(left.empty());
        EXPECT_FALSE(std::filesystem::exists(left)) << left;
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedOnSignalDeathTest, testing::Values(SIGTERM, SIGINT),
                         [](const auto& signal) { return signal.param == SIGTERM ? "SIGTERM" : "SIGINT"; });

}  // namespace
}  // namespace vx
