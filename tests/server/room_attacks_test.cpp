// vorlix-server against hostile clients that speak HTTP and the room socket by hand: what a locked room lets a stranger
// learn, whether a kicked member stays, whether one racer's word about a race is paid, and what made-up uploads of the
// driving school earn. Every balance must stay the sum of its ledger.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "contract/endpoints.h"
#include "contract/form.h"
#include "contract/prices.h"
#include "contract/prizes.h"
#include "contract/race_results.h"
#include "contract/school_pace.h"
#include "contract/track_laps.h"
#include "contract/web_fields.h"
#include "game/track/lattice.h"
#include "server/web/web_service.h"
#include "tests/server/forged_uploads.h"
#include "tests/server/hand_clients.h"
#include "tests/support/raw_room_socket.h"
#include "tests/support/server_process.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using namespace room_request;
using namespace room_event;
using namespace std::chrono_literals;

/// Accounts that the server's operator has set up before it starts: "pat", "kim", "fan1" and "fan2" hold 145,000 VC
/// each, "rich", "rich2" and "rich3" the price of a tournament ticket, "gp" has won levels 1 to 7 of the driving
/// school, and "six" levels 1 to 6.
class SeededFolder {
public:
    SeededFolder() {
        WebService service({.dataFolder = folder_.path(), .quick = true});
        const auto signUp = [&](const std::string& name) {
            const Account& account = accounts_[name] = signUpBeforehand(service, name);
            return std::stoll(account.id);
        };
        for (const char* name : {"pat", "kim", "fan1", "fan2"}) service.grantCredits(signUp(name), 145'000);
        for (const char* name : {"rich", "rich2", "rich3"})
            service.grantCredits(signUp(name), prices::kTournamentTicket);
        service.markLevelsWon(signUp("gp"), 7);
        service.markLevelsWon(signUp("six"), 6);
    }

    const std::filesystem::path& path() const { return folder_.path(); }
    const Account& account(const std::string& name) const { return accounts_.at(name); }

private:
    TempFolder folder_;
    std::map<std::string, Account> accounts_;
};

class RoomAttacks : public testing::Test {
protected:
    explicit RoomAttacks(std::vector<std::string> serverOptions = {})
        : server(folder.path(), [&] {
              serverOptions.insert(serverOptions.end(), {"--take-over", seeds.path()});
              return std::move(serverOptions);
          }()) {
        const std::string& url = server.url();
        port = static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
    }
    void TearDown() override {
        for (const Account& account : everyone) balance(account);
    }

    Account signUp(const std::string& name) {
        const Answer answer =
            vx::post(port, endpoints::kSignUp,
                     {{"email", name + "@example.org"}, {"username", name}, {"password", "grid-lock"}});
        return everyone.emplace_back(Account{answer.json.value("token", ""), answer.json.value("ID", "")});
    }
    Account seeded(const std::string& name) { return everyone.emplace_back(seeds.account(name)); }
    Answer post(std::string_view path, Fields fields, const Account& as) {
        fields.emplace_back("token", as.token);
        return vx::post(port, path, fields);
    }
    /// Also checks that it is the sum of the account's ledger.
    double balance(const Account& account) { return checkedBalance(port, account); }
    int openLevel(const Account& account) { return post(endpoints::kDsLevel, {}, account).json.value("level", -1); }
    Answer upload(const Account& account, Json statistics, int eventId = 0) {
        statistics["token"] = account.token;
        return post(endpoints::kGameState, {{"json", statistics.dump()}, {"event_id", std::to_string(eventId)}},
                    account);
    }

