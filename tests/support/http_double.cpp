/*
 * Plays a web server on one thread, with at most one connection open at a time. Each `serve` call
 * takes one small step, either accepting a connection or reading a piece of the request. The
 * pieces gather in `unread_` until they parse as a whole request, which is then recorded, answered
 * from the table and followed by a hang-up.
 */
#include "tests/support/http_double.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "contract/form.h"
#include "engine/core/format.h"

namespace vx {
namespace {

/// None until all of it has come.
std::optional<HttpRequest> parseRequest(const std::string& text) {
    const std::size_t headEnd = text.find("\r\n\r\n");
    if (headEnd == std::string::npos) return {};
    // Splitting at the line feed leaves a carriage return on each line; trimming the header values
    // removes it there.
    const std::vector<std::string> lines = split(text.substr(0, headEnd), '\n');
    const std::vector<std::string> first = split(lines.front(), ' ');
    HttpRequest request{.method = first.at(0), .url = first.at(1), .body = text.substr(headEnd + 4)};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t colon = lines[i].find(':');
        request.headers.emplace_back(lines[i].substr(0, colon), trimmed(lines[i].substr(colon + 1)));
    }
    // Without the header the length counts as 0, so the request is complete once its head is. With
    // a length of 5 and only "abc" here, the result is none, and the next read parses the whole
    // text again.
    const int length = parseInt(findHeader(request.headers, "Content-Length").value_or("0")).value();
    if (std::ssize(request.body) < length) return {};
    return request;
}

}  // namespace

HttpDouble::HttpDouble() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // Port 0 lets the system choose a free port, and `getsockname` writes the choice back into
    // `address` for the URL. Each call returns 0 on success, so the chain stops at the first
    // failure.
    if (bind(listener_, generic, size) || listen(listener_, SOMAXCONN) || getsockname(listener_, generic, &size)) {
        throw std::runtime_error("cannot listen on loopback");
    }
    url_ = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
}

HttpDouble::~HttpDouble() {
    hangUp();
    close(listener_);
}

void HttpDouble::serve() {
    pollfd awaited{.fd = connection_ < 0 ? listener_ : connection_, .events = POLLIN};
    // A request takes at least two calls. One of 10000 bytes takes four or more: one to accept,
    // then reads of at most 4096 bytes.
    if (poll(&awaited, 1, 1) <= 0) return;
    if (connection_ < 0) {
        connection_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        return;
    }
    char bytes[4096];
    const ssize_t count = read(connection_, bytes, sizeof bytes);
    if (count <= 0) return hangUp();
    unread_.append(bytes, count);
    if (const auto request = parseRequest(unread_)) answer(*request);
}

void HttpDouble::answer(const HttpRequest& request) {
    received.push_back(request);
    const auto found = answers.find(split(request.url, '?').front());
    const HttpResponse response = found == answers.end() ? HttpResponse{.status = 404} : found->second;
    const std::string text = fmt::format("HTTP/1.1 {} Reply\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}",
                                         response.status, response.body.size(), response.body);
    // Without the flag, a client that has already gone would raise a signal that ends the test
    // process.
    send(connection_, text.data(), text.size(), MSG_NOSIGNAL);
    hangUp();
}

void HttpDouble::hangUp() {
    if (connection_ >= 0) close(connection_);
    connection_ = -1;
    // Leftover bytes would otherwise become the start of the next connection's request.
    unread_.clear();
}

}  // namespace vx
