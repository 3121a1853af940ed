/*
 * Runs a WebService inside the test and plays the two parties around it, the game's client and the
 * room service. Requests pass through the get and post helpers into send, which first tells the
 * service of changed races and then turns its reply into an Answer. The service can ask back
 * through roomsOf for the rooms that the test has opened. Room serials and race numbers come from
 * the fixture's own counters, which keep rooms and races distinct.
 */
#include "tests/server/web/service_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "contract/form.h"
#include "contract/room_state.h"
#include "tests/support/postgres_server.h"

namespace vx::webtest {

Document finish(int level, int place, double reward, int subLevel) {
    namespace upload = webFields::statistics;
    return {{upload::kLevel, level},
            {upload::kSubLevel, subLevel},
            {upload::kPlace, place},
            {upload::kLevelReward, reward}};
}

std::string nameOf(const testing::TestParamInfo<StoreKind>& kind) {
    return kind.param == StoreKind::SQLite ? "SQLite" : "PostgreSQL";
}

// Where PostgreSQL is missing, the service starts on SQLite, so that the fixtures can set up, and SetUp skips.
ServiceTest::ServiceTest() {
    if (GetParam() == StoreKind::PostgreSQL && PostgresServer::whyMissing().empty()) {
        database = sharedPostgres().newDatabase();
    }
    start();
}

void ServiceTest::SetUp() {
    if (GetParam() == StoreKind::PostgreSQL && database.empty()) GTEST_SKIP() << PostgresServer::whyMissing();
}

void ServiceTest::start() {
    // emplace destroys a running service before it builds the next, while folder, database and now
    // live on, so a restart finds the old data. told_ lives on too, so an unchanged race is not
    // told again.
    service.emplace(WebServiceOptions{.dataFolder = folder.path(),
                                      .database = database,
                                      .log = ServerLog::toFile(folder.path() / "server.log"),
                                      .clock = [this] { return now; },
                                      .quick = true});
    service->setRoomDirectory(this);
}

void ServiceTest::tellRaces() {
    RoomChanges changes;
    for (auto& [serial, race] : races) {
        // Number 0 means that the test gave none: a race told before keeps its number, and a new
        // one takes the next. Only races that differ from told_ are passed on, so a second call
        // without changes does nothing.
        if (race.number == 0) race.number = told_.contains(serial) ? told_[serial].number : ++lastRace_;
        if (const auto told = told_.find(serial); told == told_.end() || told->second != race) {
            changes.races.emplace_back(serial, race);
            told_[serial] = race;
        }
    }
    if (!changes.empty()) service->settleRooms(changes);
}

Answer ServiceTest::send(HttpRequest request) {
    tellRaces();
    Answer answer;
    // The reply has to come before handle returns, because the callback writes to the local answer
    // that send gives back.
    service->handle(std::move(request), [&](HttpResponse response) {
        const Document json = Document::parse(response.body, nullptr, false);
        answer = {response.status, response.body, response.headers, json.is_discarded() ? Document() : json};
    });
    return answer;
}

Answer ServiceTest::get(std::string_view path) { return send({.url = "/api" + std::string(path)}); }

Answer ServiceTest::post(std::string_view path, const Fields& fields) {
    return send({"POST", "/api" + std::string(path), {}, encodeForm(fields)});
}

Answer ServiceTest::post(const Player& player, std::string_view path, Fields fields) {
    fields.emplace_back(webFields::kToken, player.token);
    return post(path, fields);
}

Player ServiceTest::signUp(const std::string& name, double credits) {
    namespace up = webFields::signUp;
    const Answer answer = post(
        endpoints::kSignUp, {{up::kEmail, name + "@example.org"}, {up::kUsername, name}, {up::kPassword, kPassword}});
    // The id comes as text. An answer without these fields throws here, so a failed sign-up ends
    // the test at once.
    const Player player{std::stoll(answer[webFields::signIn::kId].get<std::string>()), answer[webFields::kToken]};
    service->grantCredits(player.id, credits);
    return player;
}

Answer ServiceTest::upload(const Player& player, Document statistics, int eventId) {
    namespace upload = webFields::statistics;
    // An id already present stays, which lets a test send the same upload twice; otherwise each
    // call counts as a new one: upload 1, upload 2 and so on.
    if (!statistics.contains(upload::kUploadId))
        statistics[upload::kUploadId] = "upload " + std::to_string(++lastUpload_);
    return uploadWithoutId(player, std::move(statistics), eventId);
}

Answer ServiceTest::uploadWithoutId(const Player& player, Document statistics, int eventId) {
    namespace upload = webFields::statistics;
    statistics[webFields::kToken] = player.token;
    return post(endpoints::kGameState,
                {{upload::kDocument, statistics.dump()}, {upload::kEventId, std::to_string(eventId)}});
}

double ServiceTest::balance(const Player& player) {
    double sum = 0;
    for (const LedgerEntry& entry : service->ledger(player.id)) sum += entry.income - entry.consume;
    EXPECT_NEAR(service->balance(player.id), sum, 0.001);
    return service->balance(player.id);
}

std::string ServiceTest::readDataFile(const std::filesystem::path& file) const {
    std::ostringstream text;
    text << std::ifstream(folder.path() / file, std::ios::binary).rdbuf();
    return text.str();
}

std::string ServiceTest::storedData() const {
    if (!database.empty()) return sharedPostgres().dump(database);
    // Recent writes may still stand in the write-ahead log, so the main file alone could miss
    // them. A file that does not exist adds nothing.
    return readDataFile("vorlix.sqlite") + readDataFile("vorlix.sqlite-wal");
}

std::string ServiceTest::outbox() const {
    std::string texts;
    std::error_code missing;
    // With the error code given, a missing folder yields no entries instead of an exception, so
    // the outbox reads as empty before the first mail.
    for (const auto& mail : std::filesystem::directory_iterator(folder.path() / "outbox", missing)) {
        texts += readDataFile(mail.path());
    }
    return texts;
}

LiveRoom& ServiceTest::openRoom(std::string name, const std::vector<Player>& racers,
                                const std::vector<Player>& spectators) {
    // Needs at least one racer, for the master. A name used again replaces the room under a new
    // serial. The returned reference leads into rooms, so roomsOf sees what a test changes later.
    LiveRoom room{.name = name, .serial = ++lastSerial_, .master = racers.front().id};
    for (const Player& racer : racers) room.members.push_back({racer.id, false});
    for (const Player& spectator : spectators) room.members.push_back({spectator.id, true});
    return rooms[name] = room;
}

std::string ServiceTest::createGame(const Player& master, const std::string& roomName) {
    namespace games = webFields::games;
    return post(master, endpoints::kCreateGame, {{games::kRoomName, roomName}})[games::kGameId].dump();
}

Answer ServiceTest::join(const Player& player, const std::string& game, bool spectator) {
    namespace games = webFields::games;
    return post(player, endpoints::kAddPlayer, {{games::kGameId, game}, {games::kPlayerType, spectator ? "2" : "1"}});
}

std::vector<LiveRoom> ServiceTest::roomsOf(UserId user) const {
    std::vector<LiveRoom> found;
    for (const auto& [name, room] : rooms) {
        if (std::ranges::count(room.members, user, &LiveRoom::Member::user)) found.push_back(room);
    }
    return found;
}

void ServiceTest::race(const std::string& roomName, const std::vector<Player>& finishers,
                       const std::vector<Player>& dropped) {
    RaceResult& result = races[rooms.at(roomName).serial];
    // Replaces what the room had with a race under a new number, so a second race in one room
    // counts as another. The room must have been opened, or at throws.
    result = {.number = ++lastRace_};
    for (const Player& racer : finishers) result.finishers.push_back(racer.id);
    for (const Player& racer : dropped) result.dropped.push_back(racer.id);
    result.racers = result.finishers;
    result.racers.insert(result.racers.end(), result.dropped.begin(), result.dropped.end());
    tellRaces();
}

// For place 3 the finishers are -1, -2, the racer and -3: two ahead and one behind, each with a
// different id. The room is not entered in rooms, so roomsOf does not report it.
std::int64_t ServiceTest::raceHeat(const Player& racer, int eventId, int place) {
    RaceResult& result = races[++lastSerial_];
    result.lobby = eventLobbyName(eventId);
    result.number = ++lastRace_;
    // Those ahead are nobody's accounts.
    for (int ahead = 1; ahead < place; ++ahead) result.finishers.push_back(-ahead);
    result.finishers.push_back(racer.id);
    result.finishers.push_back(-place);
    result.racers = result.finishers;
    tellRaces();
    return lastSerial_;
}

}  // namespace vx::webtest
