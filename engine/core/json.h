// JSON, read leniently and written compactly.
//
//     const Json reply = Json::parse(text);
//     for (const Json& row : reply["data"]) show(row["title"].text(), row["prize"].asInt());
//
//     JsonObject().add("name", name).add("laps", JsonArray().add(1).add(2.5f)).text()
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

/// A node of a document; cheap to copy. What is missing, null or not JSON at all is an empty node, at any depth.
class Json {
public:
    Json() = default;
    static Json parse(std::string_view text);

    bool exists() const { return node_ != nullptr; }
    bool isObject() const;
    bool isArray() const;

    Json operator[](std::string_view key) const;
    /// Counts the values of an object as it does those of an array.
    Json operator[](int index) const;
    int size() const { return static_cast<int>(values().size()); }
    /// In document order.
    const std::vector<Json>& values() const;
    const std::vector<std::string>& keys() const;
    auto begin() const { return values().begin(); }
    auto end() const { return values().end(); }

    /// A string's content, a number's digits, "true" or "false"; empty for everything else.
    std::string text() const;
    // Numbers and numeric text read alike. A fraction is cut off where an integer is asked for.
    int asInt(int otherwise = 0) const;
    float asFloat(float otherwise = 0) const;
    bool asBool(bool otherwise = false) const;
    /// Whether `text()` is that.
    bool operator==(std::string_view other) const { return text() == other; }

    /// The node as JSON; empty when it does not exist.
    std::string dump() const;

private:
    struct Node;
    class Reader;

    std::shared_ptr<Node> node_;
};

/// Whether the text is a number in JSON's own syntax.
bool isJsonNumber(std::string_view text);

class JsonArray;
class JsonObject;

/// One value, as written.
class JsonValue {
public:
    JsonValue(bool value) : text_(value ? "true" : "false") {}
    JsonValue(int value) : text_(std::to_string(value)) {}
    JsonValue(std::int64_t value) : text_(std::to_string(value)) {}
    /// With all the digits that it takes to read the same float back; 0 for what is not finite.
    JsonValue(float value);
    JsonValue(std::string_view value);
    JsonValue(const std::string& value) : JsonValue(std::string_view(value)) {}
    JsonValue(const char* value) : JsonValue(std::string_view(value)) {}
    JsonValue(const JsonArray& array);
    JsonValue(const JsonObject& object);
    /// Text that is JSON already.
    static JsonValue raw(std::string json);

    const std::string& text() const { return text_; }

private:
    JsonValue() = default;

    std::string text_;
};

class JsonArray {
public:
    JsonArray& add(const JsonValue& value);
    std::string text() const { return "[" + values_ + "]"; }

private:
    std::string values_;
};

/// Members are written in the order in which they are added.
class JsonObject {
public:
    JsonObject& add(std::string_view key, const JsonValue& value);
    std::string text() const { return "{" + members_ + "}"; }

private:
    std::string members_;
};

}  // namespace vx
