// The real vorlix-server, over real sockets: asked by the game's own HTTP transport and by curl.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "contract/endpoints.h"
#include "engine/core/json.h"
#include "engine/net/curl_transport.h"
#include "engine/store/files.h"
#include "server/web/web_service.h"
#include "tests/support/child_process.h"
#include "tests/temp_folder.h"
#include "tests/test_certificate.h"

namespace vx {
namespace {

using namespace endpoints;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using Calls = std::vector<std::shared_ptr<HttpCall>>;

// Drives a real server process with HTTP calls that can overlap. `start` launches it on a port the
// system picks and reads the address from its output; `send` hands a form to the shared transport,
// and `await` polls until enough calls are done. `signUp` needs a started server and stores the
// token that the uploads, the balance and the race count use. The data folder outlives the
// process, so a second `start` within a test opens the same store again.
class ServerProgram : public testing::Test {
protected:
    // The defaults go in front, so a test's own `--listen` comes later on the command line and
    // overrides the one here.
    void launch(std::vector<std::string> options) {
        options.insert(options.begin(), {"--data", folder.path(), "--listen", "127.0.0.1:0"});
        server.emplace("vorlix-server", options, std::vector<std::string>(), folder.path() / "output");
    }

    void start(std::vector<std::string> options = {}) {
        constexpr std::string_view kReady = "listening on ";
        launch(std::move(options));
        server->waitUntilFileHolds(folder.path() / "output", std::string(kReady));
        const std::string output = server->output();
        const size_t begin = output.find(kReady) + kReady.size();
        // The address is what stands between the ready text and the end of its line, scheme
        // included; it changes with each start, as the port does.
        api = output.substr(begin, output.find('\n', begin) - begin) + kApi;
    }

    std::shared_ptr<HttpCall> send(std::string_view path, const Fields& fields) {
        auto call = std::make_shared<HttpCall>();
        transport->send(formRequest(api + std::string(path), fields), call);
        return call;
    }

    /// Returns as soon as at most `unfinished` calls are left.
    void await(const Calls& calls, int unfinished = 0) {
        // A failed call counts as done too, or waiting for the calls cut off by a kill would never
        // end.
        while (std::ranges::count(calls, false, &HttpCall::done) > unfinished) {
            transport->poll();
            std::this_thread::yield();
        }
    }

    std::string ask(std::string_view path, const Fields& fields) {
        const auto call = send(path, fields);
        await({call});
        return call->response.body;
    }

    static Fields account() { return {{"email", "ada@example.org"}, {"username", "Ada"}, {"password", "grid-lock"}}; }
    void signUp() { token = Json::parse(ask(kSignUp, account()))["token"].text(); }

    /// A race of level 1; only the first in a while pays.
    std::shared_ptr<HttpCall> uploadWin(int number) {
        // The upload's identity comes from the number alone: 7 always sends "win 7", so calling
        // this twice with one number repeats the same upload.
        return send(kGameState, {{"json", fmt::format(R"({{"level":1,"lap_position":1,"level_reward":35000,)"
                                                      R"("token":"{}","upload_id":"win {}"}})",
                                                      token, number)}});
    }

    // The fallback of -1 keeps an answer without the number apart from a true 0.
    int balance() { return Json::parse(ask(kDsLevel, {{"token", token}}))["total_balance"].asInt(-1); }
    int races() { return Json::parse(ask(kPlayerInfo + token, {}))["total_games"].asInt(-1); }

    /// The body, a blank and the status.
    std::string curl(const std::string& arguments) {
        const std::string command = "curl --silent --noproxy '*' --write-out ' %{http_code}' " + arguments;
        const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string output;
        // `next` is an int so that EOF stays distinct from every byte value.
        for (int next = 0; (next = std::fgetc(pipe.get())) != EOF;) output += static_cast<char>(next);
        return output;
    }

