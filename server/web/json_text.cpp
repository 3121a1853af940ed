/*
 * Builds JSON from the inside out: a constructor turns a string or number into finished text, and
 * `object` and `array` join such texts without parsing or escaping them again.
 */
#include "server/web/json_text.h"

#include <fmt/format.h>

namespace vx::backend {

JsonText::JsonText(std::string_view text) : text_("\"") {
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            text_ += {'\\', c};
        } else if (static_cast<unsigned char>(c) < ' ') {
            text_ += fmt::format("\\u{:04x}", static_cast<int>(c));
        } else {
            text_ += c;
        }
    }
    text_ += '"';
}

JsonText::JsonText(double number) : text_(fmt::to_string(number)) {}

JsonText JsonText::object(const Members& members) {
    std::string json = "{";
    for (const auto& [key, value] : members) {
        // Longer than the opening brace means that a member came before, so an empty list gives
        // {}.
        if (json.size() > 1) json += ',';
        json.append(JsonText(key).text_).append(":").append(value.text_);
    }
    return verbatim(std::move(json) + '}');
}

JsonText JsonText::array(const std::vector<JsonText>& values) {
    std::string json = "[";
    for (const JsonText& value : values) {
        if (json.size() > 1) json += ',';
        json += value.text_;
    }
    return verbatim(std::move(json) + ']');
}

JsonText JsonText::verbatim(std::string json) {
    JsonText value;
    value.text_ = std::move(json);
    return value;
}

}  // namespace vx::backend
