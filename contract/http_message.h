// An HTTP request and its response as plain values. The game's client makes them and the web service answers them,
// with sockets in between or, in tests, without.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vx {

/// Names with their values, in order: the fields of a form, or headers.
using Fields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    /// The whole address on the client; the path with its query on the server.
    std::string url;
    Fields headers;
    std::string body;
    /// On the server: the client's network address, as the connection shows it.
    std::string peer;
};

struct HttpResponse {
    /// 0 when no answer came.
    int status = 0;
    Fields headers;
    std::string body;
};

}  // namespace vx
