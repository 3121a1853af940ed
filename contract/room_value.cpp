/*
 * Converts room values to the type a caller wants, and keeps them in a small ordered table. The
 * conversions return nothing when a value does not fit, and the number getters turn both that and
 * a missing key into the fallback. Entries are written through `set`, which the constructor and
 * `merge` call too, so a key occurs at most once.
 */
#include "contract/room_value.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vx {
namespace {

// The whole text has to be the number: 12 passes, but an empty text, a leading space, 12px or a
// number out of range gives nothing.
template <class Number>
std::optional<Number> parseWhole(const std::string& text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

struct TextOf {
    std::string operator()(int number) const { return std::to_string(number); }
    std::string operator()(float number) const { return fmt::format("{:.7G}", number); }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const std::vector<int>& numbers) const { return fmt::to_string(fmt::join(numbers, ",")); }
    std::string operator()(glm::vec3 v) const { return fmt::format("({:.7G}, {:.7G}, {:.7G})", v.x, v.y, v.z); }
};

}  // namespace

std::optional<int> RoomValue::toInt() const {
    constexpr float kIntRange = 0x1p31f;
    if (const auto* number = as<int>()) return *number;
    // Beyond this range the cast would be undefined; NaN fails the comparison as well. -2.9
    // becomes -2.
    if (const auto* number = as<float>(); number && std::abs(*number) < kIntRange) return static_cast<int>(*number);
    if (const auto* text = as<std::string>()) return parseWhole<int>(*text);
    return std::nullopt;
}

std::optional<float> RoomValue::toFloat() const {
    std::optional<float> result;
    if (const auto* number = as<int>()) result = static_cast<float>(*number);
    if (const auto* number = as<float>()) result = *number;
    if (const auto* text = as<std::string>()) result = parseWhole<float>(*text);
    // Catches infinity and NaN, which from_chars also accepts as text.
    return result && std::isfinite(*result) ? result : std::nullopt;
}

std::string RoomValue::toText() const { return std::visit(TextOf{}, value_); }

RoomProperties::RoomProperties(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) set(key, value);
}

const RoomValue* RoomProperties::find(std::string_view key) const {
    const auto entry = std::ranges::find(entries_, key, &Entry::first);
    return entry == entries_.end() ? nullptr : &entry->second;
}

int RoomProperties::getInt(std::string_view key, int fallback) const {
    const RoomValue* value = find(key);
    return value ? value->toInt().value_or(fallback) : fallback;
}

float RoomProperties::getFloat(std::string_view key, float fallback) const {
    const RoomValue* value = find(key);
    return value ? value->toFloat().value_or(fallback) : fallback;
}

std::string RoomProperties::getText(std::string_view key, std::string_view fallback) const {
    const RoomValue* value = find(key);
    // Every type has a text, so the fallback serves only a missing key.
    return value ? value->toText() : std::string(fallback);
}

void RoomProperties::set(std::string_view key, RoomValue value) {
    const auto entry = std::ranges::find(entries_, key, &Entry::first);
    if (entry == entries_.end()) {
        entries_.emplace_back(key, std::move(value));
    } else {
        // The entry stays in its place, and place matters: == compares tables in order.
        entry->second = std::move(value);
    }
}

void RoomProperties::merge(const RoomProperties& changes) {
    for (const auto& [key, value] : changes) set(key, value);
}

RoomProperties RoomProperties::changesTo(const RoomProperties& current) const {
    RoomProperties changes;
    for (const auto& [key, value] : entries_) {
        const RoomValue* held = current.find(key);
        // A change of type counts too: int 3 against float 3 is a change. Keys that only `current`
        // holds are not reported, since merging cannot remove them.
        if (!held || *held != value) changes.set(key, value);
    }
    return changes;
}

}  // namespace vx
