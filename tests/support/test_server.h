// The real web service in this process, on a database in memory, and the lines by which games reach it. A request is
// answered inside the call that sends it, so the game hears the reply in its next frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/net/http_client.h"
#include "server/web/web_service.h"
#include "tests/support/local_rooms.h"

namespace vx {

class Driver;

/// One game's connection to the server, with the faults that a network has.
class TestLine : public HttpTransport {
public:
    explicit TestLine(std::shared_ptr<WebService> service) : service_(std::move(service)) {}

    /// While false, requests fail without reaching the server.
    bool reachable = true;
    /// Requests whose address holds `path` reach the server that many frames late. An empty path delays all.
    void delay(std::string path, int frames);
    /// The server acts on the next `count` requests to `path`, but the game hears a failure.
    void loseReplies(std::string path, int count);
    /// From now on the line itself answers the requests to `path`.
    void answerWith(std::string path, int status, std::string body);

    /// What the game has sent to addresses that hold `path`, oldest first.
    std::vector<HttpRequest> sent(std::string_view path = {}) const;
    void forgetSent() { sent_ = std::vector<HttpRequest>(); }

    void send(HttpRequest request, std::shared_ptr<HttpCall> call) override;
    void poll() override;

private:
    struct Delayed {
        HttpRequest request;
        std::shared_ptr<HttpCall> call;
        int framesLeft = 0;
    };
    template <class T>
    using ByPath = std::vector<std::pair<std::string, T>>;

    void carry(HttpRequest request, HttpCall& call);

    std::shared_ptr<WebService> service_;
    std::vector<HttpRequest> sent_;
    std::vector<Delayed> delayed_;
    ByPath<int> delays_;
    ByPath<int> losses_;
    ByPath<HttpResponse> answers_;
};

struct TestAccount {
    UserId id = 0;
    std::string name;
    std::string email;
    std::string password;
    std::string token;
    int openLevels = 1;
    float credits = 0;
};

class TestServer {
public:
    /// The options' `quick` is always set. Unless the options bring a clock, the service's clock is that of the rooms,
    /// which the games step.
    explicit TestServer(WebServiceOptions options = {});
    ~TestServer();

    /// The room service, which knows the web service's accounts. Attach each game to it, and step it once a frame.
    LocalRooms& rooms() { return rooms_; }
    /// The games that run in lock step on this server. They enter and leave by themselves.
    std::vector<Driver*> drivers;

    WebService& service() { return *service_; }
    /// For `GameSetup::httpTransport`.
    std::shared_ptr<TestLine> newLine() { return std::make_shared<TestLine>(service_); }

    /// Asks an endpoint directly.
    Json post(std::string_view path, const Fields& fields = {});

    /// Signs up `name`@example.org, wins the levels before `openLevels` and sets the balance to `credits`. 9 opens
    /// every level and wins the grand prix too.
    TestAccount newAccount(const std::string& name, float credits = 0, int openLevels = 1);

private:
    // The service's clock reads the rooms.
    LocalRooms rooms_;
    std::shared_ptr<WebService> service_;
};

/// Stores the account's profile in the current runtime, as an earlier run would have left it. Called after
/// `installGame` and before the first scene, it makes the game start signed in.
void rememberAccount(const TestAccount& account);

}  // namespace vx
