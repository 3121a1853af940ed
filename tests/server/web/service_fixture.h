// The web service on a temporary folder, with a clock and live rooms that the test sets.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "server/web/web_service.h"
#include "tests/temp_folder.h"

namespace vx::webtest {

using Document = nlohmann::ordered_json;

struct Answer {
    int status = 0;
    std::string body;
    Fields headers;
    /// Null when the body is no JSON.
    Document json;

    bool succeeded() const { return status == 200 && json.is_object() && json.value("status", "") == "success"; }
    /// Refused with HTTP status 200, so that a screen reads the reply.
    bool declined() const { return status == 200 && json.is_object() && json.value("status", "") == "error"; }
    const Document& operator[](const char* key) const { return json.at(key); }
};

struct Player {
    UserId id = 0;
    std::string token;

    std::string idText() const { return std::to_string(id); }
};

/// The last upload of a race.
Document finish(int level, int place, double reward = 0, int subLevel = 0);

/// Each test of the service runs on both kinds of database.
enum class StoreKind { SQLite, PostgreSQL };
std::string nameOf(const testing::TestParamInfo<StoreKind>& kind);

class ServiceTest : public testing::TestWithParam<StoreKind>, RoomDirectory {
protected:
    ServiceTest();
    /// Skips the test on PostgreSQL where it is not installed.
    void SetUp() override;

    /// Starts the service again on the same folder.
    void start();
    Answer send(HttpRequest request);
    Answer get(std::string_view path);
    Answer post(std::string_view path, const Fields& fields = {});
    Answer post(const Player& player, std::string_view path, Fields fields = {});

    /// Signs up `name`@example.org, with `kPassword`.
    Player signUp(const std::string& name, double credits = 0);
    /// With an id of its own, as the game sends it, unless the statistics hold one.
    Answer upload(const Player& player, Document statistics, int eventId = 0);
    Answer uploadWithoutId(const Player& player, Document statistics, int eventId = 0);
    /// Also checks that it is the sum of the ledger.
    double balance(const Player& player);
    std::string readDataFile(const std::filesystem::path& file) const;
    /// All that the database holds, as its file (and journal) or as PostgreSQL's dump of it.
    std::string storedData() const;
    /// The texts of all mails so far, joined.
    std::string outbox() const;

    /// The first racer is the master.
    LiveRoom& openRoom(std::string name, const std::vector<Player>& racers, const std::vector<Player>& spectators = {});
    /// Returns the game's id.
    std::string createGame(const Player& master, const std::string& roomName);
    Answer join(const Player& player, const std::string& game, bool spectator = false);

    static constexpr char kPassword[] = "correct chicane";
    TempFolder folder;
    /// The PostgreSQL database, or "" for the SQLite file in the folder.
    std::string database;
    std::chrono::system_clock::time_point now{std::chrono::hours(24 * 20'000)};
    /// By name.
    std::map<std::string, LiveRoom> rooms;
    /// What the room service saw, by the room's serial. The service is told of each change before the next request,
    /// as the room service tells it; a race without a number gets one of its own.
    std::map<std::int64_t, RaceResult> races;
    /// Tells the service now of what changed in `races`.
    void tellRaces();
    /// The room's race as the room service would have seen it, and told: they finished in this order.
    void race(const std::string& roomName, const std::vector<Player>& finishers,
              const std::vector<Player>& dropped = {});
    /// A race of a room of the event's heats, over and told, in which `racer` came `place` of `place` + 1 racers.
    /// Returns the room's serial.
    std::int64_t raceHeat(const Player& racer, int eventId, int place);
    std::optional<WebService> service;

private:
    std::vector<LiveRoom> roomsOf(UserId user) const override;
    bool watchesFromDoor(UserId, std::int64_t) const override { return false; }

    int lastSerial_ = 0;
    std::uint64_t lastRace_ = 0;
    /// As the service was last told, by the room's serial.
    std::map<std::int64_t, RaceResult> told_;
    int lastUpload_ = 0;
};

}  // namespace vx::webtest

/// Runs the suite's tests on each kind of database, as `Suite.Test/SQLite` and `Suite.Test/PostgreSQL`.
#define VORLIX_ON_BOTH_STORES(Suite) \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(StoreKind::SQLite, StoreKind::PostgreSQL), nameOf)
