/*
 * Turns numbers into text and back, and holds the string helpers that other code builds on. Floats
 * and doubles are first printed in scientific form, and `fixed` then cuts and rounds that row of
 * decimal digits by hand. Reading goes through `parse`, which takes the whole trimmed text or
 * nothing.
 */
#include "engine/core/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vx {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

/// A magnitude as d.ddd... times ten to the `exponent`.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// 112.5 with 7 digits prints as 1.125000e+02, which gives the digits 1125000 and the exponent 2.
// The value must be finite and `digits` at least 2, because the character after the first is
// skipped as the point.
Decimal toDecimal(double value, int digits) {
    const std::string text = fmt::format("{:.{}e}", std::abs(value), digits - 1);
    const std::size_t mark = text.find('e');
    return {text.substr(0, 1) + text.substr(2, mark - 2), std::stoi(text.substr(mark + 1))};
}

std::string nonFiniteText(double value) { return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity"; }

// Carries to the left: 199 becomes 200, and 99 grows to 100. An empty row becomes 1, which is how
// 0.7 without decimals rounds to 1.
void addOne(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(0, "1");
}

/// Rounds the digits that a reader would see, not the binary value: 2.675 is a little less as a float, yet gives 2.68.
std::string fixed(double value, int significant, int wholeDigits, int decimals) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    auto [digits, exponent] = toDecimal(value, significant);
    // The number of digits before the cut. For 2.675 with 2 decimals it is 3, the next digit is 5,
    // and 267 becomes 268. Below 0 the value is under a tenth of the last place and turns into 0;
    // past the significant digits, zeros fill up.
    const int kept = exponent + 1 + decimals;
    const bool roundsUp = kept >= 0 && kept < significant && digits[kept] >= '5';
    digits.resize(std::max(kept, 0), '0');
    if (roundsUp) addOne(digits);

    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    // 0.05 with 2 decimals leaves just the digit 5, which is padded to 005 so that the point has a
    // whole digit before it.
    digits = fmt::format("{:0>{}}", digits, wholeDigits + decimals);
    if (decimals > 0) digits.insert(digits.size() - decimals, ".");
    return value < 0 && !isZero ? "-" + digits : digits;
}

// The text must contain a point, or the zeros of a whole number would go as well.
std::string withoutTrailingZeros(std::string fraction) {
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (fraction.ends_with('.')) fraction.pop_back();
    return fraction;
}

template <class Number>
std::optional<Number> parse(std::string_view text) {
    text = trimmed(text);
    // `from_chars` accepts no plus sign. One before a minus stays, so that "+-5" fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return number;
}

}  // namespace

std::string toText(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (value == 0) return "0";
    const auto [digits, exponent] = toDecimal(value, kFloatDigits);
    // 12345678 becomes 1.234568E+07.
    if (exponent >= kFloatDigits || exponent < -4) {
        const std::string mantissa = withoutTrailingZeros(digits.substr(0, 1) + "." + digits.substr(1));
        return fmt::format("{}{}E{:+03}", value < 0 ? "-" : "", mantissa, exponent);
    }
    // With this many decimals `fixed` keeps 8 digits whatever the exponent, more than the 7 there
    // are, so nothing is rounded a second time.
    return withoutTrailingZeros(fixed(value, kFloatDigits, 1, kFloatDigits - exponent));
}

std::string fixedText(float value, int decimals) { return fixed(value, kFloatDigits, 1, decimals); }

std::string lapTimeText(float seconds) { return fixed(seconds, kFloatDigits, 2, 2); }

std::string groupedText(double value, bool english) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    std::string text = fixed(value, kDoubleDigits, 1, 0);
    const int firstDigit = text.starts_with('-') ? 1 : 0;
    // Works from the right, so earlier insertions don't shift later ones: 1234568, 1234,568,
    // 1,234,568. Stopping at the first digit keeps -123 from becoming -,123.
    for (int at = static_cast<int>(text.size()) - 3; at > firstDigit; at -= 3) text.insert(at, english ? "," : ".");
    return text;
}

std::optional<int> parseInt(std::string_view text) { return parse<int>(text); }

std::optional<float> parseFloat(std::string_view text) {
    // Commas are dropped before parsing, so a leading one has to be refused here. "Infinity" and
    // "NaN" are read as such, and a caller that needs a finite number must check.
    if (trimmed(text).starts_with(',')) return std::nullopt;
    return parse<float>(replaceAll(std::string(text), ",", ""));
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) + 1 - first);
}

std::string lowerCase(std::string_view text) {
    std::string result(text);
    for (char& letter : result) {
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    }
    return result;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts(1);
    for (const char letter : text) {
        if (letter == separator) {
            parts.emplace_back();
        } else {
            parts.back() += letter;
        }
    }
    return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    return fmt::format("{}", fmt::join(parts, separator));
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so replacing "a" by "aa" comes to an end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace vx
