// vorlix-server against raw HTTP clients on loopback that flood, stall, trickle and guess: each limit holds, answers
// with a refusal that says so, and leaves honest players served.
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "contract/endpoints.h"
#include "contract/form.h"
#include "contract/prices.h"
#include "contract/web_fields.h"
#include "engine/core/json.h"
#include "tests/support/server_process.h"
#include "tests/support/test_server.h"
#include "tests/temp_folder.h"
#include "tests/test_certificate.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool isWholeAnswer(std::string_view answer) {
    const std::size_t headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    const std::size_t length = answer.find("Content-Length: ");
    if (length == std::string::npos || length > headEnd) return true;
    return answer.size() >= headEnd + 4 + std::stoul(std::string(answer.substr(length + 16, 20)));
}

/// One TCP connection to the server, in clear text. Reads wait at most `patience`.
class RawHttp {
public:
    /// From `source`, one of the loopback addresses 127.0.0.x.
    explicit RawHttp(std::uint16_t port, bool wait = true, std::uint8_t source = 1)
        : descriptor_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        if (descriptor_ < 0) throw std::runtime_error("no socket is left");
        const int on = 1;
        setsockopt(descriptor_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (source != 1) {
            const sockaddr_in from{
                .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK + source - 1)}};
            bind(descriptor_, reinterpret_cast<const sockaddr*>(&from), sizeof from);
        }
        if (!wait) fcntl(descriptor_, F_SETFL, O_NONBLOCK);
        const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        connected_ = connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || !wait;
    }
    ~RawHttp() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    RawHttp(const RawHttp&) = delete;
    RawHttp& operator=(const RawHttp&) = delete;

    bool connected() const { return connected_; }

    /// Closes at once with a reset, as a client that gives up does, whatever the server has not yet read.
    void reset() {
        const linger abort{.l_onoff = 1, .l_linger = 0};
        setsockopt(descriptor_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        close(std::exchange(descriptor_, -1));
    }

    /// Whether the server closes the connection within `patience`, with nothing to say.
    bool closesWithin(std::chrono::milliseconds patience) {
        pollfd ready{.fd = descriptor_, .events = POLLIN};
        if (poll(&ready, 1, static_cast<int>(patience.count())) <= 0) return false;
        char byte = 0;
        const ssize_t read = recv(descriptor_, &byte, 1, MSG_DONTWAIT);
        return read == 0 || (read < 0 && errno != EAGAIN);
    }

    /// False once the server has stopped reading, or after `patience` without progress.
    bool send(std::string_view bytes, std::chrono::milliseconds patience = 5s) {
        while (!bytes.empty()) {
            pollfd ready{.fd = descriptor_, .events = POLLOUT};
            if (poll(&ready, 1, static_cast<int>(patience.count())) <= 0) return false;
            const ssize_t sent = ::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent <= 0 && errno != EAGAIN) return false;
            if (sent > 0) bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    /// A whole response, or what came of it before the connection closed or `patience` passed.
    std::string answer(std::chrono::milliseconds patience = 10s) {
        const auto limit = Clock::now() + patience;
        while (!isComplete()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now());
            pollfd ready{.fd = descriptor_, .events = POLLIN};
            if (left <= 0ms || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
            char bytes[64 << 10];
            const ssize_t read = recv(descriptor_, bytes, sizeof bytes, MSG_DONTWAIT);
            if (read == 0 || (read < 0 && errno != EAGAIN)) break;
            if (read > 0) unread_.append(bytes, static_cast<std::size_t>(read));
        }
        std::string whole = std::move(unread_);
        unread_.clear();
        return whole;
    }

    /// The bytes that come within `patience`, however few; "" when none came or the connection closed.
    std::string some(std::chrono::milliseconds patience) {
        pollfd ready{.fd = descriptor_, .events = POLLIN};
        if (poll(&ready, 1, static_cast<int>(patience.count())) <= 0) return "";
        char bytes[64 << 10];
        const ssize_t read = recv(descriptor_, bytes, sizeof bytes, MSG_DONTWAIT);
        return read > 0 ? std::string(bytes, static_cast<std::size_t>(read)) : "";
    }

private:
    bool isComplete() const { return isWholeAnswer(unread_); }

    int descriptor_;
    bool connected_ = false;
    std::string unread_;
};

/// The client's end of TLS over a raw connection, which seals and opens the records but leaves their sending to the
/// test, so that it can send them a byte at a time.
class RawTls {
public:
    explicit RawTls(RawHttp& raw) : raw_(raw) {
        SSL_set_bio(tls_.get(), BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
        SSL_set_connect_state(tls_.get());
    }

    /// The client's first records of the handshake.
    std::string hello() {
        SSL_do_handshake(tls_.get());
        return sealed();
    }

    bool handshake() {
        for (int round = 0; round < 10; ++round) {
            const bool done = SSL_do_handshake(tls_.get()) == 1;
            if (!raw_.send(sealed()) || done) return done;
            const std::string records = raw_.some(5s);
            if (records.empty()) return false;
            BIO_write(SSL_get_rbio(tls_.get()), records.data(), static_cast<int>(records.size()));
        }
        return false;
    }

    /// The records that carry `text`.
    std::string seal(std::string_view text) {
        SSL_write(tls_.get(), text.data(), static_cast<int>(text.size()));
        return sealed();
    }

    /// A whole response, or what came of it before the connection closed or `patience` passed, opened.
    std::string answer(std::chrono::milliseconds patience) {
        const auto end = Clock::now() + patience;
        std::string text;
        while (!isWholeAnswer(text) && Clock::now() < end) {
            const std::string records =
                raw_.some(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()));
            if (records.empty()) break;
            BIO_write(SSL_get_rbio(tls_.get()), records.data(), static_cast<int>(records.size()));
            char bytes[16 << 10];
            for (int read; (read = SSL_read(tls_.get(), bytes, sizeof bytes)) > 0;) text.append(bytes, read);
        }
        return text;
    }

private:
    std::string sealed() {
        std::string records;
        char bytes[16 << 10];
        for (int read; (read = BIO_read(SSL_get_wbio(tls_.get()), bytes, sizeof bytes)) > 0;)
            records.append(bytes, read);
        return records;
    }

    RawHttp& raw_;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context_{SSL_CTX_new(TLS_client_method()), SSL_CTX_free};
    std::unique_ptr<SSL, decltype(&SSL_free)> tls_{SSL_new(context_.get()), SSL_free};
};

std::string postHead(std::string_view path, std::size_t bodyBytes) {
    return fmt::format(
        "POST /{}{} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: {}\r\n\r\n",
        endpoints::kApi, path, bodyBytes);
}

std::string versionRequest() {
    return fmt::format("GET /{}{} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", endpoints::kApi, endpoints::kVersion);
}

std::string formOf(const Fields& fields) {
    std::string form;
    for (const auto& [name, value] : fields) form += (form.empty() ? "" : "&") + name + "=" + percentEncode(value);
    return form;
}

int statusOf(std::string_view answer) {
    return answer.starts_with("HTTP/1.1 ") ? std::stoi(std::string(answer.substr(9, 3))) : 0;
}

/// The text of a JSON field in an answer, which the server writes without blanks.
std::string fieldOf(std::string_view answer, std::string_view name) {
    const std::string key = fmt::format("\"{}\":", name);
    std::size_t start = answer.find(key);
    if (start == std::string::npos) return "";
    start += key.size();
    if (answer[start] != '"') return std::string(answer.substr(start, answer.find_first_of(",}", start) - start));
    return std::string(answer.substr(start + 1, answer.find('"', start + 1) - start - 1));
}

class ServerLimitsTest : public testing::Test {
protected:
    void start(std::vector<std::string> limits = {}, std::vector<std::string> options = {}) {
        for (std::string& limit : limits) options.insert(options.end(), {"--limit", std::move(limit)});
        server.emplace(folder.path(), std::move(options));
        const std::string& url = server->url();
        port = static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
    }

    std::string post(std::string_view path, const Fields& fields, std::uint8_t source = 1) {
        RawHttp client(port, true, source);
        const std::string body = formOf(fields);
        client.send(postHead(path, body.size()) + body);
        return client.answer();
    }

    std::string signUp(const std::string& email, std::uint8_t source = 1) {
        return fieldOf(
            post(endpoints::kSignUp, {{"email", email}, {"username", "Ada"}, {"password", "grid-lock"}}, source),
            "token");
    }

    std::string signIn(const std::string& email, const std::string& password, std::uint8_t source = 1) {
        return post(endpoints::kSignIn, {{"email", email}, {"password", password}}, source);
    }

    bool answersAPlayer(std::chrono::milliseconds patience) {
        RawHttp client(port);
        return client.connected() && client.send(versionRequest(), patience) &&
               statusOf(client.answer(patience)) == 200;
    }

    std::size_t mailsIn(const std::filesystem::path& outbox) {
        std::size_t mails = 0;
        if (!std::filesystem::exists(outbox)) return 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(outbox, std::filesystem::directory_options::none)) {
            mails += entry.path().extension() == ".eml";
        }
        return mails;
    }

    TempFolder folder;
    std::optional<ServerProcess> server;
    std::uint16_t port = 0;
};

