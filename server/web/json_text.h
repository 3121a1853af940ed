// A JSON value, held as its text. Replies are only ever written, and their keys keep the order given.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx::backend {

class JsonText {
public:
    using Member = std::pair<std::string_view, JsonText>;
    using Members = std::vector<Member>;

    /// Texts must be UTF-8.
    JsonText(std::string_view text);
    JsonText(const std::string& text) : JsonText(std::string_view(text)) {}
    JsonText(const char* text) : JsonText(std::string_view(text)) {}
    JsonText(std::integral auto number) : text_(std::to_string(number)) {}
    JsonText(double number);

    static JsonText object(const Members& members);
    static JsonText array(const std::vector<JsonText>& values);
    /// For a text that is JSON already.
    static JsonText verbatim(std::string json);

    /// An array with one object for each item.
    static JsonText list(const auto& items, const auto& membersOf) {
        std::vector<JsonText> values;
        for (const auto& item : items) values.push_back(object(membersOf(item)));
        return array(values);
    }

    const std::string& text() const { return text_; }

private:
    JsonText() = default;

    std::string text_;
};

}  // namespace vx::backend
