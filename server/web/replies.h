// The forms that an answer takes.
#pragma once

#include <stdexcept>

#include "contract/http_message.h"
#include "server/web/json_text.h"

namespace vx::backend {

enum class Status {
    Ok = 200,
    PartialContent = 206,
    BadRequest = 400,
    NotSignedIn = 401,
    TooFewCredits = 402,
    Forbidden = 403,
    NotFound = 404,
    WrongMethod = 405,
    TooSlow = 408,
    Conflict = 409,
    TooLarge = 413,
    BadRange = 416,
    TooMany = 429,
    Failed = 500,
    Busy = 503,
};

/// Thrown to refuse a request; all that the request has changed is undone. The reason is shown to the player and
/// logged, so it never repeats what the request sent.
struct Refusal : std::runtime_error {
    Refusal(Status status, const std::string& reason) : std::runtime_error(reason), status(status) {}
    Status status;
};

void require(bool condition, Status status, const char* reason);

HttpResponse makeResponse(Status status, std::string_view contentType, std::string body);
HttpResponse jsonReply(const JsonText& json, Status status = Status::Ok);

/// "status" is "success".
HttpResponse success(JsonText::Members members = {});
HttpResponse successWithMessage(std::string_view message, JsonText::Members members = {});
/// "status" is "error".
HttpResponse failure(std::string_view message, JsonText::Members members = {}, Status status = Status::Ok);

/// A small page for a browser. `body` is HTML.
HttpResponse pageReply(std::string_view title, std::string_view body, Status status = Status::Ok);
std::string escapeHtml(std::string_view text);

}  // namespace vx::backend
