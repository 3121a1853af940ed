/*
 * Runs the web service and the rooms in one process and carries requests between a game and the
 * service by plain calls. A game's request enters through `send`, waits in `delayed_` if a rule
 * says so, and ends in `carry`, which fails it, answers it itself or hands it to the service. The
 * server object ties rooms and service together with callbacks in both directions and takes them
 * out again at its end. Accounts are made through the real endpoints, topped up by direct calls on
 * the service, and can then be written into a game's preferences.
 */
#include "tests/support/test_server.h"

#include <algorithm>
#include <stdexcept>

#include "contract/endpoints.h"
#include "contract/prizes.h"
#include "engine/core/format.h"
#include "engine/store/preferences.h"
#include "engine/store/secrets.h"
#include "game/app/game_data.h"

namespace vx {
namespace {

// Matches anywhere in the address, so an empty path matches every request.
bool holds(const std::string& url, std::string_view path) { return url.find(path) != std::string::npos; }

/// The newest rule for that address.
template <class T>
T* ruleFor(std::vector<std::pair<std::string, T>>& rules, const std::string& url) {
    // Searching from the back lets a later rule replace an earlier one that matches the same
    // address. A new delay of 0 frames, for example, ends an older delay.
    const auto found = std::find_if(rules.rbegin(), rules.rend(), [&](auto& rule) { return holds(url, rule.first); });
    return found == rules.rend() ? nullptr : &found->second;
}

HttpResponse answerOf(WebService& service, HttpRequest request) {
    HttpResponse answer;
    // The callback writes into a local variable, so the service has to answer before `handle`
    // returns.
    service.handle(std::move(request), [&](HttpResponse response) { answer = std::move(response); });
    return answer;
}

std::shared_ptr<WebService> startQuickly(WebServiceOptions options, const LocalRooms& rooms) {
    options.quick = true;
    // The games run faster than real time, and the server judges how fast they earn by its clock; so, unless the test
    // keeps a calendar of its own, the server's time is that of the games.
    using Now = std::chrono::system_clock::time_point (*)() noexcept;
    // `target` gives a pointer only if the clock holds a plain function of this type, and the
    // comparison then tells whether it is the system clock. A lambda from a test has another type
    // and is kept.
    if (const Now* clock = options.clock.target<Now>(); clock && *clock == &std::chrono::system_clock::now) {
        // The start is fixed here and only the rooms' time moves it on: when the rooms stand at 90
        // seconds, the service reads start plus 90 seconds. The rooms are held by reference and
        // must exist whenever the clock is read.
        options.clock = [&rooms, start = std::chrono::system_clock::now()] {
            return start +
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(rooms.now().time_since_epoch());
        };
    }
    return std::make_shared<WebService>(std::move(options));
}

}  // namespace

void TestLine::delay(std::string path, int frames) { delays_.emplace_back(std::move(path), frames); }

void TestLine::loseReplies(std::string path, int count) { losses_.emplace_back(std::move(path), count); }

void TestLine::answerWith(std::string path, int status, std::string body) {
    answers_.emplace_back(std::move(path), HttpResponse{status, {}, std::move(body)});
}

std::vector<HttpRequest> TestLine::sent(std::string_view path) const {
    std::vector<HttpRequest> matching = sent_;
    std::erase_if(matching, [&](const HttpRequest& request) { return !holds(request.url, path); });
    return matching;
}

void TestLine::send(HttpRequest request, std::shared_ptr<HttpCall> call) {
    // Recorded before any fault applies, so `sent` also lists requests that are still waiting or
    // that never reach the server.
    sent_.push_back(request);
    if (const int* frames = ruleFor(delays_, request.url); frames && *frames > 0) {
        delayed_.push_back({std::move(request), std::move(call), *frames});
    } else {
        carry(std::move(request), *call);
    }
}

void TestLine::poll() {
    for (Delayed& delayed : delayed_) {
        // A request delayed by 2 frames goes out in the second poll. Whether the line is reachable
        // is decided then, not when the game sent it.
        if (--delayed.framesLeft == 0) carry(std::move(delayed.request), *delayed.call);
    }
    // `carry` marks the call done on each of its paths, and that is what takes the request off the
    // list.
    std::erase_if(delayed_, [](const Delayed& delayed) { return delayed.call->done; });
}

void TestLine::carry(HttpRequest request, HttpCall& call) {
    if (!reachable) {
        call = {.done = true, .error = "Could not connect to the server"};
        return;
    }
    const HttpResponse* ownAnswer = ruleFor(answers_, request.url);
    // Both rules are looked up before the request is moved away below, because they need its
    // address.
    int* losses = ruleFor(losses_, request.url);
    call = {.done = true, .uploadProgress = 1};
    call.response = ownAnswer ? *ownAnswer : answerOf(*service_, std::move(request));
    // Comes after the service has acted, so its effects stay though the reply is replaced by an
    // error. With a count of 2, the first two requests find 2 and 1 and are lost, and the third
    // finds 0 and gets through. An unreachable line returns earlier and uses up no loss.
    if (losses && (*losses)-- > 0) call = {.done = true, .error = "The connection was lost"};
}

// The rooms are declared before the service, so they exist when its clock is built on them. Their
// token callback reads `service_` only when called, which must not happen before the service is
// set.
TestServer::TestServer(WebServiceOptions options)
    : rooms_([this](std::string_view token) { return service_->userOfToken(token); }),
      service_(startQuickly(std::move(options), rooms_)) {
    service_->setRoomDirectory(&rooms_.service());
    // Races only, as before: a payer who leaves keeps its ticket in the pot of this server.
    rooms_.service().onChanges([this](const RoomChanges& changes) { service_->settleRooms({.races = changes.races}); });
    rooms_.service().keepNames([this](UserId user, std::string_view name, std::optional<std::int64_t> roomSerial) {
        return service_->mayHoldRoomName(user, name, roomSerial);
    });
    service_->onSpectatorAdmitted(
        [this](std::int64_t roomSerial, UserId user) { rooms_.service().letInSpectator(roomSerial, user); });
}

// A `TestLine` shares ownership of the service and can keep it alive after this object, so the
// callbacks and the directory that lead back here are removed.
TestServer::~TestServer() {
    rooms_.service().onChanges({});
    rooms_.service().keepNames({});
    service_->onSpectatorAdmitted({});
    service_->setRoomDirectory(nullptr);
}

// Goes past every `TestLine`, so no delay or loss applies and no line records it.
Json TestServer::post(std::string_view path, const Fields& fields) {
    const std::string url = defaultServerUrl() + endpoints::kApi + std::string(path);
    return Json::parse(answerOf(*service_, formRequest(url, fields)).body);
}

TestAccount TestServer::newAccount(const std::string& name, float credits, int openLevels) {
    TestAccount account{.name = name,
                        .email = lowerCase(name) + "@example.org",
                        .password = "pit-lane-" + name,
                        .openLevels = openLevels,
                        .credits = credits};
    const Json reply = post(endpoints::kSignUp, {{"email", account.email},
                                                 {"username", name},
                                                 {"password", account.password},
                                                 {"country_code", "DK"},
                                                 {"zip", "8000"},
                                                 {"device", "test"}});
    if (reply["token"] == "") throw std::runtime_error("the sign-up was refused: " + reply.dump());
    account.id = reply["ID"].asInt();
    account.token = reply["token"].text();

    if (openLevels > kSchoolLevels) {
        // The grand prix is won as a whole, not by a race.
        service_->markLevelsWon(account.id, kSchoolLevels);
    } else if (openLevels > 1) {
        // The levels before were won elsewhere; the last one in a race of its own.
        const int won = openLevels - 1;
        // With `openLevels` 4, levels up to 2 are marked as won and level 3 is reported as a race
        // finished in first place, through the same endpoint a game uses.
        service_->markLevelsWon(account.id, won - 1);
        const GameStats win{
            .level = won, .lap_position = 1, .level_reward = static_cast<float>(prizes::levelReward(won))};
        post(endpoints::kGameState,
             {{"json", win.ToJson(account.token, uniqueId())}, {"event_id", "0"}, {"team_id", "-1"}});
    }
    // Done last, because the steps before may have changed the balance. The difference can be
    // negative: a balance of 500 and a wish for 0 grants -500.
    if (const double missing = credits - service_->balance(account.id); missing != 0) {
        service_->grantCredits(account.id, missing);
    }
    return account;
}

void rememberAccount(const TestAccount& account) {
    GameData data;
    data.profile.UserID = toText(account.id);
    data.profile.UserName = account.name;
    data.profile.UserEmail = account.email;
    data.profile.UserToken = account.token;
    data.profile.VorlixCredits = account.credits;
    // A tip would cover whatever a test is about to press.
    data.profile.AreTipsActive = false;
    // Capped because an account with everything open has an `openLevels` above the number of
    // school levels.
    for (int level = 1; level <= std::min(account.openLevels, kSchoolLevels); ++level)
        data.profile.levelLock(level) = 1;
    preferences().setString(comunication::kUserIdKey, data.profile.UserID);
    // The stored user id leads to the profile's key: id 12 gives "/12.VX". The two entries must
    // therefore agree.
    preferences().setString("/" + data.profile.UserID + ".VX", data.toJson());
}

}  // namespace vx