    // Declared before the server, so it is destroyed after it: the process is gone before its
    // folder is.
    TempFolder folder;
    std::optional<ChildProcess> server;
    std::shared_ptr<HttpTransport> transport = makeCurlTransport();
    std::string api;
    std::string token;
};

TEST_F(ServerProgram, KeepsEveryAcknowledgedUploadOnceWhenKilledUnderLoad) {
    constexpr int kUploads = 200;
    start();
    signUp();
    Calls uploads;
    for (int number = 0; number < kUploads; ++number) {
        uploads.push_back(uploadWin(number));
        // Keeps at most 20 calls open while the first 180 are sent; the last 20 go out without
        // waiting, so that plenty are under way at the kill.
        if (number < kUploads - 20) await(uploads, 20);
    }
    await(uploads, 30);
    // At most 30 calls are open here, so at least 170 of the 200 were answered.
    server.reset();
    await(uploads);

    start();
    const auto acknowledged = std::ranges::count_if(uploads, [](const auto& call) { return !call->failed(); });
    ASSERT_GE(acknowledged, kUploads - 30);
    // There may be more races than answers: an upload can be stored and its answer lost in the
    // kill.
    EXPECT_GE(races(), acknowledged);
    for (int number = 0; number < kUploads; ++number) {
        // Repeating every number adds just the lost uploads, which brings the total to exactly
        // 200, and an acknowledged one must get its first answer again.
        const auto again = uploadWin(number);
        await({again});
        if (!uploads[number]->failed()) EXPECT_EQ(again->response.body, uploads[number]->response.body);
    }
    EXPECT_EQ(races(), kUploads);
}

TEST_F(ServerProgram, RequestsAtOnceNeitherOverdrawNorShareAnAddress) {
    start();
    const Calls signUps{send(kSignUp, account()), send(kSignUp, account())};
    await(signUps);
    // Either sign-up may win; the refused one adds no text, so the token is the winner's.
    for (const auto& call : signUps) token += Json::parse(call->response.body)["token"].text();
    await({uploadWin(1), uploadWin(2), uploadWin(2)});
    ASSERT_EQ(balance(), 35000);

    Calls orders;
    for (int i = 0; i < 40; ++i) orders.push_back(send(kPlaceOrder, {{"token", token}, {"order_value", "1"}}));
    await(orders);
    // One order takes 20000 of the 35000, and the 15000 left cannot pay for a second.
    EXPECT_EQ(balance(), 15000);
    EXPECT_EQ(Json::parse(ask(kMyOrders, {{"token", token}}))["orders"].size(), 1);
}

TEST_F(ServerProgram, AnswersCurlLikeTheGameOverTlsAndOutlivesAbuse) {
    const TestCertificate tls = makeTestCertificate(folder.path());
    transport = makeCurlTransport(tls.certificateFile);
    start({"--cert", tls.certificateFile, "--key", tls.keyFile});
    signUp();
    const std::string trusting = fmt::format("--cacert {} {}", tls.certificateFile.string(), api);
    const auto upload = [&](size_t bytes) {
        // A plus is a blank in a form, so the padding leaves the JSON valid at any size.
        const std::string form = "token=" + token + R"(&game_data={"level":8})" + std::string(bytes, '+');
        EXPECT_TRUE(replaceFile(folder.path() / "form", form, Sync::No));
        return curl(fmt::format("{}{} --data-binary @{}/form", trusting, kSaveHistory, folder.path().string()));
    };

    EXPECT_THAT(upload(1'100'000), EndsWith(" 200"));
    // The padding alone fills the limit; the token and the JSON in front push the body over it.
    EXPECT_THAT(upload(WebService::kMostBodyBytes), EndsWith(" 413"));
    EXPECT_THAT(curl(trusting + "/../video/../../vorlix.sqlite --path-as-is"), EndsWith(" 404"));
    EXPECT_THAT(curl(trusting + " --request 'NOT HTTP'"), EndsWith(" 400"));
    // Clear text to the TLS port gets no HTTP answer, for which curl writes 000 after an empty
    // body.
    EXPECT_EQ(curl("http" + api.substr(api.find(':')) + kVersion), " 000");
    EXPECT_THAT(curl(trusting + kPlayerInfo + token), EndsWith(" 405"));

    EXPECT_EQ(curl(trusting + kDsLevel + " --data token=" + token), ask(kDsLevel, {{"token", token}}) + " 200");
    EXPECT_EQ(curl(trusting + kSponsors + " --data ''"), ask(kSponsors, {}) + " 200");
    EXPECT_EQ(server->terminate(), 0);
    EXPECT_THAT(server->output(), testing::AllOf(Not(HasSubstr(token)), Not(HasSubstr("grid-lock"))));
}

TEST_F(ServerProgram, EndsByItselfOnlyOnceItHasHadNoClientForAWhile) {
    using namespace std::chrono_literals;
    start({"--until-idle", "2"});
    signUp();
    // Four visits a second apart outlast the two idle seconds, so the server survives only if each
    // visit restarts the wait.
    for (int visit = 0; visit < 4; ++visit) {
        std::this_thread::sleep_for(1s);
        EXPECT_EQ(balance(), 0);
    }
    ASSERT_FALSE(server->hasEnded());
    const auto quiet = std::chrono::steady_clock::now();
    EXPECT_EQ(server->waitForExit(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - quiet, 5s);
}

TEST_F(ServerProgram, RefusesClearTextOffLoopback) {
    // Uses `launch`, since `start` would wait for a ready line that a refusing server doesn't
    // print.
    launch({"--listen", "0.0.0.0:0"});
    EXPECT_EQ(server->waitForExit(), 1);
    EXPECT_THAT(server->output(), HasSubstr("loopback only"));
}

}  // namespace
}  // namespace vx
