/*
 * Turns a text such as `laps = 3 AND name NOT LIKE "%test%"` into a list of tests and checks a
 * room's properties against them. The scanner eats the text from the front, so each piece read is
 * gone for the next call. A text that breaks the grammar anywhere gives no filter at all, while an
 * empty one gives a filter that every room passes.
 */
#include "server/rooms/room_filter.h"

#include <algorithm>
#include <cctype>

namespace vx {
namespace {

using Test = RoomFilter::Test;

class Scanner {
public:
    explicit Scanner(std::string_view text) : rest_(text) {}

    bool atEnd() {
        // When only blanks are left the search gives `npos`; the minimum turns that into the whole
        // rest, since removing more than there is would be undefined.
        rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t"), rest_.size()));
        return rest_.empty();
    }

    bool symbol(char wanted) {
        if (atEnd() || rest_.front() != wanted) return false;
        take(1);
        return true;
    }

    /// A key, a keyword or a number; empty when something else comes next.
    std::string_view word() {
        if (atEnd()) return {};
        // Takes `unsigned char` because `isalnum` is undefined for negative values. The hyphen
        // lets a number such as -5 be read as one word.
        const auto inWord = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; };
        return take(std::ranges::find_if_not(rest_, inWord) - rest_.begin());
    }

    std::optional<RoomValue> literal() {
        for (const char quote : {'"', '\''}) {
            if (symbol(quote)) return textUpTo(quote);
        }
        return RoomValue(word()).toInt();
    }

private:
    std::optional<RoomValue> textUpTo(char quote) {
        // Text ends at the next quote of the same kind, so "it's" works in double quotes. With no
        // closing quote the rest is taken and the test fails.
        const RoomValue text = take(std::min(rest_.find(quote), rest_.size()));
        return symbol(quote) ? std::optional(text) : std::nullopt;
    }

    std::string_view take(std::size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }

    std::string_view rest_;
};

std::optional<Test> parseTest(Scanner& scanner) {
    const std::string_view key = scanner.word();
    const bool equals = scanner.symbol('=');
    // `NOT LIKE` is read only when there was no `=`, and both words must be in capitals.
    if (key.empty() || !(equals || (scanner.word() == "NOT" && scanner.word() == "LIKE"))) return std::nullopt;
    const auto operand = scanner.literal();
    if (!operand) return std::nullopt;
    return Test{std::string(key), equals ? Test::Kind::Equals : Test::Kind::NotLike, *operand};
}

/// "%" stands for any text. Each piece between two is taken at its first place, so no pattern makes this backtrack.
bool isLike(std::string_view text, std::string_view pattern) {
    std::size_t wildcard = pattern.find('%');
    if (wildcard == pattern.npos) return text == pattern;
    if (!text.starts_with(pattern.substr(0, wildcard))) return false;
    // Drops the matched start so that it cannot count twice: "ab" is not like "ab%b", since
    // nothing is left for the last "b".
    text.remove_prefix(wildcard);
    while (true) {
        pattern.remove_prefix(wildcard + 1);
        wildcard = pattern.find('%');
        if (wildcard == pattern.npos) return text.ends_with(pattern);
        const std::size_t place = text.find(pattern.substr(0, wildcard));
        if (place == text.npos) return false;
        text.remove_prefix(place + wildcard);
    }
}

bool passes(const Test& test, const RoomValue& value) {
    if (test.kind == Test::Kind::NotLike) return !isLike(value.toText(), test.operand.toText());
    // An unquoted operand is read with `toInt`, so a float property is compared as a number: 2.0
    // passes `= 2`, 2.5 does not.
    if (const auto* number = value.as<float>(); number && test.operand.as<int>()) {
        return *number == test.operand.toFloat();
    }
    return value == test.operand;
}

}  // namespace

std::optional<RoomFilter> RoomFilter::parse(std::string_view text) {
    RoomFilter filter;
    Scanner scanner(text);
    while (!scanner.atEnd()) {
        if (!filter.tests_.empty() && scanner.word() != "AND") return std::nullopt;
        auto test = parseTest(scanner);
        if (!test) return std::nullopt;
        filter.tests_.push_back(std::move(*test));
    }
    return filter;
}

bool RoomFilter::matches(const RoomProperties& properties) const {
    return std::ranges::all_of(tests_, [&](const Test& test) {
        const RoomValue* value = properties.find(test.key);
        // A room without the property fails the test, even a `NOT LIKE`.
        return value && passes(test, *value);
    });
}

}  // namespace vx
