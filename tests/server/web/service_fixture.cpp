#include "tests/server/web/service_fixture.h"

#include <fstream>
#include <sstream>

#include "contract/form.h"

namespace vx::webtest {

Document finish(int level, int place, double reward, int subLevel) {
    namespace upload = webFields::statistics;
    return {{upload::kLevel, level},
            {upload::kSubLevel, subLevel},
            {upload::kPlace, place},
            {upload::kLevelReward, reward}};
}

void ServiceTest::start() {
    service.emplace(WebServiceOptions{.dataFolder = folder.path(),
                                      .log = ServerLog::toFile(folder.path() / "server.log"),
                                      .clock = [this] { return now; },
                                      .quick = true});
    service->setRoomDirectory(this);
}

Answer ServiceTest::send(HttpRequest request) {
    Answer answer;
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
    const Player player{std::stoll(answer[webFields::signIn::kId].get<std::string>()), answer[webFields::kToken]};
    service->grantCredits(player.id, credits);
    return player;
}

Answer ServiceTest::upload(const Player& player, Document statistics, int eventId) {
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

std::string ServiceTest::outbox() const {
    std::string texts;
    std::error_code missing;
    for (const auto& mail : std::filesystem::directory_iterator(folder.path() / "outbox", missing)) {
        texts += readDataFile(mail.path());
    }
    return texts;
}

LiveRoom& ServiceTest::openRoom(std::string name, const std::vector<Player>& racers,
                                const std::vector<Player>& spectators) {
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

}  // namespace vx::webtest
