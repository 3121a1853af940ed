// The game's HTTP client. Replies are handed over in the network phase of a frame, never in the frame that sent the
// request. A reply goes to a callback, or a routine waits for it:
//
//     const auto call = http().send(getRequest(url));
//     co_await finished(call);
//     if (!call->failed()) use(call->response.body);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contract/http_message.h"
#include "engine/scene/callback.h"
#include "engine/scene/routine.h"
#include "engine/scene/runtime.h"

namespace vx {

/// How far a request has got, and in the end what came of it.
struct HttpCall {
    bool done = false;
    /// 0 to 1.
    float uploadProgress = 0;
    HttpResponse response;
    /// Empty unless the request failed: no answer came, or its status is 400 or above. It never holds the address.
    std::string error;

    bool failed() const { return !error.empty(); }
};

/// Carries requests to a server: over sockets in the game, directly in tests.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    /// Fills in `call`, at once or during a later `poll`: `response` or, when none came, `error`; then `done`.
    virtual void send(HttpRequest request, std::shared_ptr<HttpCall> call) = 0;
    /// Once a frame; it must not block.
    virtual void poll() {}
};

class HttpClient : public System {
public:
    using Handler = Callback<const HttpCall&>;

    /// Without a transport every request fails, as on a machine with no network.
    explicit HttpClient(std::shared_ptr<HttpTransport> transport = {}) : transport_(std::move(transport)) {}

    /// Fails for any address but an http or https one.
    std::shared_ptr<const HttpCall> send(HttpRequest request, Handler onDone = {});
    /// Whether no reply is outstanding.
    bool idle() const { return pending_.empty(); }

    void deliverReplies() override;

private:
    struct Pending {
        /// The transport's view, which may run ahead of the caller's.
        std::shared_ptr<HttpCall> transfer;
        std::shared_ptr<HttpCall> call;
        Handler onDone;
        std::uint64_t sentInFrame = 0;
    };

    std::shared_ptr<HttpTransport> transport_;
    std::vector<Pending> pending_;
};

inline HttpClient& http() { return runtime().get<HttpClient>(); }

HttpRequest getRequest(std::string url);
HttpRequest formRequest(std::string url, const Fields& fields);
Wait finished(std::shared_ptr<const HttpCall> call);
/// Whether the text is an http or https address.
bool isWebAddress(std::string_view url);

}  // namespace vx
