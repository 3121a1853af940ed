/*
 * Keeps two records for each request: the transport fills in one, and the caller holds the other.
 * Once a frame the transport is polled, upload progress is copied across, and finished results are
 * moved to the caller's record just before its handler runs.
 */
#include "engine/net/http_client.h"

#include <fmt/format.h>

#include <algorithm>

#include "contract/address.h"
#include "contract/form.h"

namespace vx {

std::shared_ptr<const HttpCall> HttpClient::send(HttpRequest request, Handler onDone) {
    const Pending sent{std::make_shared<HttpCall>(), std::make_shared<HttpCall>(), std::move(onDone), frameCount()};
    pending_.push_back(sent);
    // Refusals are written to the transport's record too, so they reach the caller in a later
    // frame, like a real reply.
    if (!isWebAddress(request.url)) {
        *sent.transfer = {.done = true, .error = "Not an http or https address"};
    } else if (!transport_) {
        *sent.transfer = {.done = true, .error = "No network"};
    } else {
        transport_->send(std::move(request), sent.transfer);
    }
    return sent.call;
}

void HttpClient::deliverReplies() {
    if (transport_) transport_->poll();

    // Handlers send further requests, so the finished ones leave the list first.
    std::vector<Pending> finished;
    std::erase_if(pending_, [&](const Pending& request) {
        request.call->uploadProgress = request.transfer->uploadProgress;
        // A transport may finish inside `send`: a request sent and done in frame 7 is still
        // delivered in frame 8 at the earliest.
        const bool due = request.transfer->done && request.sentInFrame != frameCount();
        if (due) finished.push_back(request);
        return due;
    });
    for (const Pending& request : finished) {
        HttpCall& call = *request.call = std::move(*request.transfer);
        if (!call.failed() && call.response.status >= 400) call.error = fmt::format("HTTP {}", call.response.status);
        guarded("a web reply", [&] { request.onDone(call); });
    }
}

HttpRequest getRequest(std::string url) { return {.url = std::move(url)}; }

HttpRequest formRequest(std::string url, const Fields& fields) {
    return {"POST", std::move(url), {{"Content-Type", kFormContentType}}, encodeForm(fields)};
}

Wait finished(std::shared_ptr<const HttpCall> call) {
    return until([call = std::move(call)] { return call->done; });
}

bool isWebAddress(std::string_view url) {
    // Compared as unsigned, since a UTF-8 byte such as 0xC3 is negative in a signed char and would
    // pass for a control character.
    const bool printable = std::ranges::none_of(url, [](unsigned char letter) { return letter < ' '; });
    return printable && (url.starts_with("http://") || url.starts_with("https://")) && parseUrl(url);
}

}  // namespace vx
