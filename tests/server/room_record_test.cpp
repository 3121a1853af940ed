// The record of rooms that servers on one PostgreSQL keep, seen from inside each: while they all say every second that
// they live, none of them is ever held up by another, however their seconds fall.
#include "server/room_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <thread>

#include "server/rooms/room_service.h"
#include "server/web/web_service.h"
#include "tests/support/postgres_server.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using namespace std::chrono_literals;

/// One server's services and its part in the record, each service under a lock of its own, as the server runs them.
struct RecordingServer {
    RecordingServer(const std::string& database, const std::filesystem::path& logFile)
        : log(ServerLog::toFile(logFile)),
          web({.database = database, .log = log, .quick = true}),
          rooms([](std::string_view) { return std::nullopt; }),
          record(
              RoomRecord::Services{.web = web,
                                   .rooms = rooms,
                                   .underWebLock =
                                       [this](const std::function<void()>& work) {
                                           const std::scoped_lock held(webLock);
                                           work();
                                       },
                                   .underRoomLock =
                                       [this](const std::function<void()>& work) {
                                           const std::scoped_lock held(roomLock);
                                           work();
                                       }},
              {}, [] { return std::string("https://127.0.0.1:1/"); }, log) {}

    ServerLog log;
    WebService web;
    RoomService rooms;
    std::mutex webLock;
    std::mutex roomLock;
    RoomRecord record;
};

std::string textOf(const std::filesystem::path& file) {
    std::ifstream text(file);
    return std::string(std::istreambuf_iterator<char>(text), {});
}

// Three servers that each hold rooms beat as fast as they can, all at once, for a while: every beat is one
// transaction that meets no other, so the database refuses none of them and no server logs a failure. When a beat
// shared a transaction with the look for silent servers, two servers' beats refused each other.
TEST(RoomRecordOnPostgres, ServersThatBeatAtOnceNeverRefuseEachOther) {
    if (const std::string missing = PostgresServer::whyMissing(); !missing.empty()) GTEST_SKIP() << missing;
    const std::string database = sharedPostgres().newDatabase();
    const std::size_t logBefore = sharedPostgres().log().size();
    const TempFolder folder;
    constexpr int kServers = 3;
    std::vector<std::unique_ptr<RecordingServer>> servers;
    for (int server = 0; server < kServers; ++server) {
        servers.push_back(
            std::make_unique<RecordingServer>(database, folder.path() / ("server" + std::to_string(server) + ".log")));
        for (int room = 0; room < 3; ++room) {
            servers.back()->record.addRoom("1", "", fmt::format("den {} {}", server, room), true);
        }
    }
    // The first may have been made long before the last, on a busy machine: all speak now, so none is silent.
    for (const auto& server : servers) server->record.tick();
    {
        std::vector<std::jthread> beating;
        for (const auto& server : servers) {
            beating.emplace_back([&record = server->record] {
                const auto until = std::chrono::steady_clock::now() + 3s;
                while (std::chrono::steady_clock::now() < until) record.tick();
            });
        }
    }
    servers.clear();
    const std::string databaseLog = sharedPostgres().log().substr(logBefore);
    int refused = 0;
    for (std::size_t at = 0; (at = databaseLog.find("could not serialize", at)) != std::string::npos; ++at) ++refused;
    EXPECT_EQ(refused, 0) << "transactions that the database refused for conflicts:\n" << databaseLog;
    for (int server = 0; server < kServers; ++server) {
        EXPECT_EQ(textOf(folder.path() / ("server" + std::to_string(server) + ".log")).find("Could not"),
                  std::string::npos)
            << server;
    }
}

}  // namespace
}  // namespace vx
