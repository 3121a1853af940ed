// Three vorlix-server processes on one PostgreSQL database serve the same players, whichever of them each request
// reaches: one account everywhere, every balance its ledger, and no payment made twice by sending it to several. Every
// list shows every room, a way in to a room that another server holds is sent there, and what names a room that is
// held elsewhere, or is gone, gets nothing. The races of separate games across servers are in tests/apps.
#include <gmock/gmock.h>
#include <signal.h>

#include <atomic>
#include <memory>
#include <ranges>
#include <thread>

#include "contract/address.h"
#include "contract/prices.h"
#include "contract/prizes.h"
#include "tests/server/hand_clients.h"
#include "tests/support/postgres_server.h"
#include "tests/support/server_process.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using namespace room_request;
using namespace room_event;
using namespace std::chrono_literals;

constexpr int kServers = 3;
/// How long a server may take to learn of a room that another one made: it reads the record once a second.
constexpr auto kListingDelay = 3s;

class SeveralServers : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = PostgresServer::whyMissing(); !missing.empty()) GTEST_SKIP() << missing;
        database = sharedPostgres().newDatabase();
    }

    /// Accounts made before the servers start, each holding `credits`.
    std::vector<Account> seed(const std::vector<std::string>& names, double credits) {
        WebService service({.database = database, .quick = true});
        std::vector<Account> accounts;
        for (const std::string& name : names) accounts.push_back(signUpBeforehand(service, name, credits));
        return accounts;
    }

    /// With `firstOnly`, the first server's options beside those of all.
    void start(std::vector<std::string> limits = {}, const std::vector<std::string>& firstOnly = {}) {
        std::vector<std::string> options{"--database", database};
        for (std::string& limit : limits) options.insert(options.end(), {"--limit", std::move(limit)});
        for (int server = 0; server < kServers; ++server) {
            std::vector<std::string> own = options;
            if (server == 0) own.insert(own.end(), firstOnly.begin(), firstOnly.end());
            const auto& folder = folders.emplace_back(std::make_unique<TempFolder>());
            const auto& process = servers.emplace_back(std::make_unique<ServerProcess>(folder->path(), own));
            const std::string& url = process->url();
            ports.push_back(static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1))));
        }
    }

    Answer post(int server, std::string_view path, Fields fields, const Account& as) {
        fields.emplace_back(webFields::kToken, as.token);
        return vx::post(ports.at(server), path, fields);
    }

    Answer buyPart(int server, const Account& as) {
        return post(server, endpoints::kPurchaseStratPart,
                    {{webFields::purchaseStratPart::kStratPart, webFields::stratParts::kWeather.shopKey}}, as);
    }

    /// The same on every server, and each server's the sum of the ledger that it shows.
    double balance(const Account& account) {
        const double first = checkedBalance(ports[0], account);
        for (int server = 1; server < kServers; ++server) EXPECT_EQ(checkedBalance(ports[server], account), first);
        return first;
    }

    /// Runs `request(i)` for i in [0, count) on `threads` threads at once; the answers, by i.
    static std::vector<Answer> atOnce(int count, int threads, const std::function<Answer(int)>& request) {
        std::vector<Answer> answers(static_cast<std::size_t>(count));
        std::atomic<int> next{0};
        {
            std::vector<std::jthread> workers;
            for (int thread = 0; thread < threads; ++thread) {
                workers.emplace_back([&] {
                    for (int i; (i = next++) < count;) answers[static_cast<std::size_t>(i)] = request(i);
                });
            }
        }
        return answers;
    }

    /// Reads the lobby's events until its list holds the room, or the listing delay is over.
    static bool listsRoom(Client& client, const std::string& name) {
        const auto until = std::chrono::steady_clock::now() + kListingDelay;
        while (std::chrono::steady_clock::now() < until) {
            client.catchUp();
            std::map<std::uint32_t, std::string> listed;
            for (const RoomEvent& event : client.events()) {
                if (const auto* joined = std::get_if<room_event::LobbyJoined>(&event)) {
                    for (const RoomListing& room : joined->rooms) listed[room.serial] = room.name;
                } else if (const auto* change = std::get_if<room_event::RoomListed>(&event)) {
                    listed[change->room.serial] = change->room.name;
                } else if (const auto* gone = std::get_if<room_event::RoomUnlisted>(&event)) {
                    listed.erase(gone->serial);
                }
            }
            if (std::ranges::any_of(listed, [&](const auto& room) { return room.second == name; })) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    std::map<std::string, Account> seedRacers() {
        const std::vector<std::string> names{"ada", "bo", "cleo", "dev"};
        const std::vector<Account> made = seed(names, 0);
        std::map<std::string, Account> accounts;
        for (std::size_t i = 0; i < names.size(); ++i) accounts[names[i]] = made[i];
        return accounts;
    }

    static bool succeeded(const Answer& answer) { return answer.json.value("status", "") == "success"; }

    std::string database;
    std::vector<std::unique_ptr<TempFolder>> folders;
    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<std::uint16_t> ports;
};

TEST_F(SeveralServers, APlayerSignsUpOnOneSignsInOnAnotherAndBuysOnEach) {
    start();
    const Answer signedUp = vx::post(ports[0], endpoints::kSignUp,
                                     {{"email", "ada@example.org"}, {"username", "ada"}, {"password", "grid-lock"}});
    ASSERT_TRUE(succeeded(signedUp)) << signedUp.json.dump();
    const Answer signedIn =
        vx::post(ports[1], endpoints::kSignIn, {{"email", "ADA@example.org"}, {"password", "grid-lock"}});
    ASSERT_TRUE(succeeded(signedIn)) << signedIn.json.dump();
    EXPECT_EQ(signedIn.json.value("ID", ""), signedUp.json.value("ID", ""));
    // The token of either sign-in is good on every server.
    const Account ada{signedIn.json.value("token", ""), signedIn.json.value("ID", "")};
    const Account adaBefore{signedUp.json.value("token", ""), signedUp.json.value("ID", "")};
    EXPECT_EQ(balance(ada), balance(adaBefore));

    // A school win on the third pays once, and each server then sells from what it paid.
    Json win{{"level", 1}, {"lap_position", 1}, {"level_reward", prizes::levelReward(1)}, {"upload_id", "win"}};
    win["token"] = ada.token;
    ASSERT_TRUE(succeeded(post(2, endpoints::kGameState, {{"json", win.dump()}, {"event_id", "0"}}, ada)));
    const double paid = balance(ada);
    ASSERT_GE(paid, kServers * prices::kStratPart);
    for (int server = 0; server < kServers; ++server) {
        ASSERT_TRUE(succeeded(buyPart(server, ada))) << server;
        EXPECT_EQ(balance(ada), paid - (server + 1) * prices::kStratPart);
    }
    const Json parts = post(1, endpoints::kMyStratParts, {}, ada).json;
    EXPECT_NE(parts.dump().find(std::to_string(kServers)), std::string::npos) << parts.dump();
}

// The double spends and parallel buys of the attacks on one server, spread over three: each balance pays for what it
// can and no more, and every balance is its ledger on every server.
TEST_F(SeveralServers, PurchasesAtOnceOnEveryServerSpendNoMoreThanEachBalance) {
    const auto players = seed({"ada", "bo", "cy", "di"}, 5 * prices::kStratPart);
    start();
    constexpr int kTries = 15;
    const auto answers = atOnce(kTries * static_cast<int>(players.size()), 24, [&](int i) {
        const Account& player = players[static_cast<std::size_t>(i) % players.size()];
        return buyPart((i / static_cast<int>(players.size())) % kServers, player);
    });
    for (std::size_t who = 0; who < players.size(); ++who) {
        int bought = 0;
        for (std::size_t i = who; i < answers.size(); i += players.size()) bought += succeeded(answers[i]);
        EXPECT_EQ(bought, 5) << who;
        EXPECT_EQ(balance(players[who]), 0) << who;
    }
}

// One result sent to every server at once, under one id, under new ids, and without an id, pays once.
TEST_F(SeveralServers, AResultSentToEveryServerAtOncePaysOnce) {
    start();
    const Answer signedUp = vx::post(ports[0], endpoints::kSignUp,
                                     {{"email", "bo@example.org"}, {"username", "bo"}, {"password", "grid-lock"}});
    const Account bo{signedUp.json.value("token", ""), signedUp.json.value("ID", "")};
    ASSERT_FALSE(bo.token.empty());
    const auto send = [&](int server, const std::string& id) {
        Json win{{"level", 1}, {"lap_position", 1}, {"level_reward", prizes::levelReward(1)}, {"token", bo.token}};
        if (!id.empty()) win["upload_id"] = id;
        return post(server, endpoints::kGameState, {{"json", win.dump()}, {"event_id", "0"}}, bo);
    };
    atOnce(4 * kServers, 4 * kServers, [&](int i) { return send(i % kServers, i < 2 * kServers ? "once" : ""); });
    atOnce(2 * kServers, 2 * kServers, [&](int i) { return send(i % kServers, "new " + std::to_string(i)); });
    EXPECT_EQ(balance(bo), prizes::levelReward(1));
}

// Each limit counts over all the servers: guesses at one password, mails to one address, sign-ups from one address.
// Spread over three, each server alone would have let every one of them through.
TEST_F(SeveralServers, TheLimitsCountTheRequestsOfEveryServer) {
    const Account ada = seed({"ada"}, 0).front();
    start();
    int heard = 0;
    for (int guess = 0; guess < 12; ++guess) {
        const Answer answer = vx::post(ports[guess % kServers], endpoints::kSignIn,
                                       {{"email", "ada@example.org"}, {"password", fmt::format("guess {}", guess)}});
        heard += answer.json.value("message", "") == "Invalid username or password";
    }
    // The five free failures, and now and then one whose wait a slow hash outlasted.
    EXPECT_GE(heard, 5);
    EXPECT_LE(heard, 6);

    int mailsRefused = 0;
    for (int mail = 0; mail < 8; ++mail) {
        const Answer answer =
            vx::post(ports[mail % kServers], endpoints::kResetPassword, {{"email", "ada@example.org"}});
        mailsRefused += answer.json.dump().find("Too many mails were asked for.") != std::string::npos;
    }
    EXPECT_EQ(mailsRefused, 3);

    int accounts = 0;
    for (int account = 0; account < 12; ++account) {
        const Answer answer = vx::post(
            ports[account % kServers], endpoints::kSignUp,
            {{"email", fmt::format("racer{}@example.org", account)}, {"username", "racer"}, {"password", "grid-lock"}});
        accounts += !answer.json.value("token", "").empty();
    }
    EXPECT_EQ(accounts, 10);
    EXPECT_EQ(balance(ada), 0);
}

TEST_F(SeveralServers, EveryListShowsEveryRoomAndAWayInIsSentToTheServerThatHoldsIt) {
    const auto accounts = seedRacers();
    start();
    // One who is in the lobby already hears of the new room.
    Client seeker(ports[1], accounts.at("bo"));
    seeker.say(JoinLobby{""});
    seeker.waitFor<LobbyJoined>();
    Client master(ports[0], accounts.at("ada"));
    master.say(CreateRoom{"den", {}, false, {}});
    const int masterActor = master.waitFor<RoomJoined>().actor;
    ASSERT_TRUE(listsRoom(seeker, "den"));
    // By name and at random alike, the room's server is named, and the room is entered there: at the address of the
    // process that holds it, where the server is several.
    seeker.say(JoinRoom{"den", {}});
    const std::string holder = seeker.waitFor<RoomElsewhere>().address;
    const auto holderUrl = parseUrl(holder);
    ASSERT_TRUE(holderUrl);
    EXPECT_EQ(holderUrl->host, "127.0.0.1");
    seeker.say(JoinRandomRoom{"", 0, {}});
    const RoomElsewhere random = seeker.waitFor<RoomElsewhere>();
    EXPECT_EQ(random.entry, RoomEntry::JoinRandom);
    EXPECT_EQ(random.name, "den");
    Client moved(holderUrl->port, accounts.at("bo"));
    moved.say(JoinLobby{""});
    moved.say(JoinRoom{"den", {}});
    EXPECT_EQ(moved.waitFor<RoomJoined>().room.masterActor, masterActor);

    // A name stays unique across the servers: a room made under it elsewhere is sent to the room that holds it.
    Client maker(ports[2], accounts.at("cleo"));
    maker.say(JoinLobby{""});
    ASSERT_TRUE(listsRoom(maker, "den"));
    maker.say(CreateRoom{"den", {}, false, {}});
    EXPECT_EQ(maker.waitFor<RoomElsewhere>().address, holder);

    // A game of the first protocol is never sent away: it sees the rooms of its own server only.
    Client old(ports[1], accounts.at("dev"), kFirstRoomProtocol);
    old.say(JoinLobby{""});
    EXPECT_FALSE(listsRoom(old, "den"));
    old.say(JoinRoom{"den", {}});
    EXPECT_EQ(old.waitFor<EntryFailed>().cause, RoomFailure::RoomNotFound);
    old.say(CreateRoom{"own", {}, false, {}});
    EXPECT_EQ(old.waitFor<RoomJoined>().room.name, "own");
    EXPECT_THAT(old.heard<RoomElsewhere>(), testing::IsEmpty());
}

// A server behind a public address gives that address out for its rooms, so that the players whom another server
// sends there can reach them: the port of a process of its own only while other processes of it serve beside it.
TEST_F(SeveralServers, ARoomIsSentToThePublicAddressOfTheServerThatHoldsIt) {
    const auto accounts = seedRacers();
    const std::string publicUrl = "http://localhost:1/";
    start({}, {"--public-url", publicUrl});
    Client master(ports[0], accounts.at("ada"));
    master.say(CreateRoom{"den", {}, false, {}});
    master.waitFor<RoomJoined>();
    Client seeker(ports[1], accounts.at("bo"));
    seeker.say(JoinLobby{""});
    ASSERT_TRUE(listsRoom(seeker, "den"));
    seeker.say(JoinRoom{"den", {}});
    // Few connections: the first server has one process that serves, or is one process.
    ASSERT_LE(servers[0]->processIds().size(), 2U);
    EXPECT_EQ(seeker.waitFor<RoomElsewhere>().address, publicUrl);
}

TEST_F(SeveralServers, WhatNamesARoomHeldElsewhereOrGoneGetsNothing) {
    auto accounts = seedRacers();
    start();
    Client master(ports[0], accounts.at("ada"));
    master.say(CreateRoom{"den", {}, false, {}});
    master.waitFor<RoomJoined>();
    Client member(ports[0], accounts.at("bo"));
    member.say(JoinRoom{"den", {}});
    member.waitFor<RoomJoined>();

    // The master of the room, and its member, claim it at a server that does not hold it.
    const Answer game = post(1, endpoints::kCreateGame, {{"room_name", "den"}}, accounts.at("ada"));
    EXPECT_EQ(game.json.value("status", ""), "error") << game.json;
    const Answer held = post(0, endpoints::kCreateGame, {{"room_name", "den"}}, accounts.at("ada"));
    ASSERT_EQ(held.json.value("status", ""), "success") << held.json;
    const std::string id = held.json.value("game_id", Json()).dump();
    const Answer joined = post(2, endpoints::kAddPlayer, {{"game_id", id}, {"player_type", "1"}}, accounts.at("bo"));
    EXPECT_EQ(joined.json.value("status", ""), "error") << joined.json;

    // Once the room is gone, no server sends anyone to it, and none makes a room for a stranger under its serial.
    Client seeker(ports[1], accounts.at("cleo"));
    seeker.say(JoinLobby{""});
    ASSERT_TRUE(listsRoom(seeker, "den"));
    member.say(LeaveRoom{});
    member.waitFor<RoomLeft>();
    master.say(LeaveRoom{});
    master.waitFor<RoomLeft>();
    seeker.say(JoinRoom{"den", {}});
    seeker.catchUp();
    const auto refused = seeker.heard<EntryFailed>();
    const auto sent = seeker.heard<RoomElsewhere>();
    ASSERT_EQ(refused.size() + sent.size(), 1u);
    if (!sent.empty()) {
        Client follower(ports[0], accounts.at("cleo"));
        follower.say(JoinRoom{"den", {}});
        EXPECT_EQ(follower.waitFor<EntryFailed>().cause, RoomFailure::RoomNotFound);
    }

    // A room of a server that was killed is gone from every list once the server has been silent long enough.
    master.say(CreateRoom{"den2", {}, false, {}});
    master.waitFor<RoomJoined>();
    ASSERT_TRUE(listsRoom(seeker, "den2"));
    kill(servers[0]->processId(), SIGKILL);
    std::this_thread::sleep_for(7s);
    seeker.forget();
    seeker.say(JoinLobby{""});
    EXPECT_FALSE(listsRoom(seeker, "den2"));
    seeker.say(JoinRoom{"den2", {}});
    EXPECT_EQ(seeker.waitFor<EntryFailed>().cause, RoomFailure::RoomNotFound);
    // The one server that settled it says so in its log, for the host.
    const auto settledBy = std::ranges::count_if(servers | std::views::drop(1), [](const auto& server) {
        return server->output().find("silent server(s) and settled their 1 room(s)") != std::string::npos;
    });
    EXPECT_EQ(settledBy, 1);
}

}  // namespace
}  // namespace vx
