// The typed values of the room service: the arguments of a message, and the properties of a room or a player.
// A value keeps its type from writer to reader. `as` asks for exactly that type; the `to...` readers convert.
#pragma once

#include <glm/vec3.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vx {

class RoomValue {
public:
    /// The position of a type is its tag on the wire.
    using Variant = std::variant<int, float, bool, std::string, std::vector<int>, glm::vec3>;

    RoomValue() = default;
    RoomValue(int number) : value_(number) {}
    RoomValue(float number) : value_(number) {}
    RoomValue(bool flag) : value_(flag) {}
    RoomValue(std::string text) : value_(std::move(text)) {}
    RoomValue(std::string_view text) : value_(std::string(text)) {}
    RoomValue(const char* text) : value_(std::string(text)) {}
    RoomValue(std::vector<int> numbers) : value_(std::move(numbers)) {}
    RoomValue(glm::vec3 vector) : value_(vector) {}

    /// Null when the value is of another type.
    template <class T>
    const T* as() const {
        return std::get_if<T>(&value_);
    }

    /// An int, a float cut toward zero, or a text that holds a whole number.
    std::optional<int> toInt() const;
    /// A finite number, or a text that holds one.
    std::optional<float> toFloat() const;
    std::string toText() const;

    const Variant& variant() const { return value_; }
    Variant& variant() { return value_; }
    bool operator==(const RoomValue&) const = default;

private:
    Variant value_;
};

/// Values by key, in the order in which the keys were first set.
class RoomProperties {
public:
    using Entry = std::pair<std::string, RoomValue>;

    RoomProperties() = default;
    RoomProperties(std::initializer_list<Entry> entries);

    const RoomValue* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }

    // Peers write these values, so one that is missing or makes no sense reads as the fallback.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getText(std::string_view key, std::string_view fallback = "") const;

    void set(std::string_view key, RoomValue value);
    void merge(const RoomProperties& changes);
    /// The entries that merging into `current` would add or alter.
    RoomProperties changesTo(const RoomProperties& current) const;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const RoomProperties&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace vx
