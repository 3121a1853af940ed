// vorlix-server against hostile clients that speak HTTP and the room socket by hand: what a locked room lets a stranger
// learn, whether a kicked member stays, and whether one racer's word about a race is paid.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "contract/endpoints.h"
#include "contract/form.h"
#include "contract/race_results.h"
#include "contract/track_laps.h"
#include "game/track/lattice.h"
#include "tests/support/raw_room_socket.h"
#include "tests/support/server_process.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using namespace room_request;
using namespace room_event;
using namespace std::chrono_literals;
using Json = nlohmann::json;

struct Answer {
    int status = 0;
    Json json;
};

/// One request on a connection of its own, which the server closes after the answer.
Answer post(std::uint16_t port, std::string_view path, const Fields& fields) {
    const int line = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (line < 0 || connect(line, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (line >= 0) close(line);
        throw std::runtime_error("the server is not there");
    }
    const std::string body = encodeForm(fields);
    const std::string request = fmt::format(
        "POST /{}{} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}",
        endpoints::kApi, path, body.size(), body);
    ::send(line, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    const auto limit = std::chrono::steady_clock::now() + 10s;
    for (pollfd ready{.fd = line, .events = POLLIN}; std::chrono::steady_clock::now() < limit;) {
        if (poll(&ready, 1, 1000) <= 0) continue;
        char bytes[16 << 10];
        const ssize_t read = recv(line, bytes, sizeof bytes, 0);
        if (read <= 0) break;
        answer.append(bytes, static_cast<std::size_t>(read));
    }
    close(line);
    const std::size_t bodyStart = answer.find("\r\n\r\n");
    if (!answer.starts_with("HTTP/1.1 ") || bodyStart == std::string::npos) return {};
    return {std::stoi(answer.substr(9, 3)), Json::parse(answer.substr(bodyStart + 4), nullptr, false)};
}

struct Account {
    std::string token;
    std::string id;
};

/// A room socket that has said hello, and remembers every event that it has read.
class Client {
public:
    Client(std::uint16_t port, const Account& account) : socket_(port) {
        socket_.send(Hello{kRoomProtocol, "v1", account.token});
        waitFor<Welcome>();
    }

    void say(const RoomRequest& request) { socket_.send(request); }
    void tell(RoomTarget target, int actor, const std::string& name, std::vector<RoomValue> arguments = {}) {
        say(Send{target, actor, name, std::move(arguments)});
    }

    /// Reads on until the event of that kind, which it returns.
    template <class Event>
    Event waitFor() {
        for (int reads = 0; reads < 1000; ++reads) {
            while (const auto event = socket_.next()) {
                heard_.push_back(*event);
                if (const auto* wanted = std::get_if<Event>(&*event)) return *wanted;
            }
            if (!socket_.fill()) break;
        }
        throw std::runtime_error("the server did not send the awaited event");
    }
    /// Everything that the server had sent before it answered a ping, which it answers in order.
    void catchUp() {
        say(Ping{});
        waitFor<Pong>();
    }

    template <class Event>
    std::vector<Event> heard() const {
        std::vector<Event> events;
        for (const RoomEvent& event : heard_) {
            if (const auto* wanted = std::get_if<Event>(&event)) events.push_back(*wanted);
        }
        return events;
    }
    void forget() { heard_.clear(); }

private:
    RawRoomSocket socket_;
    std::vector<RoomEvent> heard_;
};

class RoomAttacks : public testing::Test {
protected:
    explicit RoomAttacks(std::vector<std::string> serverOptions = {})
        : server(folder.path(), std::move(serverOptions)) {
        const std::string& url = server.url();
        port = static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
    }

    Account signUp(const std::string& name) {
        const Answer answer =
            vx::post(port, endpoints::kSignUp,
                     {{"email", name + "@example.org"}, {"username", name}, {"password", "grid-lock"}});
        return {answer.json.value("token", ""), answer.json.value("ID", "")};
    }
    Answer post(std::string_view path, Fields fields, const Account& as) {
        fields.emplace_back("token", as.token);
        return vx::post(port, path, fields);
    }
    double balance(const Account& account) {
        return post(endpoints::kDsLevel, {}, account).json.value("total_balance", -1.0);
    }
    /// Wins the first three levels of the driving school: 145,000 VC.
    void earnSchoolRewards(const Account& account) {
        const int rewards[] = {35000, 50000, 60000};
        for (int level = 1; level <= 3; ++level) {
            upload(account, {{"level", level},
                             {"lap_position", 1},
                             {"level_reward", rewards[level - 1]},
                             {"upload_id", "level " + std::to_string(level)}});
        }
        ASSERT_EQ(balance(account), 145'000);
    }
    Answer upload(const Account& account, Json statistics, int eventId = 0) {
        statistics["token"] = account.token;
        return post(endpoints::kGameState, {{"json", statistics.dump()}, {"event_id", std::to_string(eventId)}},
                    account);
    }

    TempFolder folder;
    ServerProcess server;
    std::uint16_t port = 0;
};

TEST_F(RoomAttacks, ALockedRoomTellsAStrangerNothingAndAKickedMemberIsOut) {
    const Account ada = signUp("ada"), eve = signUp("eve"), sam = signUp("sam");
    Client master(port, ada);
    master.say(CreateRoom{"den",
                          {.properties = {{"C6", "1"}, {"C3", "the track"}}, .lobbyKeys = {"C6"}},
                          true,
                          {.properties = {{"color", 3}}}});
    master.waitFor<RoomJoined>();

    Client racer(port, eve), spectator(port, sam);
    racer.say(JoinRoom{"den", {}});
    spectator.say(JoinRoom{"den", {.properties = {{"type", 2}}}});
    std::map<Client*, int> actors;
    for (Client* stranger : {&racer, &spectator}) {
        const RoomJoined joined = stranger->waitFor<RoomJoined>();
        actors[stranger] = joined.actor;
        EXPECT_FALSE(joined.room.properties.has("C3"));
        EXPECT_TRUE(joined.room.player(1)->properties.empty());
    }
    master.tell(RoomTarget::All, kNoActor, "PositionTrackPiece", {3});
    master.say(ChangeRoom{{{"C3", "a new track"}}});
    for (Client* stranger : {&racer, &spectator}) {
        stranger->catchUp();
        EXPECT_TRUE(stranger->heard<Message>().empty());
        EXPECT_TRUE(stranger->heard<RoomChanged>().empty());
    }

    // Let in, then sent away: a member that stays all the same hears nothing more.
    master.tell(RoomTarget::Player, actors[&racer], "AdmitPlayer");
    racer.waitFor<Message>();
    EXPECT_EQ(racer.heard<RoomChanged>().at(0).changes.getText("C3"), "a new track");
    master.tell(RoomTarget::Player, actors[&racer], "KickPlayer");
    EXPECT_EQ(racer.waitFor<Message>().name, "KickPlayer");
    EXPECT_EQ(master.waitFor<PlayerLeft>().actor, actors[&racer]);
    racer.forget();
    master.forget();
    racer.tell(RoomTarget::All, kNoActor, "PassTurn");
    master.tell(RoomTarget::All, kNoActor, "PassTurn");
    master.say(ChangeRoom{{{"C3", "another track"}}});
    racer.catchUp();
    EXPECT_TRUE(racer.heard<Message>().empty());
    EXPECT_TRUE(racer.heard<RoomChanged>().empty());
    master.catchUp();
    ASSERT_EQ(master.heard<Message>().size(), 1u);
    EXPECT_EQ(master.heard<Message>().at(0).sender, 1) << "the kicked racer's message reached nobody";
}

TEST_F(RoomAttacks, OneRacersWordPaysNeitherAWinNorAnEventHeat) {
    const Account ada = signUp("ada"), bo = signUp("bo"), sam = signUp("sam");
    for (const Account* account : {&ada, &sam}) earnSchoolRewards(*account);
    Client master(port, ada), rival(port, bo), fan(port, sam);
    master.say(CreateRoom{"den", {}, true, {}});
    master.waitFor<RoomJoined>();
    rival.say(JoinRoom{"den", {}});
    ASSERT_EQ(rival.waitFor<RoomJoined>().actor, 2);
    fan.say(JoinRoom{"den", {.properties = {{"type", 2}}}});
    fan.waitFor<RoomJoined>();
    const std::string game =
        post(endpoints::kCreateGame, {{"room_name", "den"}}, ada).json.value("game_id", Json()).dump();
    EXPECT_EQ(post(endpoints::kAddPlayer, {{"game_id", game}, {"player_type", "1"}}, bo).status, 200);
    EXPECT_EQ(post(endpoints::kAddPlayer, {{"game_id", game}, {"player_type", "2"}}, sam).status, 200);
    EXPECT_EQ(post(endpoints::kBetOnPlayer, {{"game_id", game}, {"bet_player", ada.id}}, sam).status, 200);
    const double staked = balance(sam);
    ASSERT_LT(staked, 145'000);

    // The other racer is ahead, and the master alone says that it won.
    master.tell(RoomTarget::Others, kNoActor, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
    for (const auto& [client, actor, lapEnd] : {std::tuple{&rival, 2, 40.f}, std::tuple{&master, 1, 50.f}}) {
        client->tell(RoomTarget::Others, kNoActor, raceResults::kStartRaceAtTime, {actor, 0.f});
        client->tell(RoomTarget::Others, kNoActor, raceResults::kLapComplete, {actor, lapEnd, 1});
        client->tell(RoomTarget::Others, kNoActor, raceResults::kRaceComplete, {actor});
        client->catchUp();
    }
    post(endpoints::kEndGame, {{"game_id", game}, {"winner_player", ada.id}}, ada);
    EXPECT_EQ(post(endpoints::kGetReward, {{"game_id", game}, {"player_id", sam.id}}, sam).json.value("status", ""),
              "error");
    EXPECT_EQ(balance(sam), staked);

    // An event heat that the server saw nobody race pays nothing.
    post(endpoints::kTicketPurchase, {{"ticket_type", "1"}, {"event_id", "1"}}, ada);
    ASSERT_EQ(balance(ada), 45'000);
    upload(ada, {{"level", 10}, {"SubLevel", 1}, {"lap_position", 1}, {"upload_id", "heat 1"}}, 1);
    EXPECT_EQ(balance(ada), 45'000);

    // Nor does a race against nobody in a room of the event's own.
    master.say(LeaveRoom{});
    master.waitFor<RoomLeft>();
    master.say(JoinLobby{"event 1"});
    master.say(CreateRoom{"alone", {}, true, {}});
    const int actor = master.waitFor<RoomJoined>().actor;
    master.tell(RoomTarget::Others, kNoActor, raceResults::kUpdatePlayerIds, {std::vector<int>{actor}});
    master.tell(RoomTarget::Others, kNoActor, raceResults::kStartRaceAtTime, {actor, 0.f});
    master.tell(RoomTarget::Others, kNoActor, raceResults::kLapComplete, {actor, 30.f, 1});
    master.tell(RoomTarget::Others, kNoActor, raceResults::kRaceComplete, {actor});
    master.catchUp();
    upload(ada, {{"level", 10}, {"SubLevel", 1}, {"lap_position", 1}, {"upload_id", "heat 1 alone"}}, 1);
    EXPECT_EQ(balance(ada), 45'000);
}

/// The games of these tests run 40 times as fast as the wall's clock, and so may their laps.
class RoomRacesOnTheClock : public RoomAttacks {
protected:
    static constexpr int kGameSpeed = 40;
    RoomRacesOnTheClock()
        : RoomAttacks({"--limit", fmt::format("game-speed={}", kGameSpeed), "--limit", "least-lap-ms=100"}) {}
};

TEST_F(RoomRacesOnTheClock, ARaceOnALongTrackPaysOnlyWhenItTookAsLongAsItsLapsCanBeDriven) {
    const auto plan = trackLaps::readyMadePlan(2);
    const auto leastLap =
        std::chrono::duration<float>(trackLaps::leastLapSeconds(*trackLaps::leastLapCells(plan))) / kGameSpeed;
    struct Case {
        const char* what;
        std::chrono::duration<float> lap;
        bool pays;
    };
    int round = 0;
    // The first is far slower than the least lap of any track, 100 ms, and far quicker than this track's.
    for (const Case& race : {Case{"forged", leastLap / 2, false}, Case{"at the least real pace", leastLap, true}}) {
        SCOPED_TRACE(race.what);
        const std::string tag = std::to_string(++round);
        const Account ada = signUp("ada" + tag), bo = signUp("bo" + tag), sam = signUp("sam" + tag);
        earnSchoolRewards(sam);
        Client master(port, ada), rival(port, bo), fan(port, sam);
        master.say(CreateRoom{"den" + tag, {}, true, {}});
        master.waitFor<RoomJoined>();
        rival.say(JoinRoom{"den" + tag, {}});
        ASSERT_EQ(rival.waitFor<RoomJoined>().actor, 2);
        fan.say(JoinRoom{"den" + tag, {.properties = {{"type", 2}}}});
        fan.waitFor<RoomJoined>();
        const std::string game =
            post(endpoints::kCreateGame, {{"room_name", "den" + tag}}, ada).json.value("game_id", Json()).dump();
        post(endpoints::kAddPlayer, {{"game_id", game}, {"player_type", "2"}}, sam);
        const Answer bet = post(endpoints::kBetOnPlayer, {{"game_id", game}, {"bet_player", bo.id}}, sam);
        ASSERT_EQ(bet.status, 200);
        const double staked = balance(sam);

        // The racers build the track a piece each in turn; the first lane piece lies there from the start.
        master.tell(RoomTarget::Others, kNoActor, raceResults::kStartGame, {std::vector<int>{1, 2}});
        for (std::size_t piece = 1; piece < plan.size(); ++piece) {
            const Vec3 at = piecePosition({plan[piece].q, plan[piece].r});
            (piece % 2 ? master : rival).tell(RoomTarget::Others, kNoActor, raceResults::kFixPiece, {at.x, at.z, 0.f});
        }
        master.tell(RoomTarget::Others, kNoActor, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
        master.tell(RoomTarget::Others, kNoActor, raceResults::kStartRaceAtTime, {1, 0.f});
        // The master's list has to be heard before the rival starts.
        master.catchUp();
        rival.tell(RoomTarget::Others, kNoActor, raceResults::kStartRaceAtTime, {2, 0.f});
        rival.catchUp();
        for (int lap = 1; lap <= 3; ++lap) {
            std::this_thread::sleep_for(race.lap);
            rival.tell(RoomTarget::Others, kNoActor, raceResults::kLapComplete,
                       {2, race.lap.count() * static_cast<float>(lap) * kGameSpeed, lap});
        }
        rival.tell(RoomTarget::Others, kNoActor, raceResults::kRaceComplete, {2});
        master.tell(RoomTarget::Others, kNoActor, raceResults::kOutOfRace, {1, std::string("Run Dry")});
        master.catchUp();
        rival.catchUp();

        const Answer reward = post(endpoints::kGetReward, {{"game_id", game}, {"player_id", sam.id}}, sam);
        if (race.pays) {
            EXPECT_EQ(reward.json.value("reward", 0.0), bet.json.value("payout", -1.0)) << reward.json;
            EXPECT_EQ(balance(sam), staked + bet.json.value("payout", 0.0));
        } else {
            EXPECT_EQ(reward.json.value("status", ""), "error") << reward.json;
            EXPECT_EQ(balance(sam), staked);
        }
    }
}

}  // namespace
}  // namespace vx
