// Rooms of a real vorlix-server driven from many threads at once: the server relays most frames of different
// connections side by side, and each room must still have one order of events for all its members.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "contract/room_protocol.h"
#include "tests/support/raw_room_socket.h"
#include "tests/support/server_process.h"
#include "tests/support/test_server.h"
#include "tests/temp_folder.h"

namespace vx {
namespace {

TEST(RoomsAtOnce, EveryMemberHearsItsRoomInOneOrderWhileOthersComeAndGo) {
    // Three rooms of four members, each of whom says this many things to its room while a visitor comes and goes.
    constexpr int kRooms = 3;
    constexpr int kMembers = 4;
    constexpr int kMessages = 150;
    constexpr int kVisits = 15;
    constexpr char kVersion[] = "v1";
    constexpr char kChat[] = "Chat";
    // What a member heard that every other member hears too: the messages, and who came and went after all the
    // members were in.
    const auto keyOf = [&](const RoomEvent& event) -> std::string {
        if (const auto* message = std::get_if<room_event::Message>(&event); message && message->name == kChat) {
            return fmt::format("{}:{}", message->sender, *message->arguments.at(0).as<int>());
        }
        if (const auto* entered = std::get_if<room_event::PlayerEntered>(&event); entered) {
            return entered->player.actor > kMembers ? fmt::format("in {}", entered->player.actor) : "";
        }
        if (const auto* left = std::get_if<room_event::PlayerLeft>(&event)) return fmt::format("out {}", left->actor);
        return "";
    };
    const TempFolder folder;
    std::vector<TestAccount> members;
    std::vector<TestAccount> visitors;
    {
        TestServer seeding({.dataFolder = folder.path()});
        for (int index = 0; index < kRooms * kMembers; ++index) {
            members.push_back(seeding.newAccount(fmt::format("Member{}", index), 0));
        }
        for (int room = 0; room < kRooms; ++room)
            visitors.push_back(seeding.newAccount(fmt::format("Visitor{}", room), 0));
    }
    const ServerProcess server(folder.path());
    const auto port = static_cast<std::uint16_t>(std::stoi(server.url().substr(server.url().rfind(':') + 1)));

    // In turn, so that the members of a room are actors 1 to 4, and every later actor is a visitor.
    std::vector<std::unique_ptr<RawRoomSocket>> sockets;
    for (int index = 0; index < kRooms * kMembers; ++index) {
        sockets.push_back(std::make_unique<RawRoomSocket>(port));
        sockets.back()->enter(kVersion, members[static_cast<std::size_t>(index)].token,
                              fmt::format("Room{}", index % kRooms));
    }

    std::vector<std::vector<std::string>> heard(sockets.size());
    std::atomic<int> failures{0};
    {
        std::vector<std::jthread> threads;
        for (std::size_t index = 0; index < sockets.size(); ++index) {
            threads.emplace_back([&, index] {
                RawRoomSocket& socket = *sockets[index];
                for (int number = 0; number < kMessages; ++number) {
                    socket.send(room_request::Send{RoomTarget::All, kNoActor, kChat, {number}});
                    if (number % 10 == 0) socket.send(room_request::Ping{});
                }
                // Every member's messages, its own too, and every visitor's leaving.
                int messages = 0;
                int leavings = 0;
                const auto done = [&] { return messages == kMembers * kMessages && leavings == kVisits; };
                for (int reads = 0; reads < 100'000 && !done(); ++reads) {
                    while (const auto event = socket.next()) {
                        const std::string key = keyOf(*event);
                        if (key.empty()) continue;
                        heard[index].push_back(key);
                        messages += std::holds_alternative<room_event::Message>(*event);
                        leavings += std::holds_alternative<room_event::PlayerLeft>(*event);
                    }
                    if (!done() && !socket.fill()) break;
                }
                if (!done()) ++failures;
            });
        }
        for (int room = 0; room < kRooms; ++room) {
            threads.emplace_back([&, room] {
                for (int visit = 0; visit < kVisits; ++visit) {
                    RawRoomSocket visitor(port);
                    visitor.enter(kVersion, visitors[static_cast<std::size_t>(room)].token,
                                  fmt::format("Room{}", room));
                }
            });
        }
    }
    ASSERT_EQ(failures, 0) << "a member did not hear everything";

    for (std::size_t index = 0; index < sockets.size(); ++index) {
        // Each sender's messages come in the order sent, none lost.
        std::map<std::string, int> nextOf;
        for (const std::string& key : heard[index]) {
            const auto colon = key.find(':');
            if (colon == std::string::npos) continue;
            const std::string sender = key.substr(0, colon);
            EXPECT_EQ(std::stoi(key.substr(colon + 1)), nextOf[sender]++)
                << "member " << index << ", sender " << sender;
        }
        // And the members of one room heard it all in one order.
        const std::size_t first = index % kRooms;
        if (index == first) continue;
        const auto [mine, theirs] = std::ranges::mismatch(heard[index], heard[first]);
        EXPECT_TRUE(mine == heard[index].end() && theirs == heard[first].end())
            << "members " << first << " and " << index << " part at event " << mine - heard[index].begin() << ": "
            << (mine == heard[index].end() ? "none" : *mine) << " against "
            << (theirs == heard[first].end() ? "none" : *theirs);
    }
}

}  // namespace
}  // namespace vx