    SeededFolder seeds;
    TempFolder folder;
    ServerProcess server;
    std::uint16_t port = 0;
    std::vector<Account> everyone;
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
    const Account ada = seeded("pat"), bo = signUp("bo"), sam = seeded("kim");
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

TEST_F(RoomAttacks, OnlyARacerOfATournamentsRoomStartsItsRace) {
    constexpr char kTitle[] = "Grand Prix Qualification C";
    const Fields room{{"room_id", "3"}};
    const Account eve = signUp("eve"), rich = seeded("rich");
    post(endpoints::kBuyTicketForRoom, room, rich);
    ASSERT_EQ(balance(rich), 0);

    // The holder of the room's ticket makes it and opens its game; a stranger without one joins, and is left its
    // master.
    Client holder(port, rich), stranger(port, eve);
    holder.say(CreateRoom{kTitle, {}, true, {.properties = {{"type", 1}}}});
    holder.waitFor<RoomJoined>();
    EXPECT_EQ(post(endpoints::kCreateGame, {{"room_name", kTitle}}, rich).status, 200);
    stranger.say(JoinRoom{kTitle, {.properties = {{"type", 1}}}});
    stranger.waitFor<RoomJoined>();
    holder.say(LeaveRoom{});
    holder.waitFor<RoomLeft>();
    EXPECT_EQ(stranger.waitFor<PlayerLeft>().masterActor, 2);

    Fields start = room;
    start.emplace_back("status", "1");
    EXPECT_EQ(post(endpoints::kChangeRoomStatus, start, eve).status, 403);
}

/// As the game enters a tournament room, from the tournaments' lobby: the room that it joins, if any.
std::optional<RoomJoined> enterTournamentRoom(Client& client, const std::string& title, bool joinIfExists = true) {
    client.forget();
    client.say(JoinLobby{"Tournaments"});
    client.say(CreateRoom{title,
                          {.properties = {{"C6", "GP00000000"}}, .lobbyKeys = {"C6"}},
                          joinIfExists,
                          {.properties = {{"type", 1}}}});
    client.catchUp();
    for (const EntryFailed& failure : client.heard<EntryFailed>()) ADD_FAILURE() << causeName(failure.cause);
    const auto joined = client.heard<RoomJoined>();
    return joined.empty() ? std::nullopt : std::optional(joined.front());
}

/// "rich" holds the ticket of a tournament room, which strangers try to keep from it by the room's title.
class TournamentTitle : public RoomAttacks {
protected:
    static constexpr char kTitle[] = "Grand Prix Qualification C";

    TournamentTitle() {
        post(endpoints::kBuyTicketForRoom, {{"room_id", "3"}}, rich);
        EXPECT_EQ(balance(rich), 0);
    }

    static std::optional<RoomJoined> enter(Client& client, bool joinIfExists = true) {
        return enterTournamentRoom(client, kTitle, joinIfExists);
    }
    static void leave(Client& client) {
        client.say(LeaveRoom{});
        client.waitFor<RoomLeft>();
    }
    /// The status of a notice for spectators, posted by a room's master.
    int notice(const Account& master, const std::string& players) {
        return post(endpoints::kMasterPlayerUpdate,
                    {{"room_name", kTitle}, {"player_index_no", players}, {"allow_spectator", "1"}, {"ticket", "1"}},
                    master)
            .status;
    }
    /// The holder, alone in a room: the lobby lists that room alone under the title, and it is the tournament's, whose
    /// race the holder would start there with two more racers.
    void expectTheHoldersRoomToBeTheTournaments() {
        Client watcher(port, signUp("fan"));
        watcher.say(JoinLobby{"Tournaments"});
        const LobbyJoined lobby = watcher.waitFor<LobbyJoined>();
        ASSERT_EQ(std::ranges::count(lobby.rooms, std::string(kTitle), &RoomListing::name), 1);
        EXPECT_EQ(std::ranges::find(lobby.rooms, std::string(kTitle), &RoomListing::name)->playerCount, 1);
        EXPECT_EQ(post(endpoints::kCreateGame, {{"room_name", kTitle}}, rich).status, 200);
        const Answer start = post(endpoints::kChangeRoomStatus, {{"room_id", "3"}, {"status", "1"}}, rich);
        EXPECT_EQ(start.status, 409);
        EXPECT_THAT(start.json.value("message", ""), testing::HasSubstr("at least three racers"));
    }

