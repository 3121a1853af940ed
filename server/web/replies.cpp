/*
 * Builds the answers that handlers return, as JSON or as a small HTML page. Success and failure
 * replies differ in their status member and meet in jsonReply, which, like pageReply, leaves the
 * headers and the numeric status to makeResponse. A refusal takes another way: require throws it,
 * and whoever catches it has to make the response.
 */
#include "server/web/replies.h"

#include <fmt/format.h>

#include "contract/web_fields.h"

namespace vx::backend {
namespace {

constexpr std::string_view kPageStyle = R"css(
body { margin: 0; min-height: 100vh; display: grid; place-items: center; background: #0E1420; color: #9AA9C0;
       font: 17px/1.5 Inter, system-ui, sans-serif }
main { width: min(26rem, 80vw); padding: 32px; background: #182234; border-top: 4px solid #FF3B30; border-radius: 8px }
header, h1 { font-weight: 900; font-style: italic; text-transform: uppercase }
header { color: #FF3B30; letter-spacing: .2em }
h1 { margin: 0 0 16px; color: #F4F7FB; line-height: 1.2 }
code { font-size: 24px; color: #FFC233 }
input, button { box-sizing: border-box; width: 100%; height: 48px; margin-top: 8px; padding: 0 16px; font: inherit;
                color: #F4F7FB; background: #0E1420; border: 1px solid #2C3A54; border-radius: 4px }
button { margin-top: 24px; background: #FF3B30; border: 0; font-weight: 700; cursor: pointer }
)css";

// Both names carry the same text, so a client that reads either one finds it.
void addMessage(JsonText::Members& members, std::string_view message) {
    members.emplace_back(webFields::kMessage, message);
    members.emplace_back(webFields::kMessages, message);
}

}  // namespace

// The reason is a plain pointer, so a check that passes builds no string; Refusal makes its own
// copy when one is thrown.
void require(bool condition, Status status, const char* reason) {
    if (!condition) throw Refusal(status, reason);
}

HttpResponse makeResponse(Status status, std::string_view contentType, std::string body) {
    return {static_cast<int>(status), {{"Content-Type", std::string(contentType)}}, std::move(body)};
}

HttpResponse jsonReply(const JsonText& json, Status status) {
    return makeResponse(status, "application/json", json.text());
}

HttpResponse success(JsonText::Members members) {
    // Goes in at the front, so the status comes before whatever the caller put in.
    members.emplace(members.begin(), webFields::kStatus, webFields::kSucceeded);
    return jsonReply(JsonText::object(members));
}

HttpResponse successWithMessage(std::string_view message, JsonText::Members members) {
    addMessage(members, message);
    return success(std::move(members));
}

// Unless the caller names another HTTP status this goes out as 200, and then only the status
// member tells the client of the failure.
HttpResponse failure(std::string_view message, JsonText::Members members, Status status) {
    members.emplace(members.begin(), webFields::kStatus, webFields::kFailed);
    addMessage(members, message);
    return jsonReply(JsonText::object(members), status);
}

// The title is escaped here, but the body goes in as it stands, so a caller must pass any plain
// text in it through escapeHtml first.
HttpResponse pageReply(std::string_view title, std::string_view body, Status status) {
    // The style is an argument and not part of the format string, where its braces would be read
    // as fields to fill.
    HttpResponse page = makeResponse(
        status, "text/html; charset=utf-8",
        fmt::format(R"(<!doctype html><html lang="en"><meta name="viewport" content="width=device-width">)"
                    "<title>{0}</title><style>{1}</style><main><header>Vorlix</header><h1>{0}</h1>{2}</main></html>",
                    escapeHtml(title), kPageStyle, body));
    // Some pages have a secret in their address or their text.
    page.headers.emplace_back("Cache-Control", "no-store");
    // Keeps the page's address from being passed on when the reader follows a link from it.
    page.headers.emplace_back("Referrer-Policy", "no-referrer");
    return page;
}

std::string escapeHtml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // Quotes are replaced too, so the result also fits inside a quoted attribute. Bytes of
        // longer UTF-8 characters never match and pass unchanged.
        if (std::string_view("<>&\"'").find(c) == std::string_view::npos) {
            escaped += c;
        } else {
            escaped += fmt::format("&#{};", static_cast<int>(c));
        }
    }
    return escaped;
}

}  // namespace vx::backend
