#include "server/web/request.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <charconv>

#include "contract/form.h"
#include "server/web/replies.h"

namespace vx::backend {
namespace {

constexpr int kMostFields = 32;
constexpr size_t kMostTextBytes = 256;

/// Takes one character of two to four bytes off the front; false when it is not well-formed UTF-8.
bool takeLongCharacter(std::string_view& text) {
    constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text.front());
    const size_t length = std::countl_one(lead);
    if (length < 2 || length > 4 || length > text.size()) return false;

    char32_t character = lead & (0xFF >> (length + 1));
    for (const unsigned char byte : text.substr(1, length - 1)) {
        if (std::countl_one(byte) != 1) return false;
        character = character << 6 | (byte & 0x3F);
    }
    text.remove_prefix(length);
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    return character >= kLeastOfLength[length] && character <= 0x10FFFF && !surrogate;
}

bool isOneLine(std::string_view text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        if (byte < ' ') return false;
        if (byte < 0x80) {
            text.remove_prefix(1);
        } else if (!takeLongCharacter(text)) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void refuseField(Status status, std::string_view name, std::string_view fault) {
    throw Refusal(status, fmt::format("The field '{}' {}.", name, fault));
}

}  // namespace

std::optional<std::int64_t> parseInteger(std::string_view text) {
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, number);
    if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
    return number;
}

Request::Request(Fields headers, std::string_view form, std::string_view tail)
    : headers_(std::move(headers)), tail_(percentDecode(tail)) {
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
    if (*number < least || *number > most) refuseField(Status::BadRequest, name, "is out of range");
    return static_cast<int>(*number);
}

}  // namespace vx::backend