TEST_F(ServerLimitsTest, StalledBodiesTakeNoMoreMemoryThanTheirShare) {
    start({"connections-per-address=1000", "body-memory-mib-per-address=2048"});
    constexpr std::size_t kBodyBytes = 8 << 20;
    const std::string chunk(1 << 20, 'x');
    std::vector<std::unique_ptr<RawHttp>> stalled;
    int refused = 0;
    for (int client = 0; client < 200; ++client) {
        auto& raw = *stalled.emplace_back(std::make_unique<RawHttp>(port));
        raw.send(postHead(endpoints::kSaveHistory, kBodyBytes));
        if (statusOf(raw.answer(20ms)) == 503) {
            ++refused;
            continue;
        }
        // Short of its last mebibyte, the body waits for ever.
        for (std::size_t sent = chunk.size(); sent < kBodyBytes; sent += chunk.size()) raw.send(chunk, 2s);
    }
    EXPECT_GE(refused, 150);
    EXPECT_LT(server->peakMemoryMiB(), 600);
    EXPECT_TRUE(answersAPlayer(2s));
}

TEST_F(ServerLimitsTest, IdleConnectionsBeyondTheDescriptorsKeepOutNoNewPlayer) {
    start({"connections-per-address=100000"});
    const rlimit few{4096, 4096};
    for (const pid_t process : server->processIds()) ASSERT_EQ(prlimit(process, RLIMIT_NOFILE, &few, nullptr), 0);
    std::vector<std::unique_ptr<RawHttp>> idle;
    for (int client = 0; client < 5000; ++client) idle.push_back(std::make_unique<RawHttp>(port, false));
    std::this_thread::sleep_for(500ms);

    const auto begin = Clock::now();
    EXPECT_TRUE(answersAPlayer(2s));
    EXPECT_LT(Clock::now() - begin, 2s);
}