    const Account rich = seeded("rich");
};

TEST_F(TournamentTitle, AStrangersRoomUnderItIsNotTheTournamentsAndKeepsNoHolderOut) {
    const Account eve = signUp("eve"), fan = signUp("spectator");

    // A stranger makes a room under the title before anyone else, and closes it. The service admits it to no race
    // there, and the holder's creation and join both reach a room of the holder's own, whose notice spectators read.
    Client squatter(port, eve), holder(port, rich);
    ASSERT_TRUE(enter(squatter));
    squatter.say(ChangeAccess{false, false});
    squatter.catchUp();
    const std::string game =
        post(endpoints::kCreateGame, {{"room_name", kTitle}}, eve).json.value("game_id", Json()).dump();
    EXPECT_EQ(post(endpoints::kAddPlayer, {{"game_id", game}, {"player_type", "1"}}, eve).status, 403);
    for (const bool joinIfExists : {false, true}) {
        const auto joined = enter(holder, joinIfExists);
        ASSERT_TRUE(joined);
        EXPECT_EQ(joined->room.players.size(), 1u);
        EXPECT_EQ(notice(rich, "1"), 200);
        EXPECT_EQ(notice(eve, "5"), 403);
        EXPECT_EQ(post(endpoints::kSpectatorUpdate, {{"room_name", kTitle}}, fan).json.value("player_index_no", Json()),
                  1);
        if (!joinIfExists) leave(holder);
    }
    expectTheHoldersRoomToBeTheTournaments();
}

TEST_F(TournamentTitle, AStrangerLeftAsMasterOfTheHoldersRoomKeepsNoHolderOut) {
    const Account sam = signUp("sam");

    // A stranger joins the holder's room, as anyone may, is left its master, and closes it.
    Client holder(port, rich), lingerer(port, sam);
    ASSERT_TRUE(enter(holder));
    EXPECT_EQ(post(endpoints::kCreateGame, {{"room_name", kTitle}}, rich).status, 200);
    const auto joined = enter(lingerer);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->room.players.size(), 2u);
    leave(holder);
    EXPECT_EQ(lingerer.waitFor<PlayerLeft>().masterActor, joined->actor);
    lingerer.say(ChangeAccess{true, false});
    lingerer.catchUp();

    // The holder's way back leads to a room of its own; the stranger's is no longer the one that the title names.
    const auto back = enter(holder);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->room.players.size(), 1u);
    EXPECT_EQ(notice(sam, "2"), 403);
    expectTheHoldersRoomToBeTheTournaments();
}

/// Three holders of the room's ticket; "rich" makes the room and is its master.
class TournamentStart : public TournamentTitle {
protected:
    TournamentStart() {
        for (const Account& holder : {rich2, rich3}) post(endpoints::kBuyTicketForRoom, {{"room_id", "3"}}, holder);
    }
    /// Asked the way the shop asks: a holder is told so, anyone else is refused for the price.
    bool holdsTicket(const Account& holder) {
        const Answer bought = post(endpoints::kBuyTicketForRoom, {{"room_id", "3"}}, holder);
        return bought.json.value("message", "") == "You hold a ticket for this room.";
    }
    Answer startRoom(const Account& as) {
        return post(endpoints::kChangeRoomStatus, {{"room_id", "3"}, {"status", "1"}}, as);
    }
    Answer changeGame(const Account& as, const std::string& game, int mode) {
        return post(endpoints::kChangeGameStatus, {{"game_id", game}, {"game_mode", std::to_string(mode)}}, as);
    }
    std::string openGame() {
        return post(endpoints::kCreateGame, {{"room_name", kTitle}}, rich).json.value("game_id", Json()).dump();
    }
    std::string codes(const Account& holder) {
        return post(endpoints::kTournamentRooms, {{"tournament_id", "1"}}, holder)
            .json["data"]
            .at(2)
            .value("tickets", "");
    }

    const Account rich2 = seeded("rich2"), rich3 = seeded("rich3");
};

TEST_F(TournamentStart, AHolderAloneStartsNoRaceByEitherWayAndKeepsTheTicket) {
    Client holder(port, rich);
    ASSERT_TRUE(enter(holder));
    const std::string game = openGame();
    const std::string code = codes(rich);

    for (const Answer& start : {startRoom(rich), changeGame(rich, game, 2), changeGame(rich, game, 3)}) {
        EXPECT_EQ(start.status, 409);
        EXPECT_THAT(start.json.value("message", ""), testing::HasSubstr("at least three racers"));
    }
    EXPECT_TRUE(holdsTicket(rich));
    EXPECT_EQ(codes(rich), code) << "the room's code stays while no race has started";
    EXPECT_EQ(balance(rich), 0);
}

