// A room client sent to another server by the answer to its way in: it follows an answer to its own request, to an
// address that is safe for its token, and nothing else.
#include <gmock/gmock.h>

#include "tests/support/room_probe.h"

namespace vx {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A server that welcomes every client and answers every way in with the room's server, at `address`.
class Redirecting final : public RoomTransport {
public:
    struct Seen {
        std::vector<std::string> movesTo;
        int opened = 0;
        std::vector<RoomRequest> requests;
    };

    Redirecting(std::string address, Seen& seen) : address_(std::move(address)), seen_(seen) {}

    void open() override { ++seen_.opened; }
    void close() override {}
    void send(std::string frame) override {
        const auto request = decodeRequest(frame);
        if (!request) return;
        seen_.requests.push_back(*request);
        if (std::holds_alternative<room_request::Hello>(*request)) reply(room_event::Welcome{});
        if (std::holds_alternative<room_request::JoinLobby>(*request)) reply(room_event::LobbyJoined{"", {}});
        if (const auto* join = std::get_if<room_request::JoinRoom>(&*request)) {
            reply(room_event::RoomElsewhere{RoomEntry::Join, address_, join->name});
        }
    }
    std::vector<std::string> receive() override { return std::exchange(inbox_, {}); }
    int ping() const override { return 0; }
    void moveTo(std::string serverUrl) override { seen_.movesTo.push_back(std::move(serverUrl)); }

    /// Sends an event that no request asked for.
    void reply(const RoomEvent& event) { inbox_.push_back(encodeEvent(event)); }

private:
    std::string address_;
    Seen& seen_;
    std::vector<std::string> inbox_;
};

struct Moved {
    RoomProbe game;
    Redirecting::Seen seen;
    Redirecting* server = nullptr;
    std::vector<std::string> told;

    explicit Moved(const std::string& address) {
        auto transport = std::make_unique<Redirecting>(address, seen);
        server = transport.get();
        auto client = std::make_shared<RoomClient>(std::move(transport));
        client->onServerMoved([this](const std::string& url) { told.push_back(url); });
        game.game().install(client);
        game->connect("v1", "token");
        game->joinLobby();
        for (int frame = 0; frame < 3; ++frame) game.step();
        game.take();
    }

    RoomProbe::Lines joinAndListen() {
        game->joinRoom("den");
        for (int frame = 0; frame < 8; ++frame) game.step();
        return game.take();
    }
};

TEST(RoomElsewhere, TheClientFollowsTheAnswerToItsWayInThereWithItsTokenAndLobby) {
    Moved moved("http://127.0.0.1:4000/");
    // The other server sends it on again, and then once more: a client that is sent round gives up, and stays in the
    // lobby of the last until its connection ends.
    EXPECT_THAT(moved.joinAndListen(), ElementsAre("join failed"));
    EXPECT_THAT(moved.seen.movesTo, ElementsAre("http://127.0.0.1:4000/", "http://127.0.0.1:4000/"));
    EXPECT_THAT(moved.told, ElementsAre("http://127.0.0.1:4000/", "http://127.0.0.1:4000/"));
    EXPECT_EQ(moved.seen.opened, 3);
    // There it says hello with the same token, joins the same lobby and asks for the room by the name it was given.
    const auto& requests = moved.seen.requests;
    ASSERT_GE(requests.size(), 7u);
    EXPECT_EQ(std::get<room_request::Hello>(requests[3]).token, "token");
    EXPECT_TRUE(std::holds_alternative<room_request::JoinLobby>(requests[4]));
    EXPECT_EQ(std::get<room_request::JoinRoom>(requests[5]).name, "den");
    moved.game->disconnect();
    moved.game.step();
    EXPECT_EQ(moved.seen.movesTo.back(), "");
    EXPECT_EQ(moved.told.back(), "");
}

TEST(RoomElsewhere, NoTokenGoesInClearTextOffLoopbackNorToAnAddressThatNobodyAskedFor) {
    Moved forged("http://203.0.113.9/");
    EXPECT_THAT(forged.joinAndListen(), ElementsAre("join failed"));
    EXPECT_THAT(forged.seen.movesTo, IsEmpty());
    EXPECT_THAT(forged.told, IsEmpty());

    Moved unasked("http://127.0.0.1:4000/");
    unasked.server->reply(room_event::RoomElsewhere{RoomEntry::Join, "http://127.0.0.1:4000/", "den"});
    for (int frame = 0; frame < 4; ++frame) unasked.game.step();
    EXPECT_THAT(unasked.seen.movesTo, IsEmpty());
    EXPECT_THAT(unasked.told, IsEmpty());
}

}  // namespace
}  // namespace vx