// Bodies that stall, or come just fast enough, from one address or a few, leave room for other players' requests.
TEST_F(ServerLimitsTest, NoAddressAndNoSteadyTrickleHoldsTheMemoryForBodies) {
    start({"body-memory-mib=4", "body-memory-mib-per-address=2", "longest-body=3"});
    const auto stall = [&](std::uint8_t source) {
        auto client = std::make_unique<RawHttp>(port, true, source);
        client->send(postHead(endpoints::kSaveHistory, 1 << 20));
        return client;
    };
    // The server takes heads on many threads: of those sent together, it is known how many are refused, not which.
    std::vector<std::unique_ptr<RawHttp>> held;
    const auto refusedOf = [&](const std::vector<std::uint8_t>& sources, std::string_view refusal) {
        std::vector<std::unique_ptr<RawHttp>> sent;
        for (const std::uint8_t source : sources) sent.push_back(stall(source));
        int refused = 0;
        for (auto& client : sent) {
            const std::string answer = client->answer(500ms);
            refused += answer.find(refusal) != std::string::npos;
            if (answer.empty()) held.push_back(std::move(client));
        }
        return refused;
    };
    EXPECT_EQ(refusedOf({2, 2, 2}, "Too many requests from your address are under way. Please try again."), 1);
    // Large bodies leave the last eighth of the memory to small requests.
    EXPECT_EQ(refusedOf({3, 4}, "The server is busy. Please try again."), 1);
    EXPECT_EQ(held.size(), 3);
    for (const auto& client : held) EXPECT_EQ(client->answer(20ms), "");
    EXPECT_EQ(fieldOf(signIn("ada@example.org", "grid-lock"), "message"), "Invalid username or password");

    // A body that keeps well above the least rate is cut all the same once its whole time has passed.
    RawHttp steady(port, true, 5);
    steady.send(postHead(endpoints::kSaveHistory, 256 << 10));
    const auto begin = Clock::now();
    std::string answer;
    while (answer.empty() && Clock::now() - begin < 10s) {
        steady.send(std::string(1024, 'x'));
        answer = steady.answer(250ms);
    }
    EXPECT_EQ(statusOf(answer), 408);
    EXPECT_GE(Clock::now() - begin, 2500ms);
    EXPECT_LT(Clock::now() - begin, 6s);
}