TEST_F(TournamentStart, OnlyTheMasterStartsTheRaceAndThenEveryHoldersTicketIsSpent) {
    Client first(port, rich), second(port, rich2), third(port, rich3);
    for (Client* holder : {&first, &second, &third}) ASSERT_TRUE(enter(*holder));
    const std::string game = openGame();
    const std::string code = codes(rich);

    // A holder that is not the master, by either way in.
    for (const Answer& start : {changeGame(rich2, game, 2), changeGame(rich3, game, 3), startRoom(rich2)}) {
        EXPECT_EQ(start.status, 403);
    }
    for (const Account& holder : {rich, rich2, rich3}) EXPECT_TRUE(holdsTicket(holder));
    EXPECT_EQ(codes(rich), code);

    EXPECT_EQ(startRoom(rich).status, 200);
    for (const Account& holder : {rich, rich2, rich3}) EXPECT_FALSE(holdsTicket(holder));
    EXPECT_NE(codes(rich), code);
    // Once the race is out, reporting its phase is the master's, as before.
    EXPECT_EQ(changeGame(rich, game, 2).status, 200);
}

/// The games of these tests run 40 times as fast as the wall's clock, and so may their laps.
class RoomRacesOnTheClock : public RoomAttacks {
protected:
    static constexpr int kGameSpeed = 40;
    RoomRacesOnTheClock()
        : RoomAttacks({"--limit", fmt::format("game-speed={}", kGameSpeed), "--limit", "least-lap-ms=100"}) {}

    struct Stake {
        std::string game;
        double payout = -1;
        double staked = 0;
    };
    /// The fan watches the room that `ada` made and bets on `bo`, who races there as actor 2.
    Stake stakeOnRival(Client& fan, const std::string& room, const Account& ada, const Account& bo,
                       const Account& sam) {
        fan.say(JoinRoom{room, {.properties = {{"type", 2}}}});
        fan.waitFor<RoomJoined>();
        Stake stake{post(endpoints::kCreateGame, {{"room_name", room}}, ada).json.value("game_id", Json()).dump()};
        post(endpoints::kAddPlayer, {{"game_id", stake.game}, {"player_type", "2"}}, sam);
        const Answer bet = post(endpoints::kBetOnPlayer, {{"game_id", stake.game}, {"bet_player", bo.id}}, sam);
        EXPECT_EQ(bet.status, 200);
        stake.payout = bet.json.value("payout", -1.0);
        stake.staked = balance(sam);
        return stake;
    }
    /// Once the racers are listed: the rival times three laps of that length on the wall's clock and finishes, and
    /// the master drops out.
    static void rivalWins(Client& master, Client& rival, std::chrono::duration<float> lap) {
        master.tell(RoomTarget::Others, kNoActor, raceResults::kStartRaceAtTime, {1, 0.f});
        // The master's list has to be heard before the rival starts.
        master.catchUp();
        rival.tell(RoomTarget::Others, kNoActor, raceResults::kStartRaceAtTime, {2, 0.f});
        rival.catchUp();
        for (int laps = 1; laps <= 3; ++laps) {
            std::this_thread::sleep_for(lap);
            rival.tell(RoomTarget::Others, kNoActor, raceResults::kLapComplete,
                       {2, lap.count() * static_cast<float>(laps) * kGameSpeed, laps});
        }
        rival.tell(RoomTarget::Others, kNoActor, raceResults::kRaceComplete, {2});
        master.tell(RoomTarget::Others, kNoActor, raceResults::kOutOfRace, {1, std::string("Run Dry")});
        master.catchUp();
        rival.catchUp();
    }
    void expectPaid(const Stake& stake, const Account& sam, bool pays) {
        const Answer reward = post(endpoints::kGetReward, {{"game_id", stake.game}, {"player_id", sam.id}}, sam);
        if (pays) {
            EXPECT_EQ(reward.json.value("reward", 0.0), stake.payout) << reward.json;
            EXPECT_EQ(balance(sam), stake.staked + stake.payout);
        } else {
            EXPECT_EQ(reward.json.value("status", ""), "error") << reward.json;
            EXPECT_EQ(balance(sam), stake.staked);
        }
    }
};

