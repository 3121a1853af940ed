/*
 * Reads JSON into trees of shared nodes, and writes it as text. The parser reports each piece to
 * `Reader`, which hangs it into the innermost open container. A `Json` without a node stands for
 * null, for a missing member and for a failed parse alike; lookups and conversions accept it, so
 * they can be chained without checks. The writing classes append finished text and build no tree.
 */
#include "engine/core/json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/format.h"

namespace vx {

// In an object `keys` and `values` run in parallel, so both must grow together. A literal is a
// number or boolean as written; null has no node at all.
struct Json::Node {
    enum class Kind { String, Literal, Array, Object };

    Kind kind = Kind::String;
    std::string text;
    std::vector<std::string> keys;
    std::vector<Json> values;
};

/// Builds nodes from the parser's events, so that numbers keep their digits and members their order.
class Json::Reader {
public:
    Json root;

    // The empty value still takes a place, which keeps array indices right and pairs the key with
    // something.
    bool null() { return add({}); }
    bool boolean(bool value) { return add(make(Node::Kind::Literal, value ? "true" : "false")); }
    bool number_integer(std::int64_t value) { return add(make(Node::Kind::Literal, std::to_string(value))); }
    bool number_unsigned(std::uint64_t value) { return add(make(Node::Kind::Literal, std::to_string(value))); }
    bool number_float(double, const std::string& digits) {
        // The parser hands the digits over with the decimal point of the process's locale.
        return add(make(Node::Kind::Literal, replaceAll(digits, ",", ".")));
    }
    bool string(std::string& value) { return add(make(Node::Kind::String, std::move(value))); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(Node::Kind::Object); }
    bool start_array(std::size_t) { return open(Node::Kind::Array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    // The parser reports a key before its value, and the next `add` or `open` completes the pair.
    bool key(std::string& name) {
        open_.back()->keys.push_back(std::move(name));
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const std::exception&) { return false; }

private:
    /// Nodes are freed and written by recursion, so a hostile document must not be deep.
    static constexpr std::size_t kMaxDepth = 64;

    static Json make(Node::Kind kind, std::string text = {}) {
        Json made;
        made.node_ = std::make_shared<Node>();
        made.node_->kind = kind;
        made.node_->text = std::move(text);
        return made;
    }
    bool add(Json value) {
        (open_.empty() ? root : open_.back()->values.emplace_back()) = std::move(value);
        return true;
    }
    bool open(Node::Kind kind) {
        // The tree's copy shares this node and keeps it alive, so the raw pointer stays good when
        // `container` goes. It also survives growth of the parent's vector, which moves handles
        // and not nodes.
        const Json container = make(kind);
        add(container);
        open_.push_back(container.node_.get());
        // False ends the parse: 64 levels pass, and the 65th makes the whole document fail.
        return open_.size() <= kMaxDepth;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::vector<Node*> open_;
};

Json Json::parse(std::string_view text) {
    Reader reader;
    // After a failure the half-built tree is dropped, so a caller sees the full document or
    // nothing.
    return nlohmann::json::sax_parse(text.begin(), text.end(), &reader) ? reader.root : Json();
}

bool Json::isObject() const { return node_ && node_->kind == Node::Kind::Object; }

bool Json::isArray() const { return node_ && node_->kind == Node::Kind::Array; }

// Searches in document order, so of two members with the same key the first is found.
Json Json::operator[](std::string_view key) const {
    const auto found = std::find(keys().begin(), keys().end(), key);
    return found == keys().end() ? Json() : values()[found - keys().begin()];
}

Json Json::operator[](int index) const { return index >= 0 && index < size() ? values()[index] : Json(); }

const std::vector<Json>& Json::values() const {
    // Gives the returned reference something lasting to point to when there is no node.
    static const std::vector<Json> none;
    return node_ ? node_->values : none;
}

const std::vector<std::string>& Json::keys() const {
    static const std::vector<std::string> none;
    return node_ ? node_->keys : none;
}

std::string Json::text() const { return node_ ? node_->text : std::string(); }

// The kind is not looked at, so the string "42" reads as 42 too. Text that is no plain `int` is
// tried as a double and cut towards zero: 2.7 gives 2 and 1e3 gives 1000, while 3e9 is out of
// range and gives `otherwise`.
int Json::asInt(int otherwise) const {
    const std::string digits = text();
    if (const std::optional<int> whole = parseInt(digits)) return *whole;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const bool isNumber = error == std::errc() && end == digits.data() + digits.size();
    return isNumber && std::abs(value) <= std::numeric_limits<int>::max() ? static_cast<int>(value) : otherwise;
}

float Json::asFloat(float otherwise) const {
    const std::optional<float> value = parseFloat(text());
    // `parseFloat` also takes "Infinity" and "NaN", which are turned away here.
    return value && std::isfinite(*value) ? *value : otherwise;
}

bool Json::asBool(bool otherwise) const {
    const std::string word = lowerCase(text());
    // Other words, and the numbers 0 and 1, give `otherwise`.
    return word == "true" || (word != "false" && otherwise);
}

// Calls itself for each value inside. An empty `Json` gives empty text by itself, but is written
// as null within a container.
std::string Json::dump() const {
    if (!node_) return {};
    if (node_->kind == Node::Kind::Literal) return node_->text;
    if (node_->kind == Node::Kind::String) return JsonValue(node_->text).text();

    JsonArray array;
    JsonObject object;
    for (int i = 0; i < size(); ++i) {
        const JsonValue value = JsonValue::raw(values()[i].exists() ? values()[i].dump() : "null");
        if (isArray()) {
            array.add(value);
        } else {
            object.add(keys()[i], value);
        }
    }
    return isArray() ? array.text() : object.text();
}

bool isJsonNumber(std::string_view text) {
    const auto isDigit = [](char letter) { return letter >= '0' && letter <= '9'; };
    // The first and last characters rule out strings, containers, words and outer white space,
    // which the parser would accept. The parser then settles the rest, refusing "01" and "1-2".
    return !text.empty() && (text.front() == '-' || isDigit(text.front())) && isDigit(text.back()) &&
           Json::parse(text).exists();
}

// JSON has no form for infinity or NaN.
JsonValue::JsonValue(float value) : text_(std::isfinite(value) ? fmt::format("{}", value) : "0") {}

// Bytes that are not UTF-8 are replaced, as no reader would take them.
JsonValue::JsonValue(std::string_view value)
    : text_(nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) {}

JsonValue::JsonValue(const JsonArray& array) : text_(array.text()) {}

JsonValue::JsonValue(const JsonObject& object) : text_(object.text()) {}

// The text must be one complete JSON value, as containers insert it unchanged.
JsonValue JsonValue::raw(std::string json) {
    JsonValue value;
    value.text_ = std::move(json);
    return value;
}

JsonArray& JsonArray::add(const JsonValue& value) {
    if (!values_.empty()) values_ += ',';
    values_ += value.text();
    return *this;
}

JsonObject& JsonObject::add(std::string_view key, const JsonValue& value) {
    if (!members_.empty()) members_ += ',';
    // The key is escaped like any string. Duplicates are not looked for, so adding a key twice
    // writes it twice.
    members_ += JsonValue(key).text() + ':' + value.text();
    return *this;
}

}  // namespace vx