// A server that falls behind finds the bytes that came meanwhile waiting, and takes them a part at a time: its check
// of the time can come between two parts, when no read is under way. The cut holds all the same.
TEST_F(ServerLimitsTest, ARequestPastItsTimeIsCutThoughItsBytesPiledUpMeanwhile) {
    start({"body-patience=2", "longest-body=2"});
    const struct {
        const char* what;
        std::string first;
        std::string piled;
    } cases[] = {
        {"a body", postHead(endpoints::kSaveHistory, 1 << 20), std::string(64 << 10, 'x')},
        {"a head", fmt::format("POST /{}{} HTTP/1.1\r\nHost: 127.0.0.1\r\n", endpoints::kApi, endpoints::kSaveHistory),
         std::string(6 << 10, 'x')},
    };
    for (const auto& request : cases) {
        RawHttp client(port, true, 5);
        client.send(request.first);
        // Stands still from after the first check that sees the request under way until past its time.
        std::this_thread::sleep_for(1500ms);
        const std::vector<pid_t> processes = server->processIds();
        for (const pid_t process : processes) ::kill(process, SIGSTOP);
        std::this_thread::sleep_for(2500ms);
        client.send(request.piled, 1s);
        for (const pid_t process : processes) ::kill(process, SIGCONT);
        EXPECT_EQ(statusOf(client.answer(3s)), 408) << request.what;
    }
}

// Large bodies held open from several addresses, and small ones that take the rest of the memory, still leave room for
// a sign-in; and once their time is up they give the memory back, even to clients that never read the refusal.
TEST_F(ServerLimitsTest, HeldBodiesFromManyAddressesLeaveRoomForASignIn) {
    start({"body-memory-mib=4", "body-memory-mib-per-address=1", "body-patience=4", "longest-body=2"});
    const auto hold = [&](std::uint8_t source, std::size_t bytes) {
        auto client = std::make_unique<RawHttp>(port, true, source);
        client->send(postHead(endpoints::kSaveHistory, bytes));
        return client;
    };
    constexpr std::size_t kLarge = 1 << 20, kSmall = 64 << 10;
    std::vector<std::unique_ptr<RawHttp>> held;
    for (std::uint8_t source = 10; source < 13; ++source) held.push_back(hold(source, kLarge));
    // Heads are taken on many threads: the large ones are given time to be taken before the small ones, which may
    // take the eighth that the large ones leave.
    std::this_thread::sleep_for(300ms);
    for (std::uint8_t source = 20; source < 22; ++source) {
        for (int body = 0; body < 8; ++body) held.push_back(hold(source, kSmall));
    }
    for (const auto& client : held) EXPECT_EQ(client->answer(20ms), "");
    EXPECT_NE(hold(30, kSmall)->answer(2s).find("The server is busy. Please try again."), std::string::npos);
    EXPECT_EQ(fieldOf(signIn("ada@example.org", "grid-lock", 31), "message"), "Invalid username or password");

    const auto begin = Clock::now();
    bool room = false;
    while (!room && Clock::now() - begin < 10s) {
        std::this_thread::sleep_for(250ms);
        room = hold(32, kLarge)->answer(250ms).empty();
    }
    EXPECT_TRUE(room);
    EXPECT_LT(Clock::now() - begin, 6s);
}

// A client that resets its connection at once still counts against its address.
TEST_F(ServerLimitsTest, ARequestWhoseConnectionIsResetKeepsTheLimitsOfItsAddress) {
    start({"sign-ups-per-address-per-hour=3", "mails-per-address-per-hour=2"});
    const std::string token = signUp("ada@example.org");
    ASSERT_FALSE(token.empty());
    const auto fire = [&](std::string_view path, const Fields& fields) {
        RawHttp client(port);
        const std::string body = formOf(fields);
        client.send(postHead(path, body.size()) + body);
        client.reset();
    };
    for (int account = 0; account < 8; ++account) {
        fire(endpoints::kSignUp,
             {{"email", fmt::format("rst{}@example.org", account)}, {"username", "Rst"}, {"password", "grid-lock"}});
        fire(endpoints::kInviteFriend,
             {{"token", token}, {"name", "Bo"}, {"email", fmt::format("bo{}@example.org", account)}});
    }
    std::this_thread::sleep_for(1s);
    int accounts = 0;
    for (int account = 0; account < 8; ++account) {
        accounts += !fieldOf(signIn(fmt::format("rst{}@example.org", account), "grid-lock"), "token").empty();
    }
    EXPECT_LE(accounts, 2);
    EXPECT_LE(mailsIn(folder.path() / "outbox"), 2u);
}

