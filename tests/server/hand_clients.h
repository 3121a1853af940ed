// Clients of a vorlix-server on 127.0.0.1 that speak HTTP and the room socket by hand, as a hostile or a crashing
// client would: one request on a connection of its own, and a room socket that remembers every event it has read.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "contract/endpoints.h"
#include "contract/form.h"
#include "contract/room_protocol.h"
#include "contract/web_fields.h"
#include "server/web/web_service.h"
#include "tests/support/raw_room_socket.h"

namespace vx {

using Json = nlohmann::json;

struct Answer {
    int status = 0;
    Json json;
};

/// One request on a connection of its own, which the server closes after the answer.
inline Answer post(std::uint16_t port, std::string_view path, const Fields& fields) {
    const int line = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (line < 0 || connect(line, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (line >= 0) close(line);
        throw std::runtime_error("the server is not there");
    }
    const std::string body = encodeForm(fields);
    const std::string request = fmt::format(
        "POST /{}{} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}",
        endpoints::kApi, path, body.size(), body);
    ::send(line, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (pollfd ready{.fd = line, .events = POLLIN}; std::chrono::steady_clock::now() < limit;) {
        if (poll(&ready, 1, 1000) <= 0) continue;
        char bytes[16 << 10];
        const ssize_t read = recv(line, bytes, sizeof bytes, 0);
        if (read <= 0) break;
        answer.append(bytes, static_cast<std::size_t>(read));
    }
    close(line);
    const std::size_t bodyStart = answer.find("\r\n\r\n");
    if (!answer.starts_with("HTTP/1.1 ") || bodyStart == std::string::npos) return {};
    return {std::stoi(answer.substr(9, 3)), Json::parse(answer.substr(bodyStart + 4), nullptr, false)};
}

/// The loopback address 127.0.x.y, in host order.
inline std::uint32_t loopback(int x, int y) {
    return (kLoopback & 0xFFFF0000) | static_cast<std::uint32_t>(x << 8 | y);
}

/// A keep-alive HTTP connection from a loopback address of its own, which stays with the process that took it.
class KeptLine {
public:
    KeptLine(std::uint16_t port, std::uint32_t from) : descriptor_(connectOverLoopback(port, from)) {}
    ~KeptLine() { close(descriptor_); }
    KeptLine(const KeptLine&) = delete;
    KeptLine& operator=(const KeptLine&) = delete;

    int descriptor() const { return descriptor_; }

    /// What the server says unasked within `patience`, such as a refusal.
    std::string heard(std::chrono::milliseconds patience) {
        pollfd ready{.fd = descriptor_, .events = POLLIN};
        if (poll(&ready, 1, static_cast<int>(patience.count())) <= 0) return {};
        char bytes[4096];
        const ssize_t read = recv(descriptor_, bytes, sizeof bytes, MSG_DONTWAIT);
        return read > 0 ? std::string(bytes, static_cast<std::size_t>(read)) : std::string();
    }

    /// Sends the whole request at once, and leaves its answer for `answer`.
    void send(std::string_view method, std::string_view path, const Fields& fields = {}) {
        const std::string body = encodeForm(fields);
        const std::string request = fmt::format(
            "{} /{}{} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: {}\r\n\r\n{}",
            method, endpoints::kApi, path, body.size(), body);
        ::send(descriptor_, request.data(), request.size(), MSG_NOSIGNAL);
    }

    /// The next answer, its head and body, once all of it has come; or what had come of it when the connection
    /// closed or `patience` ran out.
    std::string answer(std::chrono::milliseconds patience = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + patience;
        for (;;) {
            if (const std::size_t size = wholeAnswerSize(unread_)) {
                std::string answer = unread_.substr(0, size);
                unread_.erase(0, size);
                return answer;
            }
            if (!receive(end)) return std::exchange(unread_, {});
        }
    }

    Json post(std::string_view path, const Fields& fields) {
        send("POST", path, fields);
        const std::string whole = answer();
        return wholeAnswerSize(whole) ? bodyOf(whole) : Json();
    }

    /// Whether the server closes the connection within `patience` without a word more.
    bool closedWithin(std::chrono::milliseconds patience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        const std::size_t before = unread_.size();
        while (receive(end)) {
        }
        return unread_.size() == before && closed_;
    }

    /// The size of the whole answer at the start of `bytes`, or 0 while it is not all there.
    static std::size_t wholeAnswerSize(const std::string& bytes) {
        const std::size_t head = bytes.find("\r\n\r\n");
        const std::size_t length = bytes.find("Content-Length: ");
        if (head == std::string::npos || length > head) return 0;
        const std::size_t size = head + 4 + std::stoul(bytes.substr(length + 16));
        return bytes.size() >= size ? size : 0;
    }
    static Json bodyOf(const std::string& answer) {
        const std::size_t head = answer.find("\r\n\r\n");
        return head == std::string::npos ? Json() : Json::parse(answer.substr(head + 4), nullptr, false);
    }

private:
    /// False once the connection has closed, or at `end`.
    bool receive(std::chrono::steady_clock::time_point end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd ready{.fd = descriptor_, .events = POLLIN};
        if (closed_ || left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
        char bytes[16 << 10];
        const ssize_t read = recv(descriptor_, bytes, sizeof bytes, MSG_DONTWAIT);
        if (read < 0 && (errno == EAGAIN || errno == EINTR)) return true;
        closed_ = read <= 0;
        if (read > 0) unread_.append(bytes, static_cast<std::size_t>(read));
        return !closed_;
    }

    int descriptor_;
    std::string unread_;
    bool closed_ = false;
};

struct Account {
    std::string token;
    std::string id;
};

/// A room socket that has said hello, and remembers every event that it has read.
class Client {
public:
    Client(std::uint16_t port, const Account& account, int protocol = kRoomProtocol) : socket_(port) {
        socket_.send(room_request::Hello{protocol, "v1", account.token});
        waitFor<room_event::Welcome>();
    }

    void say(const RoomRequest& request) { socket_.send(request); }
    void tell(RoomTarget target, int actor, const std::string& name, std::vector<RoomValue> arguments = {}) {
        say(room_request::Send{target, actor, name, std::move(arguments)});
    }

    /// Reads on until the event of that kind, which it returns.
    template <class Event>
    Event waitFor() {
        for (int reads = 0; reads < 1000; ++reads) {
            while (const auto event = socket_.next()) {
                heard_.push_back(*event);
                if (const auto* wanted = std::get_if<Event>(&*event)) return *wanted;
            }
            if (!socket_.fill()) break;
        }
        throw std::runtime_error("the server did not send the awaited event");
    }
    /// Everything that the server had sent before it answered a ping, which it answers in order.
    void catchUp() {
        say(room_request::Ping{});
        waitFor<room_event::Pong>();
    }

    template <class Event>
    std::vector<Event> heard() const {
        std::vector<Event> events;
        for (const RoomEvent& event : heard_) {
            if (const auto* wanted = std::get_if<Event>(&event)) events.push_back(*wanted);
        }
        return events;
    }
    const std::vector<RoomEvent>& events() const { return heard_; }
    void forget() { heard_.clear(); }

private:
    RawRoomSocket socket_;
    std::vector<RoomEvent> heard_;
};

/// One ledger row of an account, as the game reads it.
struct LedgerRow {
    std::string description;
    double income = 0;
    double consume = 0;
};

/// The account's whole ledger, read page by page.
inline std::vector<LedgerRow> ledgerOf(std::uint16_t port, const Account& account) {
    namespace rows = webFields::transactions;
    std::vector<LedgerRow> ledger;
    for (int page = 1, pages = 1; page <= pages; ++page) {
        const Json reply =
            post(port, endpoints::kTransactions + account.token, {{rows::kPage, std::to_string(page)}}).json;
        pages = reply.value(rows::kTotalPages, 0);
        for (const Json& row : reply[rows::kTransaction][rows::kData]) {
            ledger.push_back(
                {row.value(rows::kDescription, ""), row.value(rows::kIncome, 0.0), row.value(rows::kConsume, 0.0)});
        }
    }
    return ledger;
}

/// The balance, which must be the sum of the account's ledger.
inline double checkedBalance(std::uint16_t port, const Account& account) {
    double sum = 0;
    for (const LedgerRow& row : ledgerOf(port, account)) sum += row.income - row.consume;
    const double whole =
        post(port, endpoints::kDsLevel, {{webFields::kToken, account.token}}).json.value("total_balance", -1.0);
    EXPECT_NEAR(whole, sum, 1) << "the ledger of " << account.id;
    return whole;
}

/// An account that the server's operator makes before the server starts.
inline Account signUpBeforehand(WebService& service, const std::string& name, double credits = 0) {
    Account account;
    service.handle({"POST",
                    fmt::format("/{}{}", endpoints::kApi, endpoints::kSignUp),
                    {},
                    encodeForm({{"email", name + "@example.org"}, {"username", name}, {"password", "grid-lock"}})},
                   [&](const HttpResponse& response) {
                       const Json reply = Json::parse(response.body);
                       account = {reply.value("token", ""), reply.value("ID", "")};
                   });
    if (credits != 0) service.grantCredits(std::stoll(account.id), credits);
    return account;
}

}  // namespace vx
