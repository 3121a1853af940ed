// The room client and the room service with real sockets between them.
#include <gmock/gmock.h>

#include <thread>

#include "server/server.h"
#include "tests/support/raw_room_socket.h"
#include "tests/support/room_probe.h"
#include "tests/support/test_server.h"
#include "tests/temp_folder.h"
#include "tests/test_certificate.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// Runs the real server on a loopback port and connects probe games to it through web sockets, in
// clear text or over TLS. Because answers take real time, the helpers step a game until the
// expected lines have come or a deadline has passed. A test starts the server with serve, brings
// players in with enter, and may shut the server down to see how its clients take it.
class RoomSocketTest : public testing::Test {
protected:
    /// In clear text without a certificate.
    void serve(const TestCertificate& certificate = {}) {
        server_.reset();
        server_.emplace(ServerOptions{.dataFolder = folder_.path(),
                                      .listen = {kDefaultHost, 0},
                                      .certificateFile = certificate.certificateFile,
                                      .keyFile = certificate.keyFile,
                                      .quick = true});
    }

    void connect(RoomProbe& game, const std::string& url, const std::filesystem::path& caFile, std::string token) {
        game.game().install(std::make_shared<RoomClient>(makeWebSocketTransport(url, caFile)));
        game->connect("v1", std::move(token));
    }

    void enter(RoomProbe& game, const std::filesystem::path& caFile = {}) {
        connect(game, server_->url(), caFile, token_);
        // A failed ASSERT returns from this helper only, not from the test, and is allowed here
        // because the function returns void.
        ASSERT_THAT(hear(game, 2), ElementsAre("connected", "ready"));
        game->joinOrCreateRoom("A", {});
        ASSERT_THAT(hear(game, 1), ElementsAre("joined A"));
    }

    static void stepUntil(RoomProbe& game, const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + 20s;
        // The game steps once before the first check. Running out of time is no failure in itself;
        // the caller notices by what is missing.
        for (game.step(); !condition() && std::chrono::steady_clock::now() < limit; game.step()) {
            std::this_thread::sleep_for(200us);
        }
    }

    // Lines are gathered across frames. The result can be longer than asked for, since a frame's
    // lines stay together, or shorter after a timeout.
    static RoomProbe::Lines hear(RoomProbe& game, std::size_t count) {
        RoomProbe::Lines lines;
        stepUntil(game, [&] {
            std::ranges::move(game.take(), std::back_inserter(lines));
            return lines.size() >= count;
        });
        return lines;
    }

    void expectAWholeVisitToWork(const std::filesystem::path& caFile) {
        RoomProbe host;
        enter(host, caFile);
        const std::string track(100'000, 'x');
        {
            RoomProbe guest;
            enter(guest, caFile);
            // Ping stays 0 until a first round trip has been measured.
            stepUntil(guest, [&] { return guest->ping() > 0; });
            EXPECT_GT(guest->ping(), 0);
            host->sendTo("Say", 2, track);
            // Comparing inside EXPECT_TRUE keeps 100,000 characters out of the failure message.
            EXPECT_TRUE(hear(guest, 1) == RoomProbe::Lines{"1: " + track});
            // The game ends at once: its last words must still get out.
            guest->send("Say", RoomTarget::Others, "bye");
        }
        // No nickname was set for the guest, hence the empty brackets.
        EXPECT_THAT(hear(host, 3),
                    ElementsAre(testing::StartsWith("2 entered"), "2: bye", "2 () left, now 1, master 1"));
        server_.reset();
        EXPECT_THAT(hear(host, 1), ElementsAre("disconnected"));
    }

    std::string failureOf(const std::string& url, const std::filesystem::path& caFile, std::string token) {
        RoomProbe game;
        connect(game, url, caFile, std::move(token));
        // If nothing was heard in time, at() throws and the test fails.
        return hear(game, 1).at(0);
    }

    TempFolder folder_;
    // A temporary server creates the account in the shared folder and is gone before serve opens
    // the same data. The order of the members matters: the folder must exist before the token, and
    // the server is destroyed before the folder.
    std::string token_ = TestServer({.dataFolder = folder_.path()}).newAccount("Ada").token;
    std::optional<Server> server_;
};

TEST_F(RoomSocketTest, WorksInClearTextOnLoopback) {
    serve();
    expectAWholeVisitToWork({});
}

TEST_F(RoomSocketTest, WorksOverTls) {
    const TestCertificate certificate = makeTestCertificate(folder_.path());
    serve(certificate);
    expectAWholeVisitToWork(certificate.certificateFile);
}

TEST_F(RoomSocketTest, SaysWhyItCannotConnect) {
    const TestCertificate otherHost = makeTestCertificate(folder_.path(), "DNS:example.org");
    serve(otherHost);
    // Three ways to be insecure: a certificate nobody vouches for, one that is trusted but names
    // another host, and clear text to an address off this machine.
    EXPECT_EQ(failureOf(server_->url(), {}, token_), "failed: InsecureConnection");
    EXPECT_EQ(failureOf(server_->url(), otherHost.certificateFile, token_), "failed: InsecureConnection");
    EXPECT_EQ(failureOf("http://192.0.2.1/", {}, token_), "failed: InsecureConnection");

    serve();
    // Copied now, because the server that knows the address is gone when the last attempt needs
    // it.
    const std::string url = server_->url();
    EXPECT_EQ(failureOf(url, {}, "forged"), "failed: InvalidToken");
    server_.reset();
    EXPECT_EQ(failureOf(url, {}, token_), "failed: ServerUnreachable");
}

TEST_F(RoomSocketTest, HostileMembersAreDroppedAndTheRoomGoesOn) {
    const std::function<void(RawRoomSocket&)> attacks[] = {
        [](RawRoomSocket& socket) { socket.sendBytes("\xff\xff not even a frame"); },
        [](RawRoomSocket& socket) { socket.sendFrame("\xff not a request"); },
        [](RawRoomSocket& socket) { socket.sendBytes({"\x82\xff\0\0\0\1\0\0\0\0\0\0\0\0", 14}); },  // 4 GiB to come
        [](RawRoomSocket& socket) {
            // Each ping is valid by itself; it is their number that must get the member dropped.
            for (int i = 0; i < 5000; ++i) socket.send(room_request::Ping{});
        },
    };
    serve();
    RoomProbe host;
    enter(host);
    for (const auto& attack : attacks) {
        RawRoomSocket hostile(parseUrl(server_->url())->port);
        hostile.enter("v1", token_, "A");
        attack(hostile);
        // It neither reads nor hangs up, and the room must not have to wait for either.
        const auto start = std::chrono::steady_clock::now();
        // The host has to see each of them both enter and leave, which proves that it was a full
        // member before it misbehaved.
        EXPECT_THAT(hear(host, 2), ElementsAre(testing::HasSubstr("entered"), testing::HasSubstr("left")));
        // Half the silence limit shows that the member was dropped for what it sent, not because
        // it fell quiet.
        EXPECT_LT(std::chrono::steady_clock::now() - start, room_limits::kSilence / 2);
    }
    host->send("Say", RoomTarget::All, "still here");
    EXPECT_THAT(hear(host, 1), ElementsAre("1: still here"));
}

}  // namespace
}  // namespace vx