TEST_F(ServerLimitsTest, ConnectionsFromOneAddressHaveALimit) {
    start({"connections-per-address=4"});
    std::vector<std::unique_ptr<RawHttp>> idle;
    for (int client = 0; client < 4; ++client) idle.push_back(std::make_unique<RawHttp>(port));
    RawHttp extra(port);
    EXPECT_NE(extra.answer(2s).find("503 Service Unavailable"), std::string::npos);
    idle.pop_back();
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(answersAPlayer(2s));
}

/// Sends `bytes` one at a time, a `pause` apart, until the server answers; the answer, or "" if none came in 10 s.
std::string trickle(RawHttp& client, std::string_view bytes, std::chrono::milliseconds pause) {
    const auto end = Clock::now() + 10s;
    std::string answer;
    for (std::size_t sent = 0; answer.empty() && sent < bytes.size() && Clock::now() < end; ++sent) {
        client.send(bytes.substr(sent, 1));
        answer = client.answer(pause);
    }
    return answer;
}

TEST_F(ServerLimitsTest, ATricklingRequestIsCutAndABriskOrIdleOneIsNot) {
    start({"body-patience=2"});
    const std::string token = signUp("ada@example.org");
    // Waiting between requests is no trickle, however long it lasts.
    RawHttp idle(port);
    const std::string recording =
        formOf({{"token", token}, {"game_data", R"({"level":1,"subLevel":1})"}}) + std::string(1 << 20, ' ');
    RawHttp brisk(port);
    brisk.send(postHead(endpoints::kSaveHistory, recording.size()));
    for (std::size_t sent = 0; sent < recording.size(); sent += 64 << 10) {
        brisk.send(std::string_view(recording).substr(sent, 64 << 10));
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(fieldOf(brisk.answer(), "status"), "success");

    const std::string head = postHead(endpoints::kSaveHistory, recording.size());
    const std::string padded = head.substr(0, head.size() - 2) + "X-Padding: " + std::string(200, 'p') + "\r\n\r\n";
    struct Case {
        const char* name;
        std::string before;
        std::string trickled;
    };
    for (const Case& slow : {Case{"body", head, recording}, Case{"head", "", padded}}) {
        RawHttp client(port);
        client.send(slow.before);
        const auto begin = Clock::now();
        const std::string answer = trickle(client, slow.trickled, 250ms);
        EXPECT_EQ(statusOf(answer), 408) << slow.name;
        EXPECT_NE(answer.find("The request came too slowly."), std::string::npos) << slow.name;
        EXPECT_LT(Clock::now() - begin, 5s) << slow.name;
    }

    idle.send(versionRequest());
    EXPECT_EQ(statusOf(idle.answer(2s)), 200);
}

// Over TLS the head comes in records, and one that trickles is not yet in the buffer that the parser reads.
TEST_F(ServerLimitsTest, AHeadTricklingInsideATlsRecordIsCut) {
    const TestCertificate certificate = makeTestCertificate(folder.path());
    start({"body-patience=2"}, {"--cert", certificate.certificateFile, "--key", certificate.keyFile});
    RawHttp raw(port);
    RawTls tls(raw);
    ASSERT_TRUE(tls.handshake());
    ASSERT_TRUE(raw.send(tls.seal(versionRequest())));
    EXPECT_EQ(statusOf(tls.answer(2s)), 200);

    const std::string head = postHead(endpoints::kSaveHistory, 4096);
    const std::string records = tls.seal(head.substr(0, head.size() - 2) + "X-Padding: " + std::string(200, 'p'));
    const auto begin = Clock::now();
    std::string answer;
    for (std::size_t sent = 0; answer.empty() && sent < records.size() && Clock::now() - begin < 10s; ++sent) {
        raw.send(std::string_view(records).substr(sent, 1));
        answer = tls.answer(250ms);
    }
    EXPECT_EQ(statusOf(answer), 408);
    EXPECT_LT(Clock::now() - begin, 5s);
}

TEST_F(ServerLimitsTest, ATricklingTlsHandshakeIsCut) {
    const TestCertificate certificate = makeTestCertificate(folder.path());
    start({"body-patience=2"}, {"--cert", certificate.certificateFile, "--key", certificate.keyFile});
    RawHttp raw(port);
    RawTls tls(raw);
    const std::string hello = tls.hello();
    const auto begin = Clock::now();
    bool closed = false;
    for (std::size_t sent = 0; !closed && sent < hello.size() && Clock::now() - begin < 10s; ++sent) {
        raw.send(std::string_view(hello).substr(sent, 1));
        closed = raw.closesWithin(250ms);
    }
    EXPECT_TRUE(closed);
    EXPECT_LT(Clock::now() - begin, 5s);
}

// Scaled down from shares of 32 MiB, since a durable server writes each upload to the disk before it answers.
TEST_F(ServerLimitsTest, OneAccountStoresNoMoreThanItsShareOfTracksAndRecordings) {
    start({"track-mib-per-account=4", "recording-mib-per-account=4"});
    const std::string token = signUp("ada@example.org");
    const std::string tokens(400'000, 't');
    std::vector<std::string> trackIds;
    for (int track = 0; track < 21; ++track) {
        const std::string data = fmt::format(R"({{"level":1,"track_tokens":["{}"]}})", tokens);
        trackIds.push_back(
            fieldOf(post(endpoints::kPlayerTrack, {{"token", token}, {"track_data", data}}), "track_id"));
    }
    std::size_t kept = 0;
    for (const std::string& id : trackIds) {
        kept += fieldOf(post(endpoints::kGetTrack, {{"id", id}}), "status") == "success";
    }
    EXPECT_EQ(kept, (4u << 20) / (tokens.size() + 4));
    EXPECT_EQ(fieldOf(post(endpoints::kGetTrack, {{"id", trackIds.back()}}), "status"), "success");

    const std::string padding((1 << 20) - 64, 'r');
    for (int heat = 1; heat <= 8; ++heat) {
        const std::string data = fmt::format(R"({{"level":1,"subLevel":{},"padding":"{}"}})", heat, padding);
        EXPECT_EQ(fieldOf(post(endpoints::kSaveHistory, {{"token", token}, {"game_data", data}}), "status"), "success");
    }
    for (int heat = 1; heat <= 8; ++heat) {
        const std::string answer =
            post(endpoints::kGetHistory, {{"token", token}, {"level", "1"}, {"sub_level", std::to_string(heat)}});
        EXPECT_EQ(fieldOf(answer, "status") == "success", heat > 4) << heat;
    }
    const std::string tooLarge = fmt::format(R"({{"level":1,"subLevel":9,"padding":"{}"}})", std::string(5 << 20, 'r'));
    EXPECT_EQ(statusOf(post(endpoints::kSaveHistory, {{"token", token}, {"game_data", tooLarge}})), 413);
}

// Hashing a password can be slow, so a guess now and then may find its wait over; none finds it sooner.
TEST_F(ServerLimitsTest, GuessedPasswordsWaitLongerAndLongerButTheOwnerGetsIn) {
    start();
    ASSERT_FALSE(signUp("ada@example.org").empty());
    int heard = 0;
    auto lastHeard = Clock::now();
    for (int guess = 0; guess < 20; ++guess) {
        const auto sent = Clock::now();
        if (fieldOf(signIn("ada@example.org", fmt::format("guess {}", guess)), "message") ==
            "Invalid username or password") {
            ++heard;
            if (heard > 5) EXPECT_GE(sent - lastHeard, 950ms);
            lastHeard = sent;
        }
    }
    EXPECT_GE(heard, 5);
    EXPECT_LE(heard, 7);
    // Each further guess has to wait, the right one as well.
    std::string answer = signIn("ada@example.org", "grid-lock");
    EXPECT_EQ(fieldOf(answer, "token"), "");
    EXPECT_NE(answer.find("Retry-After: "), std::string::npos);
    auto sent = Clock::now();
    while (fieldOf(answer = signIn("ada@example.org", "grid-lock"), "token").empty() && sent - lastHeard < 10s) {
        std::this_thread::sleep_for(50ms);
        sent = Clock::now();
    }
    EXPECT_NE(fieldOf(answer, "token"), "");
    EXPECT_GE(sent - lastHeard, 950ms);

    // The address has a limit of its own, over all accounts; once its wait has passed, the owner gets in from there.
    int unknown = 0;
    for (; unknown < 30; ++unknown) {
        sent = Clock::now();
        if (fieldOf(answer = signIn(fmt::format("{}@example.org", unknown), "x"), "message") !=
            "Invalid username or password") {
            break;
        }
        lastHeard = sent;
    }
    EXPECT_EQ(heard + unknown, 20);
    EXPECT_NE(answer.find("Retry-After: 1"), std::string::npos);
    // Ada has signed in from here before, so the address's wait is not hers; another account's owner waits it out.
    EXPECT_NE(fieldOf(signIn("ada@example.org", "grid-lock"), "token"), "");
    ASSERT_FALSE(signUp("bo@example.org", 2).empty());
    // Timed from the first attempt: a sign-up slowed by a busy machine may already have outlasted the wait.
    sent = Clock::now();
    while (fieldOf(answer = signIn("bo@example.org", "grid-lock"), "token").empty() && sent - lastHeard < 10s) {
        std::this_thread::sleep_for(50ms);
        sent = Clock::now();
    }
    EXPECT_NE(fieldOf(answer, "token"), "");
    EXPECT_GE(sent - lastHeard, 950ms);
}

bool isHeld(std::string_view answer) { return fieldOf(answer, "message").starts_with("Too many wrong passwords."); }

// An attacker elsewhere, on a few addresses, who spends each wait as soon as it ends, or strangers who share the
// owner's address and spend its wait on other accounts, keep no owner out of the address it signed up from.
TEST_F(ServerLimitsTest, GuessesFromElsewhereOrAtOtherAccountsKeepNoOwnerOut) {
    // The waits are long enough for a password's hash on a busy machine, which takes a part of them.
    start({"sign-in-delay-ms=500", "longest-sign-in-delay=4", "free-sign-in-failures-per-address=3"});
    constexpr std::uint8_t kHome = 2, kNewPhone = 3, kAttacker = 10;
    ASSERT_FALSE(signUp("ada@example.org", kHome).empty());

    int strangers = 0;
    while (!isHeld(signIn(fmt::format("x{}@example.org", strangers), "x", kHome)) && strangers < 10) ++strangers;
    EXPECT_EQ(strangers, 3);
    EXPECT_NE(fieldOf(signIn("ada@example.org", "grid-lock", kHome), "token"), "");

    int heard = 0;
    for (const auto end = Clock::now() + 30s; heard < 8 && Clock::now() < end;) {
        // Each of its addresses stays within its free failures: the account's wait is what holds it.
        const auto from = static_cast<std::uint8_t>(kAttacker + heard % 3);
        if (isHeld(signIn("ada@example.org", fmt::format("guess {}", heard), from))) {
            std::this_thread::sleep_for(50ms);
        } else {
            ++heard;
        }
    }
    ASSERT_EQ(heard, 8);
    // From an address that the account does not know, the right password waits out the strangers' failures, four
    // seconds after the last. It is asked first: a wait counts from the attempt that made it, whose hash takes a part
    // of it.
    std::string answer = signIn("ada@example.org", "grid-lock", kNewPhone);
    EXPECT_TRUE(isHeld(answer)) << answer;
    EXPECT_NE(fieldOf(signIn("ada@example.org", "grid-lock", kHome), "token"), "");
    const auto begin = Clock::now();
    while (isHeld(answer) && Clock::now() - begin < 10s) {
        std::this_thread::sleep_for(50ms);
        answer = signIn("ada@example.org", "grid-lock", kNewPhone);
    }
    EXPECT_NE(fieldOf(answer, "token"), "");
}

// A known address is no way round the limit: its own guesses wait like anyone's. The wait is so long that no hash
// outlasts it.
TEST_F(ServerLimitsTest, GuessesFromAKnownAddressWaitLikeAnyOthers) {
    start({"sign-in-delay-ms=600000"});
    constexpr std::uint8_t kHome = 2;
    ASSERT_FALSE(signUp("ada@example.org", kHome).empty());
    for (int guess = 0; guess < 5; ++guess) {
        EXPECT_EQ(fieldOf(signIn("ada@example.org", "wrong", kHome), "message"), "Invalid username or password");
    }
    EXPECT_TRUE(isHeld(signIn("ada@example.org", "grid-lock", kHome)));
}

TEST_F(ServerLimitsTest, MailsToOneAddressAndAccountsFromOneAddressHaveLimits) {
    start();
    const std::string token = signUp("ada@example.org");
    for (int request = 0; request < 20; ++request) post(endpoints::kResetPassword, {{"email", "ada@example.org"}});
    const std::string answer = post(endpoints::kResetPassword, {{"email", "ada@example.org"}});
    EXPECT_EQ(fieldOf(answer, "message"), "Too many mails were asked for. Please try again in an hour.");
    for (int request = 0; request < 20; ++request) {
        post(endpoints::kInviteFriend, {{"token", token}, {"name", "Bo"}, {"email", "bo@example.org"}});
    }
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(mailsIn(folder.path() / "outbox"), 10u);

    int accounts = 1;
    while (!signUp(fmt::format("racer{}@example.org", accounts)).empty() && accounts < 20) ++accounts;
    EXPECT_EQ(accounts, 10);
}

// The server answers on many threads at once. Requests that race each other still meet every limit exactly: a
// balance pays for what it can and no more, and every balance is its ledger.
class ParallelRequestsTest : public ServerLimitsTest {
protected:
    /// Runs `request(i)` for i in [0, count) on `threads` threads at once; the answers, by i.
    std::vector<std::string> atOnce(int count, int threads, const std::function<std::string(int)>& request) {
        std::vector<std::string> answers(static_cast<std::size_t>(count));
        std::atomic<int> next{0};
        std::vector<std::jthread> workers;
        for (int thread = 0; thread < threads; ++thread) {
            workers.emplace_back([&] {
                for (int i; (i = next++) < count;) answers[static_cast<std::size_t>(i)] = request(i);
            });
        }
        workers.clear();
        return answers;
    }

    double balanceOf(const std::string& token) {
        return std::stod(fieldOf(post(endpoints::kDsLevel, {{"token", token}}), webFields::schoolLevel::kTotalBalance));
    }

    /// The sum of the whole ledger, page by page.
    double ledgerOf(const std::string& token) {
        namespace rows = webFields::transactions;
        double sum = 0;
        for (int page = 1, pages = 1; page <= pages; ++page) {
            const std::string answer = post(endpoints::kTransactions + token, {{rows::kPage, std::to_string(page)}});
            const Json reply = Json::parse(std::string_view(answer).substr(answer.find("\r\n\r\n") + 4));
            pages = reply[rows::kTotalPages].asInt();
            for (const Json& row : reply[rows::kTransaction][rows::kData]) {
                sum += row[rows::kIncome].asFloat() - row[rows::kConsume].asFloat();
            }
        }
        return sum;
    }
};

TEST_F(ParallelRequestsTest, PurchasesAtOnceSpendNoMoreThanEachBalanceAndEveryBalanceIsItsLedger) {
    // Enough for five parts, of which one may carry six.
    std::vector<TestAccount> players;
    {
        TestServer seeding({.dataFolder = folder.path()});
        for (const char* name : {"Ada", "Bo", "Cy", "Di"}) players.push_back(seeding.newAccount(name, 0));
        for (TestAccount& player : players) {
            seeding.service().grantCredits(player.id, 5 * prices::kStratPart - seeding.service().balance(player.id));
        }
    }
    start();
    constexpr int kTries = 15;
    const auto answers = atOnce(kTries * static_cast<int>(players.size()), 24, [&](int i) {
        const TestAccount& player = players[static_cast<std::size_t>(i) % players.size()];
        return post(endpoints::kPurchaseStratPart,
                    {{"token", player.token},
                     {webFields::purchaseStratPart::kStratPart, webFields::stratParts::kWeather.shopKey}});
    });
    for (std::size_t who = 0; who < players.size(); ++who) {
        int bought = 0;
        for (std::size_t i = who; i < answers.size(); i += players.size()) {
            bought += fieldOf(answers[i], "status") == "success";
        }
        EXPECT_EQ(bought, 5) << players[who].name;
        EXPECT_EQ(balanceOf(players[who].token), 0) << players[who].name;
        EXPECT_NEAR(ledgerOf(players[who].token), 0, 0.5) << players[who].name;
    }
}

TEST_F(ParallelRequestsTest, ConnectionsAndGuessesAtOnceStayWithinTheirLimits) {
    start({"connections-per-address=6"});
    ASSERT_FALSE(signUp("ada@example.org", 2).empty());
    // All held open at once from one address: six are served, and every other one is refused.
    std::vector<std::unique_ptr<RawHttp>> clients(48);
    atOnce(static_cast<int>(clients.size()), 16, [&](int i) {
        clients[static_cast<std::size_t>(i)] = std::make_unique<RawHttp>(port);
        clients[static_cast<std::size_t>(i)]->send(versionRequest());
        return "";
    });
    int served = 0;
    int refused = 0;
    for (auto& client : clients) {
        const int status = statusOf(client->answer(5s));
        served += status == 200;
        refused += status == 503;
    }
    EXPECT_EQ(served, 6);
    EXPECT_EQ(refused, 42);
    clients.clear();

    // Guesses sent at once are heard no more than the free ones: every one counts until it is found wrong.
    const auto guesses = atOnce(30, 30, [&](int i) {
        return signIn("ada@example.org", fmt::format("guess {}", i), static_cast<std::uint8_t>(10 + i));
    });
    int heard = 0;
    for (const std::string& answer : guesses) heard += fieldOf(answer, "message") == "Invalid username or password";
    EXPECT_EQ(heard, 5);
}

}  // namespace
}  // namespace vx
