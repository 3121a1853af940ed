// The HTTP client on real sockets, against the real server.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/core/json.h"
#include "engine/net/curl_transport.h"
#include "server/server.h"

namespace vx {
namespace {

// Drives one game whose HTTP client runs on curl; a request makes progress while the test steps
// that game. Each test sends through fetch, then inspects the finished call's error and body.
class HttpTest : public testing::Test {
protected:
    HttpTest() { game.install(std::make_shared<HttpClient>(makeCurlTransport())); }

    HttpCall fetch(HttpRequest request) {
        const auto call = http().send(std::move(request));
        EXPECT_FALSE(call->done);
        // Sending only starts the call. The cap of 20,000 frames, each sleeping at least 1 ms,
        // gives an answer about 20 seconds before the test fails instead of hanging.
        for (int frame = 0; frame < 20'000 && !call->done; ++frame) {
            game.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(call->done);
        return *call;
    }

    Runtime game;
};

TEST_F(HttpTest, FormsArriveAndRefusalsKeepTheirBody) {
    // Port 0 lets the system pick a free port, so the address must come from url(). The optional
    // allows a shutdown midway.
    std::optional<Server> server(ServerOptions{.listen = {kDefaultHost, 0}, .quick = true});
    const std::string api = server->url() + "api";

    const HttpCall signUp =
        fetch(formRequest(api + "/player_signup",
                          {{"email", "a+b@example.org"}, {"username", "Søren & co"}, {"password", "pit lane 1"}}));
    EXPECT_FALSE(signUp.failed());
    EXPECT_EQ(Json::parse(signUp.response.body)["username"].text(), "Søren & co");
    EXPECT_EQ(signUp.uploadProgress, 1);

    const HttpCall missing = fetch(getRequest(api + "/nothing"));
    EXPECT_EQ(missing.error, "HTTP 404");
    EXPECT_EQ(Json::parse(missing.response.body)["status"].text(), "error");

    // With nobody left to answer, the request fails, and the token in its path must not show up in
    // the error text.
    server.reset();
    const HttpCall unanswered = fetch(formRequest(api + "/player_info/my-token", {}));
    EXPECT_TRUE(unanswered.failed());
    EXPECT_THAT(unanswered.error, testing::Not(testing::HasSubstr("my-token")));
}

TEST_F(HttpTest, LocalFilesAndClearTextFormsOffThisMachineAreRefused) {
    EXPECT_THAT(fetch(getRequest("file:///etc/passwd")).error, testing::HasSubstr("http"));
    EXPECT_THAT(fetch(formRequest("http://192.0.2.1/api/player_signin", {})).error, testing::HasSubstr("Clear text"));
}

}  // namespace
}  // namespace vx
