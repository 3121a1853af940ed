// Three vorlix-server processes on one store, against clients that speak HTTP and the room socket by hand: every list
// shows every room, a way in to a room that another server holds is sent there, and what names a room that is held
// elsewhere, or is gone, gets nothing. The races of separate games across servers are in tests/apps.
#include <gmock/gmock.h>
#include <signal.h>

#include <thread>

#include "tests/server/hand_clients.h"
#include "tests/support/server_process.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

using namespace room_request;
using namespace room_event;
using namespace std::chrono_literals;

/// How long a server may take to learn of a room that another one made: it reads the record once a second.
constexpr auto kListingDelay = 3s;

std::uint16_t portOf(const std::string& url) {
    return static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
}

std::string baseOf(std::string url) {
    if (!url.ends_with('/')) url += '/';
    return url;
}

class SeveralServers : public testing::Test {
protected:
    /// The servers share the data folder of the first, and so its store.
    SeveralServers() {
        {
            WebService service({.dataFolder = folder.path(), .quick = true});
            for (const char* name : {"ada", "bo", "cleo", "dev"}) accounts[name] = signUpBeforehand(service, name);
        }
        // One after the other: the first brings the store up to date.
        for (int i = 0; i < 3; ++i) {
            servers.push_back(std::make_unique<ServerProcess>(folder.path()));
            ports.push_back(portOf(servers.back()->url()));
        }
    }

    /// Reads the lobby's events until its list holds the room, or the listing delay is over.
    static bool listsRoom(Client& client, const std::string& name) {
        const auto until = std::chrono::steady_clock::now() + kListingDelay;
        while (std::chrono::steady_clock::now() < until) {
            client.catchUp();
            std::map<std::uint32_t, std::string> listed;
            for (const RoomEvent& event : client.events()) {
                if (const auto* joined = std::get_if<LobbyJoined>(&event)) {
                    for (const RoomListing& room : joined->rooms) listed[room.serial] = room.name;
                } else if (const auto* change = std::get_if<RoomListed>(&event)) {
                    listed[change->room.serial] = change->room.name;
                } else if (const auto* gone = std::get_if<RoomUnlisted>(&event)) {
                    listed.erase(gone->serial);
                }
            }
            if (std::ranges::any_of(listed, [&](const auto& room) { return room.second == name; })) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    Answer post(int server, std::string_view path, Fields fields, const Account& as) {
        fields.emplace_back("token", as.token);
        return vx::post(ports.at(static_cast<std::size_t>(server)), path, fields);
    }

    TempFolder folder;
    std::map<std::string, Account> accounts;
    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<std::uint16_t> ports;
};

TEST_F(SeveralServers, EveryListShowsEveryRoomAndAWayInIsSentToTheServerThatHoldsIt) {
    // One who is in the lobby already hears of the new room.
    Client seeker(ports[1], accounts["bo"]);
    seeker.say(JoinLobby{""});
    seeker.waitFor<LobbyJoined>();
    Client master(ports[0], accounts["ada"]);
    master.say(CreateRoom{"den", {}, false, {}});
    const int masterActor = master.waitFor<RoomJoined>().actor;
    ASSERT_TRUE(listsRoom(seeker, "den"));
    // By name and at random alike, the room's server is named, and the room is entered there.
    seeker.say(JoinRoom{"den", {}});
    EXPECT_EQ(seeker.waitFor<RoomElsewhere>().address, baseOf(servers[0]->url()));
    seeker.say(JoinRandomRoom{"", 0, {}});
    const RoomElsewhere random = seeker.waitFor<RoomElsewhere>();
    EXPECT_EQ(random.entry, RoomEntry::JoinRandom);
    EXPECT_EQ(random.name, "den");
    Client moved(ports[0], accounts["bo"]);
    moved.say(JoinLobby{""});
    moved.say(JoinRoom{"den", {}});
    EXPECT_EQ(moved.waitFor<RoomJoined>().room.masterActor, masterActor);

    // A name stays unique across the servers: a room made under it elsewhere is sent to the room that holds it.
    Client maker(ports[2], accounts["cleo"]);
    maker.say(JoinLobby{""});
    ASSERT_TRUE(listsRoom(maker, "den"));
    maker.say(CreateRoom{"den", {}, false, {}});
    EXPECT_EQ(maker.waitFor<RoomElsewhere>().address, baseOf(servers[0]->url()));

    // A game of the first protocol is never sent away: it sees the rooms of its own server only.
    Client old(ports[1], accounts["dev"], kFirstRoomProtocol);
    old.say(JoinLobby{""});
    EXPECT_FALSE(listsRoom(old, "den"));
    old.say(JoinRoom{"den", {}});
    EXPECT_EQ(old.waitFor<EntryFailed>().cause, RoomFailure::RoomNotFound);
    old.say(CreateRoom{"own", {}, false, {}});
    EXPECT_EQ(old.waitFor<RoomJoined>().room.name, "own");
    EXPECT_THAT(old.heard<RoomElsewhere>(), testing::IsEmpty());
}

TEST_F(SeveralServers, WhatNamesARoomHeldElsewhereOrGoneGetsNothing) {
    Client master(ports[0], accounts["ada"]);
    master.say(CreateRoom{"den", {}, false, {}});
    master.waitFor<RoomJoined>();
    Client member(ports[0], accounts["bo"]);
    member.say(JoinRoom{"den", {}});
    member.waitFor<RoomJoined>();

    // The master of the room, and its member, claim it at a server that does not hold it.
    const Answer game = post(1, endpoints::kCreateGame, {{"room_name", "den"}}, accounts["ada"]);
    EXPECT_EQ(game.json.value("status", ""), "error") << game.json;
    const Answer held = post(0, endpoints::kCreateGame, {{"room_name", "den"}}, accounts["ada"]);
    ASSERT_EQ(held.json.value("status", ""), "success") << held.json;
    const std::string id = held.json.value("game_id", Json()).dump();
    const Answer joined = post(2, endpoints::kAddPlayer, {{"game_id", id}, {"player_type", "1"}}, accounts["bo"]);
    EXPECT_EQ(joined.json.value("status", ""), "error") << joined.json;

    // Once the room is gone, no server sends anyone to it, and none makes a room for a stranger under its serial.
    Client seeker(ports[1], accounts["cleo"]);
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
        Client follower(ports[0], accounts["cleo"]);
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
}

}  // namespace
}  // namespace vx
