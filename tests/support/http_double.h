// Stands in for an outside web service on a free loopback port. It has no thread: it answers while `serve` is called.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "contract/http_message.h"

namespace vx {

class HttpDouble {
public:
    HttpDouble();
    ~HttpDouble();
    HttpDouble(const HttpDouble&) = delete;
    HttpDouble& operator=(const HttpDouble&) = delete;

    /// Without a "/" at its end.
    const std::string& url() const { return url_; }
    /// Waits a millisecond at most.
    void serve();

    /// By path, without the query. Any other path is not found.
    std::map<std::string, HttpResponse> answers;
    std::vector<HttpRequest> received;

private:
    void answer(const HttpRequest& request);
    void hangUp();

    int listener_ = -1;
    int connection_ = -1;
    std::string unread_;
    std::string url_;
};

}  // namespace vx
