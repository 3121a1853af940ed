/*
 * Runs HTTP requests through libcurl's multi interface without blocking the caller. send() hands a
 * transfer to the multi handle, and each poll() advances them all and completes those that ended.
 * Results go into the HttpCall shared with the caller: body, headers and upload progress fill in
 * as libcurl calls back during poll(), and done is set last. The transport owns each transfer
 * under its easy handle until it completes or the transport is destroyed.
 */
#include "engine/net/curl_transport.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <map>

#include "contract/address.h"
#include "engine/core/format.h"

namespace vx {
namespace {

// Limits both connecting and stalling: a transfer below one byte a second for this long fails.
// Total time is not limited, so a slow but steady download may continue.
constexpr long kSilenceLimitSeconds = 30;
constexpr long kMaxRedirects = 5;
// 64 << 20 is 67108864 bytes, or 64 MiB.
constexpr std::size_t kMaxReplyBytes = 64 << 20;

/// One request under way. The library points into it, so it never moves.
class Transfer {
public:
    Transfer(HttpRequest request, std::shared_ptr<HttpCall> call, const std::filesystem::path& caFile)
        : request_(std::move(request)), call_(std::move(call)) {
        set(CURLOPT_URL, request_.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT, kSilenceLimitSeconds);
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, kSilenceLimitSeconds);
        // Without a file, libcurl's default certificates stay in use.
        if (!caFile.empty()) set(CURLOPT_CAINFO, caFile.c_str());
        // Clear text for this machine must not take a detour through a proxy.
        if (const auto url = parseUrl(request_.url); url && isLoopback(url->host)) set(CURLOPT_PROXY, "");
        setContent();
        setHandlers();
    }
    Transfer(const Transfer&) = delete;
    // The easy handle refers to the header list, so it goes first. It must have left the multi
    // handle by then, which remove() sees to.
    ~Transfer() {
        curl_easy_cleanup(handle_);
        curl_slist_free_all(headers_);
    }

    CURL* handle() const { return handle_; }

    void finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
        // Any HTTP reply counts as success here, even a 404; callers must look at the status. A
        // failed transfer discards the partial response and leaves only the error.
        if (result == CURLE_OK) {
            call_->response.status = static_cast<int>(status);
        } else {
            call_->response = {};
            call_->error = curl_easy_strerror(result);
        }
        // Set last, so that whoever sees it finds the outcome complete.
        call_->done = true;
    }

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(handle_, option, value);
    }

    // libcurl keeps pointers to the header list and the body instead of copying them, so both live
    // in members. The body's size is passed explicitly, which lets it contain zero bytes.
    void setContent() {
        for (const auto& [name, value] : request_.headers) {
            // The list copies each string, so the temporary may go.
            headers_ = curl_slist_append(headers_, fmt::format("{}: {}", name, value).c_str());
        }
        // Large forms go out at once, without asking the server first.
        headers_ = curl_slist_append(headers_, "Expect:");
        set(CURLOPT_HTTPHEADER, headers_);
        // Only a GET without headers follows redirects, because custom headers could otherwise
        // travel on to another host.
        if (request_.method == "GET") {
            set(CURLOPT_FOLLOWLOCATION, request_.headers.empty() ? 1L : 0L);
            set(CURLOPT_MAXREDIRS, kMaxRedirects);
            return;
        }
        set(CURLOPT_CUSTOMREQUEST, request_.method.c_str());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        set(CURLOPT_POSTFIELDS, request_.body.c_str());
    }

    void setHandlers() {
        set(CURLOPT_WRITEFUNCTION, onBody);
        set(CURLOPT_WRITEDATA, call_.get());
        set(CURLOPT_HEADERFUNCTION, onHeader);
        set(CURLOPT_HEADERDATA, call_.get());
        set(CURLOPT_XFERINFOFUNCTION, onProgress);
        set(CURLOPT_XFERINFODATA, call_.get());
        set(CURLOPT_NOPROGRESS, 0L);
    }

    // Returning less than count makes libcurl abort the transfer, which finish() then reports as
    // an error. The unnamed size argument is always 1.
    static std::size_t onBody(char* bytes, std::size_t, std::size_t count, void* call) {
        std::string& body = static_cast<HttpCall*>(call)->response.body;
        if (body.size() + count > kMaxReplyBytes) return 0;
        body.append(bytes, count);
        return count;
    }

    // The status line and the closing blank line have no colon and are skipped. Repeated names are
    // kept as separate entries, and after a redirect the list also holds the earlier replies'
    // headers.
    static std::size_t onHeader(char* bytes, std::size_t, std::size_t count, void* call) {
        const std::string_view line(bytes, count);
        if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            Fields& headers = static_cast<HttpCall*>(call)->response.headers;
            headers.emplace_back(line.substr(0, colon), trimmed(line.substr(colon + 1)));
        }
        return count;
    }

    static int onProgress(void* call, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent) {
        // The total is 0 while there is nothing to upload or its size is unknown, and the test
        // avoids dividing by it. 25 of 100 bytes gives 0.25.
        if (total > 0) static_cast<HttpCall*>(call)->uploadProgress = static_cast<float>(sent) / total;
        // Anything but 0 would abort the transfer.
        return 0;
    }

    HttpRequest request_;
    std::shared_ptr<HttpCall> call_;
    // Initialized before the constructor's body runs, which already sets options on it.
    CURL* handle_ = curl_easy_init();
    curl_slist* headers_ = nullptr;
};

class CurlTransport : public HttpTransport {
public:
    explicit CurlTransport(std::filesystem::path caFile) : caFile_(std::move(caFile)) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    CurlTransport(const CurlTransport&) = delete;
    // Transfers leave before the multi handle is cleaned up, and global cleanup comes last. Calls
    // still under way are dropped without done being set.
    ~CurlTransport() override {
        while (!transfers_.empty()) remove(transfers_.begin()->first);
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void send(HttpRequest request, std::shared_ptr<HttpCall> call) override {
        // Anything but a bare GET is treated as possibly secret. A refused call is already done
        // when send() returns.
        const bool mayHoldSecrets = request.method != "GET" || !request.headers.empty();
        if (mayHoldSecrets && !isSafeForSecrets(request.url)) {
            *call = {.done = true, .error = "Clear text may not leave this machine"};
            return;
        }
        auto transfer = std::make_unique<Transfer>(std::move(request), std::move(call), caFile_);
        CURL* handle = transfer->handle();
        // On failure the call is completed at once and the local pointer frees the transfer.
        if (curl_multi_add_handle(multi_, handle) != CURLM_OK) return transfer->finish(CURLE_FAILED_INIT);
        transfers_[handle] = std::move(transfer);
    }

    void poll() override {
        if (transfers_.empty()) return;
        int count = 0;
        curl_multi_perform(multi_, &count);
        while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
            if (message->msg != CURLMSG_DONE) continue;
            // finish() reads the status from the handle, so it must precede remove(), which frees
            // the handle and invalidates the message.
            transfers_.at(message->easy_handle)->finish(message->data.result);
            remove(message->easy_handle);
        }
    }

private:
    void remove(CURL* handle) {
        // Detaching must come before the erase, whose destructor cleans up the easy handle.
        curl_multi_remove_handle(multi_, handle);
        transfers_.erase(handle);
    }

    std::filesystem::path caFile_;
    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::shared_ptr<HttpTransport> makeCurlTransport(std::filesystem::path caFile) {
    return std::make_shared<CurlTransport>(std::move(caFile));
}

}  // namespace vx