TEST_F(RoomRacesOnTheClock, ARaceOnALongTrackPaysOnlyWhenItTookAsLongAsItsLapsCanBeDriven) {
    const auto plan = trackLaps::readyMadePlan(2);
    const auto leastLap =
        std::chrono::duration<float>(trackLaps::leastLapSeconds(*trackLaps::leastLapCells(plan))) / kGameSpeed;
    // How the room tells the server its track: by the pieces laid, or by naming the ready-made track and naming none
    // just before the racers are listed, or by laying the pieces and then beginning the building again.
    enum class Told { Pieces, ChoiceClearedAtTheList, PiecesThenBuildingAgain };
    struct Case {
        const char* what;
        std::chrono::duration<float> lap;
        bool pays;
        Told told = Told::Pieces;
    };
    const char* const fans[] = {"fan1", "fan2", "pat", "kim"};
    int round = 0;
    // The first is far slower than the least lap of any track, 100 ms, and far quicker than this track's.
    for (const Case& race : {Case{"forged", leastLap / 2, false}, Case{"at the least real pace", leastLap, true},
                             Case{"track named, then not", leastLap / 2, false, Told::ChoiceClearedAtTheList},
                             Case{"pieces forgotten", leastLap / 2, false, Told::PiecesThenBuildingAgain}}) {
        SCOPED_TRACE(race.what);
        const std::string tag = std::to_string(++round);
        const Account ada = signUp("ada" + tag), bo = signUp("bo" + tag), sam = seeded(fans[round - 1]);
        Client master(port, ada), rival(port, bo), fan(port, sam);
        const bool named = race.told == Told::ChoiceClearedAtTheList;
        master.say(CreateRoom{"den" + tag, {.properties = {{"C4", named ? 2 : -1}}}, true, {}});
        master.waitFor<RoomJoined>();
        rival.say(JoinRoom{"den" + tag, {}});
        ASSERT_EQ(rival.waitFor<RoomJoined>().actor, 2);
        const Stake stake = stakeOnRival(fan, "den" + tag, ada, bo, sam);

        // The racers build the track a piece each in turn; the first lane piece lies there from the start.
        if (named) master.say(ChangeRoom{{{"C4", std::string()}}});
        master.tell(RoomTarget::Others, kNoActor, raceResults::kStartGame, {std::vector<int>{1, 2}});
        // Frames of two sockets have no order until the server has taken them: the building has to have begun
        // before the rival lays a piece, as a rival's game sees it begin before it lays one.
        master.catchUp();
        for (std::size_t piece = 1; !named && piece < plan.size(); ++piece) {
            const Vec3 at = piecePosition({plan[piece].q, plan[piece].r});
            (piece % 2 ? master : rival).tell(RoomTarget::Others, kNoActor, raceResults::kFixPiece, {at.x, at.z, 0.f});
        }
        rival.catchUp();
        if (race.told == Told::PiecesThenBuildingAgain) {
            master.tell(RoomTarget::Others, kNoActor, raceResults::kStartGame, {std::vector<int>{1, 2}});
        }
        master.tell(RoomTarget::Others, kNoActor, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
        if (named) master.say(ChangeRoom{{{"C4", 2}}});
        rivalWins(master, rival, race.lap);
        expectPaid(stake, sam, race.pays);
    }
}

TEST_F(RoomRacesOnTheClock, AnAccountIsOneRacerHoweverManySocketsItRacesWith) {
    // An event heat raced in full by one account over two sockets is a race against nobody, and pays nothing.
    const Account ada = seeded("pat");
    post(endpoints::kTicketPurchase, {{"ticket_type", "1"}, {"event_id", "1"}}, ada);
    ASSERT_EQ(balance(ada), 45'000);
    Client one(port, ada), other(port, ada);
    for (Client* client : {&one, &other}) client->say(JoinLobby{"event 1"});
    one.say(CreateRoom{"twins", {}, true, {}});
    ASSERT_EQ(one.waitFor<RoomJoined>().actor, 1);
    other.say(JoinRoom{"twins", {}});
    ASSERT_EQ(other.waitFor<RoomJoined>().actor, 2);
    one.tell(RoomTarget::Others, kNoActor, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
    one.catchUp();
    for (const auto& [client, actor] : {std::pair{&one, 1}, std::pair{&other, 2}}) {
        client->tell(RoomTarget::Others, kNoActor, raceResults::kStartRaceAtTime, {actor, 0.f});
    }
    for (int lap = 1; lap <= 3; ++lap) {
        std::this_thread::sleep_for(200ms);
        for (const auto& [client, actor] : {std::pair{&one, 1}, std::pair{&other, 2}}) {
            client->tell(
                RoomTarget::Others, kNoActor, raceResults::kLapComplete,
                {actor, (0.2f * static_cast<float>(lap) + 0.01f * static_cast<float>(actor)) * kGameSpeed, lap});
        }
    }
    for (const auto& [client, actor] : {std::pair{&one, 1}, std::pair{&other, 2}}) {
        client->tell(RoomTarget::Others, kNoActor, raceResults::kRaceComplete, {actor});
        client->catchUp();
    }
    upload(ada, {{"level", 10}, {"SubLevel", 1}, {"lap_position", 1}, {"upload_id", "twin heat"}}, 1);
    EXPECT_EQ(balance(ada), 45'000);
}

TEST_F(RoomRacesOnTheClock, AnAccountRacesInOneRoomAtATime) {
    struct Case {
        const char* what;
        bool leavesFirst;
        bool pays;
    };
    int round = 0;
    for (const Case& race :
         {Case{"while racing in another room", false, false}, Case{"after leaving it", true, true}}) {
        SCOPED_TRACE(race.what);
        const std::string tag = std::to_string(++round);
        const Account ada = signUp("ada" + tag), bo = signUp("bo" + tag), sam = seeded("fan" + tag);
        // Both race in one room, and go on to race in a second one over sockets of their own.
        Client master(port, ada), rival(port, bo), otherMaster(port, ada), otherRival(port, bo), fan(port, sam);
        master.say(CreateRoom{"one" + tag, {}, true, {}});
        master.waitFor<RoomJoined>();
        rival.say(JoinRoom{"one" + tag, {}});
        rival.waitFor<RoomJoined>();
        master.tell(RoomTarget::Others, kNoActor, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
        master.tell(RoomTarget::Others, kNoActor, raceResults::kStartRaceAtTime, {1, 0.f});
        master.catchUp();
        if (race.leavesFirst) {
            for (Client* client : {&master, &rival}) {
                client->say(LeaveRoom{});
                client->waitFor<RoomLeft>();
            }
        }

        otherMaster.say(CreateRoom{"two" + tag, {}, true, {}});
        otherMaster.waitFor<RoomJoined>();
        otherRival.say(JoinRoom{"two" + tag, {}});
        ASSERT_EQ(otherRival.waitFor<RoomJoined>().actor, 2);
        const Stake stake = stakeOnRival(fan, "two" + tag, ada, bo, sam);

        otherMaster.tell(RoomTarget::Others, kNoActor, raceResults::kUpdatePlayerIds, {std::vector<int>{1, 2}});
        rivalWins(otherMaster, otherRival, 200ms);
        expectPaid(stake, sam, race.pays);
    }
}

/// Three holders of a qualification room's ticket race in it, with a stranger inside who holds none. They are paid the
/// stage's podium: 1,500,000, 1,000,000 and 750,000 VC.
class TournamentRace : public RoomRacesOnTheClock {
protected:
    static constexpr char kTitle[] = "Grand Prix Qualification C";

    struct Seat {
        Account account;
        std::unique_ptr<Client> client;
        int actor = 0;
    };

    /// The first holder makes the room and is its master, the stranger comes next; everyone asks to race, and the
    /// master lists and starts the holders.
    TournamentRace() {
        for (const char* name : {"rich", "rich2", "rich3"}) {
            const Account holder = seeded(name);
            EXPECT_EQ(post(endpoints::kBuyTicketForRoom, {{"room_id", "3"}}, holder).status, 200);
            EXPECT_EQ(balance(holder), 0);
            holders.push_back({holder});
        }
        stranger = {signUp("eve")};
        for (Seat* seat : {&holders[0], &stranger, &holders[1], &holders[2]}) {
            seat->client = std::make_unique<Client>(port, seat->account);
            seat->actor = enterTournamentRoom(*seat->client, kTitle).value().actor;
        }
        game = post(endpoints::kCreateGame, {{"room_name", kTitle}}, holders[0].account).json.value("game_id", Json());
        for (const Seat* seat : {&holders[1], &holders[2]}) {
            EXPECT_EQ(
                post(endpoints::kAddPlayer, {{"game_id", game.dump()}, {"player_type", "1"}}, seat->account).status,
                200);
        }
        EXPECT_NE(
            post(endpoints::kAddPlayer, {{"game_id", game.dump()}, {"player_type", "1"}}, stranger.account).status,
            200);
        std::vector<int> listed;
        for (const Seat& holder : holders) listed.push_back(holder.actor);
        master().tell(RoomTarget::Others, kNoActor, raceResults::kUpdatePlayerIds, {listed});
        master().catchUp();
        EXPECT_EQ(post(endpoints::kChangeRoomStatus, {{"room_id", "3"}, {"status", "1"}}, holders[0].account).status,
                  200);
    }

    Client& master() { return *holders[0].client; }
    static void tell(Seat& seat, const char* name, std::vector<RoomValue> arguments) {
        arguments.insert(arguments.begin(), seat.actor);
        seat.client->tell(RoomTarget::Others, kNoActor, name, std::move(arguments));
        seat.client->catchUp();
    }
    /// Each times laps `from` to `to`, the first in the list fastest.
    void timeLaps(const std::vector<Seat*>& racers, int from, int to) {
        for (int lap = from; lap <= to; ++lap) {
            std::this_thread::sleep_for(200ms);
            for (std::size_t order = 0; order < racers.size(); ++order) {
                const float end = (0.2f * static_cast<float>(lap) + 0.01f * static_cast<float>(order)) * kGameSpeed;
                tell(*racers[order], raceResults::kLapComplete, {end, lap});
            }
        }
    }
    /// What the holder is paid for the place that it reports.
    double paidFor(const Seat& holder, int place) {
        const double before = balance(holder.account);
        upload(holder.account,
               {{"level", 23}, {"lap_position", place}, {"upload_id", fmt::format("{} {}", holder.account.id, place)}});
        return balance(holder.account) - before;
    }

    std::vector<Seat> holders;
    Seat stranger;
    Json game;
};

TEST_F(TournamentRace, AStrangerInTheRoomTakesNoHoldersPlace) {
    std::vector<Seat*> fastestFirst{&stranger, &holders[0], &holders[1], &holders[2]};
    for (Seat* racer : fastestFirst) tell(*racer, raceResults::kStartRaceAtTime, {0.f});
    timeLaps(fastestFirst, 1, 3);
    for (Seat* racer : fastestFirst) tell(*racer, raceResults::kRaceComplete, {});

    EXPECT_EQ(paidFor(holders[0], 1), 1'500'000);
    EXPECT_EQ(paidFor(holders[1], 2), 1'000'000);
    EXPECT_EQ(paidFor(holders[2], 3), 750'000);
    const Fields winner{{"game_id", game.dump()}, {"winner_player", holders[0].account.id}};
    EXPECT_EQ(post(endpoints::kEndGame, winner, holders[0].account).status, 200);
}

TEST_F(TournamentRace, AHolderSucceedsTheMasterAndNoStrangerSendsAHolderAway) {
    std::vector<Seat*> holdersFirst{&holders[0], &holders[1], &holders[2]};
    for (Seat* racer : holdersFirst) tell(*racer, raceResults::kStartRaceAtTime, {0.f});
    timeLaps(holdersFirst, 1, 2);
    timeLaps({&holders[0]}, 3, 3);
    tell(holders[0], raceResults::kRaceComplete, {});
    EXPECT_EQ(paidFor(holders[0], 1), 1'500'000);

    // The winner leaves, as the game does; the holder behind it, not the stranger who came before, is the master now.
    master().say(LeaveRoom{});
    master().waitFor<RoomLeft>();
    EXPECT_EQ(stranger.client->waitFor<PlayerLeft>().masterActor, holders[1].actor);
    stranger.client->tell(RoomTarget::Player, holders[2].actor, kKickMessage);
    stranger.client->say(ChangeAccess{false, false});
    stranger.client->catchUp();
    EXPECT_TRUE(std::ranges::none_of(stranger.client->heard<PlayerLeft>(),
                                     [&](const PlayerLeft& left) { return left.actor == holders[2].actor; }));

    timeLaps({&holders[1], &holders[2]}, 3, 3);
    for (Seat* racer : {&holders[1], &holders[2]}) tell(*racer, raceResults::kRaceComplete, {});
    EXPECT_EQ(paidFor(holders[1], 2), 1'000'000);
    EXPECT_EQ(paidFor(holders[2], 3), 750'000);

    // The room stays open to the holders, whoever else is inside.
    Client back(port, holders[0].account);
    const auto joined = enterTournamentRoom(back, kTitle);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->room.players.size(), 4u);
}

/// A race of the driving school that ends in first place, with the level's reward.
Json schoolWin(int level, const std::string& uploadId) {
    Json statistics{{"level", level}, {"lap_position", 1}, {"level_reward", prizes::levelReward(level)}};
    if (!uploadId.empty()) statistics["upload_id"] = uploadId;
    return statistics;
}

TEST_F(RoomAttacks, MadeUpSchoolResultsPayOnlyWhatWasWon) {
    // One win under five ids within a second, and the same text again without an id.
    const Account ada = signUp("ada");
    for (int id = 0; id < 5; ++id) upload(ada, schoolWin(1, "win " + std::to_string(id)));
    for (int time = 0; time < 3; ++time) upload(ada, schoolWin(1, ""));
    EXPECT_EQ(balance(ada), 35'000);

    // A lap of level 1, which pays no bonus, claiming 2,500 of them, twice.
    const Account bo = signUp("bo");
    for (int time = 0; time < 2; ++time) {
        upload(bo, withBonuses(schoolWin(1, "lap " + std::to_string(time)), 2500, 9000));
    }
    EXPECT_EQ(balance(bo), 35'000);

    // Level 7 from an account that has won nothing, with and without ids.
    const Account eve = signUp("eve");
    for (int id = 0; id < 3; ++id) upload(eve, schoolWin(7, "level 7, " + std::to_string(id)));
    upload(eve, schoolWin(7, ""));
    EXPECT_EQ(balance(eve), 0);
    EXPECT_EQ(openLevel(eve), 1);

    // 2,900 bonuses in a level that pays them, under new ids: no more than a race of that level could press.
    const Account six = seeded("six");
    for (int id = 0; id < 3; ++id) {
        upload(six, withBonuses(Json{{"level", 6}, {"lap_position", 0}, {"upload_id", "flood " + std::to_string(id)}},
                                2900, 9000));
    }
    const double mostBonuses = schoolPace::leastSecondsBetweenPayments(6) + 5;
    EXPECT_GT(balance(six), 0);
    EXPECT_LE(balance(six), mostBonuses * prizes::kSuccessMoveCredit);

    // A heat prize of the grand prix, reported four times.
    const Account gp = seeded("gp");
    for (int time = 0; time < 4; ++time) {
        upload(gp, {{"level", 8},
                    {"SubLevel", 1},
                    {"lap_position", 1},
                    {"level_reward", 15000},
                    {"upload_id", "heat 1, " + std::to_string(time)}});
    }
    EXPECT_EQ(balance(gp), 15'000);
}

TEST_F(RoomAttacks, TheSchoolPaysNoFasterThanItCanBeDriven) {
    // Each win would open the next level, but only the first four fit in the time that a new account is allowed, which
    // is that of the longest level: so much a player may have driven signed out.
    const Account ada = signUp("ada");
    for (int level = 1; level <= 7; ++level) upload(ada, schoolWin(level, "level " + std::to_string(level)));
    EXPECT_EQ(balance(ada), 35'000 + 50'000 + 60'000 + 75'000);
    EXPECT_EQ(openLevel(ada), 5);

    // Level 7 sent again and again: it pays once, and again only when a race of it could have been driven since.
    const Account six = seeded("six");
    const auto until = std::chrono::steady_clock::now() + 3s;
    for (int time = 0; time < 100 && std::chrono::steady_clock::now() < until; ++time) {
        upload(six, schoolWin(7, "level 7, " + std::to_string(time)));
    }
    ASSERT_GT(schoolPace::leastSecondsBetweenPayments(7), (3 + 1) / 0.8) << "the uploads took longer than a race";
    EXPECT_EQ(balance(six), 175'000);
}

}  // namespace
}  // namespace vx
