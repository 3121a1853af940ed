// The store on PostgreSQL, where connections of several servers write at once, and on SQLite, whose file other
// connections share.
#include "server/store/database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "server/store/accounts.h"
#include "server/store/ledger.h"
#include "tests/support/postgres_server.h"
#include "tests/temp_folder.h"

namespace vx::backend {
namespace {

class SharedDatabase : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = PostgresServer::whyMissing(); !missing.empty()) GTEST_SKIP() << missing;
        address = DatabaseAddress{DatabaseAddress::Kind::PostgreSQL, sharedPostgres().newDatabase()};
    }

    Database open() {
        return Database(address, false, [] { return Seconds{1'000'000}; });
    }

    static int levelOf(Database& db, UserId user) {
        return *db.first<int>("SELECT highest_level_won FROM users WHERE id = ?", user);
    }

    DatabaseAddress address;
};

// One server reads, another writes what it read and commits, then the first writes from what it had read: that would
// lose the other's change, so the database refuses it and the first runs again from the start, and sees it.
TEST_F(SharedDatabase, ATransactionOvertakenByAnotherRunsAgainFromTheStart) {
    Database first = open();
    Database second = open();
    const UserId ada = Accounts{first}.create({.email = "ada@example.org", .name = "Ada"}, "hash");
    const auto level = [&](Database& db) { return levelOf(db, ada); };

    int runs = 0;
    first.transaction([&] {
        ++runs;
        const int seen = level(first);
        if (runs == 1)
            second.transaction([&] { second.run("UPDATE users SET highest_level_won = 5 WHERE id = ?", ada); });
        first.run("UPDATE users SET highest_level_won = ? WHERE id = ?", seen + 1, ada);
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(level(second), 6);
}

// Both pay into one balance at once: the one overtaken runs again, neither payment is lost, and the ledger holds both.
TEST_F(SharedDatabase, PaymentsFromTwoServersAtOnceBothReachTheBalanceAndTheLedger) {
    Database first = open();
    Database second = open();
    const UserId bo = Accounts{first}.create({.email = "bo@example.org", .name = "Bo"}, "hash");
    Ledger firstLedger{first};
    Ledger secondLedger{second};
    int runs = 0;
    first.transaction([&] {
        firstLedger.balance(bo);
        if (++runs == 1) second.transaction([&] { secondLedger.pay(bo, 7, "Second"); });
        firstLedger.pay(bo, 10, "First");
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(secondLedger.balance(bo), 17);
    EXPECT_EQ(secondLedger.entryCount(bo), 2);
}

// A read of what may be a moment old sees the store as it stood at its first statement, whatever another commits
// meanwhile, and neither fails the other.
TEST_F(SharedDatabase, ASnapshotSeesOneMomentWhileAnotherWrites) {
    Database first = open();
    Database second = open();
    const UserId di = Accounts{first}.create({.email = "di@example.org", .name = "Di"}, "hash");
    int runs = 0;
    first.snapshot([&] {
        ++runs;
        EXPECT_EQ(levelOf(first, di), 0);
        second.transaction([&] { second.run("UPDATE users SET highest_level_won = 4 WHERE id = ?", di); });
        EXPECT_EQ(levelOf(first, di), 0);
    });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(levelOf(first, di), 4);
}

// Requests that only read run beside each other, each on a reading connection of its own: such a connection sees
// what was committed before its transaction began, never writes, and one that the database has cut off opens itself
// again, failing at most the transaction that met the cut.
TEST_F(SharedDatabase, ReadingConnectionsReadBesideEachOtherNeverWriteAndComeBackWhenCut) {
    Database db = open();
    ASSERT_TRUE(db.hasReaders());
    Database first = db.reader();
    Database second = db.reader();
    EXPECT_FALSE(first.hasReaders());
    const UserId ed = Accounts{db}.create({.email = "ed@example.org", .name = "Ed"}, "hash");
    db.transaction([&] { db.run("UPDATE users SET highest_level_won = 2 WHERE id = ?", ed); });

    first.transaction([&] {
        EXPECT_EQ(levelOf(first, ed), 2);
        // The other reads meanwhile, without waiting for this one to end.
        std::async(std::launch::async, [&] { second.transaction([&] { EXPECT_EQ(levelOf(second, ed), 2); }); }).get();
    });
    EXPECT_ANY_THROW(first.transaction([&] { first.run("UPDATE users SET highest_level_won = 9 WHERE id = ?", ed); }));
    EXPECT_EQ(levelOf(db, ed), 2);

    int cut = 0;
    first.transaction([&] { cut = *first.first<int>("SELECT pg_backend_pid()"); });
    db.transaction([&] { db.run("SELECT pg_terminate_backend(CAST(? AS INT4))", cut); });
    int levelSeen = -1;
    for (int attempt = 0; attempt < 2 && levelSeen < 0; ++attempt) {
        try {
            first.transaction([&] { levelSeen = levelOf(first, ed); });
        } catch (const std::exception&) {
            // The transaction that met the cut.
        }
    }
    EXPECT_EQ(levelSeen, 2);
}

// A statement that failed leaves the transaction unable to commit: the failure is told, not a commit.
TEST_F(SharedDatabase, AFailedStatementIsNeverCommitted) {
    Database db = open();
    const UserId cy = Accounts{db}.create({.email = "cy@example.org", .name = "Cy"}, "hash");
    EXPECT_ANY_THROW(db.transaction([&] {
        db.run("UPDATE users SET highest_level_won = 3 WHERE id = ?", cy);
        try {
            db.run(
                "INSERT INTO users (id, email, name, password_hash, country_code, zip, device, created_at) VALUES "
                "(?, 'cy@example.org', 'Cy', '', '', '', '', 0)",
                cy);
        } catch (const std::exception&) {
            // Swallowed, as careless code might.
        }
    }));
    EXPECT_EQ(*db.first<int>("SELECT highest_level_won FROM users WHERE id = ?", cy), 0);
    // The e-mail compares in any case, as on SQLite.
    EXPECT_TRUE(Accounts{db}.findByEmail("CY@Example.org").has_value());
}

// Another connection to the file holds its write lock for a moment, as a checkpoint or another process reading the
// journal's index does. A transaction that reads and then writes waits for it, and the connection stays usable.
TEST(SqliteFile, AWriteThatMeetsAnotherConnectionsLockWaitsForItAndLeavesTheConnectionWhole) {
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / "vorlix.sqlite";
    Database db(file, true, [] { return Seconds{1'000'000}; });
    const UserId ada = Accounts{db}.create({.email = "ada@example.org", .name = "Ada"}, "hash");
    // A bare connection, since the lock to be met is one that SQLite itself takes.
    SQLite::Database other(file.string(), SQLite::OPEN_READWRITE);
    for (const int level : {1, 2}) {
        other.exec("BEGIN IMMEDIATE");
        std::jthread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            other.exec("COMMIT");
        });
        EXPECT_NO_THROW(db.transaction([&] {
            db.first<int>("SELECT highest_level_won FROM users WHERE id = ?", ada);
            db.run("UPDATE users SET highest_level_won = ? WHERE id = ?", level, ada);
        })) << "at level "
            << level;
        release.join();
        EXPECT_EQ(*db.first<int>("SELECT highest_level_won FROM users WHERE id = ?", ada), level);
    }
}

// A process that has run out of descriptors still makes its commits durable, and says so: its answers wait on that.
TEST(SqliteFile, ACommitIsFlushedWhenNoDescriptorIsLeft) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TempFolder folder;
    const auto commitIsDurable = [&](Database& db, UserId user, int level) {
        db.transaction([&] { db.run("UPDATE users SET highest_level_won = ? WHERE id = ?", level, user); });
        std::promise<bool> flushed;
        db.afterDurable([&](bool durable) { flushed.set_value(durable); });
        return flushed.get_future().get();
    };
    EXPECT_EXIT(
        {
            Database db(folder.path() / "vorlix.sqlite", true, [] { return Seconds{1'000'000}; });
            db.syncInBatches(
                [](std::string_view failure) { std::fprintf(stderr, "%.*s\n", int(failure.size()), failure.data()); });
            const UserId ada = Accounts{db}.create({.email = "ada@example.org", .name = "Ada"}, "hash");
            const bool first = commitIsDurable(db, ada, 1);
            while (dup(STDERR_FILENO) >= 0) {
            }
            std::_Exit(first && commitIsDurable(db, ada, 2) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A crowd commits one change after another, and the checkpoint never catches up with the last: the journal has to be
// emptied all the same, or it grows for as long as the server runs.
TEST(SqliteFile, TheJournalStaysShortUnderASteadyStreamOfCommits) {
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / "vorlix.sqlite";
    Database db(file, true, [] { return Seconds{1'000'000}; });
    db.syncInBatches([](std::string_view failure) { ADD_FAILURE() << failure; });
    const UserId ada = Accounts{db}.create({.email = "ada@example.org", .name = "Ada"}, "hash");
    // Each commit adds about 16 KiB to the journal: 140 MiB in all.
    constexpr int kCommits = 9'000;
    std::uintmax_t longest = 0;
    for (int commit = 0; commit < kCommits; ++commit) {
        db.transaction([&] {
            db.run("UPDATE users SET name = ? WHERE id = ?", std::string(10'000, static_cast<char>('a' + commit % 26)),
                   ada);
        });
        db.afterDurable([](bool) {});
        if (commit % 100 == 0) {
            std::error_code missing;
            longest = std::max(longest, std::filesystem::file_size(file.string() + "-wal", missing));
        }
    }
    std::promise<bool> flushed;
    db.afterDurable([&](bool durable) { flushed.set_value(durable); });
    EXPECT_TRUE(flushed.get_future().get());
    EXPECT_LT(longest, std::uintmax_t{100} << 20);
}

}  // namespace
}  // namespace vx::backend
