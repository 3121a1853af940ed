/*
 * Decodes a form once, when the request is made, and checks each field when a handler reads it.
 * The readers build on one another: integer reads through text, and text through document, so each
 * adds its own checks to the earlier ones. A field that fails throws a Refusal with the field's
 * name but never its value.
 */
#include "server/web/request.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "contract/form.h"
#include "contract/utf8.h"
#include "server/web/replies.h"

namespace vx::backend {
namespace {

constexpr int kMostFields = 32;
constexpr size_t kMostTextBytes = 256;

bool isOneLine(std::string_view text) {
    // The byte is taken as unsigned because, where char is signed, the bytes of accented letters
    // would be negative and count as control characters.
    return utf8::isValid(text) && std::ranges::none_of(text, [](unsigned char byte) { return byte < ' '; });
}

[[noreturn]] void refuseField(Status status, std::string_view name, std::string_view fault) {
    throw Refusal(status, fmt::format("The field '{}' {}.", name, fault));
}

}  // namespace

std::optional<std::int64_t> parseInteger(std::string_view text) {
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, number);
    // Reading stops at the first character that is no digit, so "12x" is caught by the end
    // pointer, while an empty text or an overflow sets the error.
    if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
    return number;
}

Request::Request(Fields headers, std::string_view form, std::string_view tail, std::string peer)
    : headers_(std::move(headers)), tail_(percentDecode(tail)), peer_(std::move(peer)) {
    // Counted before decoding, so a form with too many fields is never decoded; 31 separators,
    // which make 32 fields, still pass.
    require(std::ranges::count(form, '&') < kMostFields, Status::TooLarge, "The form has too many fields.");
    fields_ = decodeForm(form);
}

std::optional<std::string_view> Request::header(std::string_view name) const { return findHeader(headers_, name); }

bool Request::has(std::string_view name) const {
    return std::ranges::count(fields_, name, &Fields::value_type::first) > 0;
}

const std::string& Request::document(std::string_view name) const {
    const auto field = std::ranges::find(fields_, name, &Fields::value_type::first);
    if (field == fields_.end()) refuseField(Status::BadRequest, name, "is missing");
    return field->second;
}

const std::string& Request::text(std::string_view name) const {
    const std::string& value = document(name);
    if (value.size() > kMostTextBytes) refuseField(Status::TooLarge, name, "is too long");
    if (!isOneLine(value)) refuseField(Status::BadRequest, name, "is not one line of text");
    return value;
}

int Request::integer(std::string_view name, int least, int most) const {
    const auto number = parseInteger(text(name));
    if (!number) refuseField(Status::BadRequest, name, "is not a whole number");
    // Compared in 64 bits, so 4294967297 is refused here and not cut down to 1 by the cast below.
    if (*number < least || *number > most) refuseField(Status::BadRequest, name, "is out of range");
    return static_cast<int>(*number);
}

}  // namespace vx::backend
