/*
 * Turns requests and events into WebSocket frames and back. One `fields` overload per record lists
 * its members, and both Writer and Reader call it, so the two directions share one layout.
 * Encoding appends bytes and checks no limits. Decoding walks a view of the frame; the first bad
 * count, tag, text or enum value throws Malformed, which `decode` turns into an empty optional, so
 * no half-read message gets out. The limit check for properties and the size of a listing run this
 * same code instead of adding up sizes of their own.
 */
#include "contract/room_protocol.h"

#include <bit>
#include <concepts>
#include <limits>
#include <type_traits>

#include "contract/utf8.h"

namespace vx {
namespace {

namespace request = room_request;
namespace event = room_event;

// Matches a record whether const or not: the writer passes const records and the reader mutable
// ones, and one overload has to take both.
template <class T, class Wanted>
concept Is = std::same_as<std::remove_const_t<T>, Wanted>;

// The fields of each record in wire order, stated once for both the writer and the reader.
// clang-format off
void fields(auto& io, Is<glm::vec3> auto& v)               { io(v.x, v.y, v.z); }
void fields(auto& io, Is<RoomPlayer> auto& p)              { io(p.actor, p.nickName, p.properties); }
void fields(auto& io, Is<RoomOptions> auto& o)             { io(o.visible, o.open, o.maxPlayers, o.properties, o.lobbyKeys); }
void fields(auto& io, Is<RoomListing> auto& r)             { io(r.serial, r.name, r.playerCount, r.maxPlayers, r.open, r.properties); }
void fields(auto& io, Is<RoomState> auto& r)               { io(r.name, r.visible, r.open, r.maxPlayers, r.properties, r.masterActor, r.players); }

// Ping, LeaveRoom, Pong, Welcome and RoomLeft need no overload: they are empty, so their tag is
// the whole frame. A record with members but no overload does not compile.
void fields(auto& io, Is<request::Hello> auto& m)          { io(m.protocol, m.version, m.token); }
void fields(auto& io, Is<request::JoinLobby> auto& m)      { io(m.name); }
void fields(auto& io, Is<request::CreateRoom> auto& m)     { io(m.name, m.options, m.joinIfExists, m.player); }
void fields(auto& io, Is<request::JoinRoom> auto& m)       { io(m.name, m.player); }
void fields(auto& io, Is<request::JoinRandomRoom> auto& m) { io(m.filter, m.maxPlayers, m.player); }
void fields(auto& io, Is<request::ChangePlayer> auto& m)   { io(m.nickName, m.changes); }
void fields(auto& io, Is<request::ChangeRoom> auto& m)     { io(m.changes); }
void fields(auto& io, Is<request::ChangeAccess> auto& m)   { io(m.visible, m.open); }
void fields(auto& io, Is<request::Send> auto& m)           { io(m.target, m.actor, m.name, m.arguments); }

void fields(auto& io, Is<event::Closed> auto& m)           { io(m.cause); }
void fields(auto& io, Is<event::LobbyJoined> auto& m)      { io(m.name, m.rooms); }
void fields(auto& io, Is<event::RoomListed> auto& m)       { io(m.room); }
void fields(auto& io, Is<event::RoomUnlisted> auto& m)     { io(m.serial); }
void fields(auto& io, Is<event::EntryFailed> auto& m)      { io(m.entry, m.cause); }
void fields(auto& io, Is<event::RoomJoined> auto& m)       { io(m.actor, m.room); }
void fields(auto& io, Is<event::PlayerEntered> auto& m)    { io(m.player); }
void fields(auto& io, Is<event::PlayerLeft> auto& m)       { io(m.actor, m.masterActor); }
void fields(auto& io, Is<event::PlayerChanged> auto& m)    { io(m.actor, m.nickName, m.changes); }
void fields(auto& io, Is<event::RoomChanged> auto& m)      { io(m.writer, m.changes); }
void fields(auto& io, Is<event::AccessChanged> auto& m)    { io(m.writer, m.visible, m.open); }
void fields(auto& io, Is<event::Message> auto& m)          { io(m.sender, m.name, m.arguments); }
void fields(auto& io, Is<event::RoomElsewhere> auto& m)    { io(m.entry, m.address, m.name); }
// clang-format on

template <class T>
concept Byte = std::is_enum_v<T> || std::same_as<T, bool> || std::same_as<T, std::uint8_t>;
// Four bytes each, as the bit_cast to uint32_t requires. A 64-bit std::size_t fits neither
// concept, so counts go through writeCount.
template <class T>
concept Word = std::same_as<T, int> || std::same_as<T, std::uint32_t> || std::same_as<T, float>;

// The highest byte that the reader accepts for each type: RoomTarget takes 0 to 3 and refuses 4.
// An enumerator added at the end must be named here, or frames that carry it are refused.
constexpr bool lastValue(bool) { return true; }
constexpr RoomFailure lastValue(RoomFailure) { return RoomFailure::NoMatch; }
constexpr RoomTarget lastValue(RoomTarget) { return RoomTarget::Player; }
constexpr RoomEntry lastValue(RoomEntry) { return RoomEntry::JoinRandom; }

/// A list of any other item is bounded by its frame alone.
template <class Item>
constexpr std::size_t kMostItems = std::numeric_limits<std::size_t>::max();
template <>
constexpr std::size_t kMostItems<RoomValue> = room_limits::kArguments;
template <>
constexpr std::size_t kMostItems<std::string> = room_limits::kKeys;

class Writer {
public:
    void operator()(const auto&... values) { (write(values), ...); }
    std::string take() { return std::move(bytes_); }

private:
    template <class T>
    void write(const T& value) {
        if constexpr (Byte<T>) {
            bytes_ += static_cast<char>(value);
        } else if constexpr (Word<T>) {
            const auto word = std::bit_cast<std::uint32_t>(value);
            // Least significant byte first, whatever the machine: 300 becomes 2C 01 00 00.
            for (int shift = 0; shift < 32; shift += 8) bytes_ += static_cast<char>(word >> shift);
        } else if constexpr (!std::is_empty_v<T>) {
            fields(*this, value);
        }
    }

    void write(const std::string& text) {
        writeCount(text.size());
        bytes_ += text;
    }

    template <class Item>
    void write(const std::vector<Item>& items) {
        writeCount(items.size());
        for (const Item& item : items) write(item);
    }

    template <class... Types>
    void write(const std::variant<Types...>& choice) {
        // An EntryFailed for a Join into a full room is the three bytes 6, 1, 12: its position in
        // the variant, RoomEntry::Join and RoomFailure::RoomFull.
        write(static_cast<std::uint8_t>(choice.index()));
        std::visit([this](const auto& chosen) { this->write(chosen); }, choice);
    }

    void write(const RoomValue& value) { write(value.variant()); }

    void write(const RoomProperties& properties) {
        writeCount(properties.size());
        for (const auto& [key, value] : properties) (*this)(key, value);
    }

    void writeCount(std::size_t count) { write(static_cast<std::uint32_t>(count)); }

    std::string bytes_;
};

struct Malformed {};

// Reads from the front of a view that it does not own, so the frame must outlive it. A throw
// leaves `longestText_` and the value half done, so a reader is good for one attempt.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    void operator()(auto&... values) { (read(values), ...); }
    void expectEnd() const { require(rest_.empty()); }

private:
    template <class T>
    void read(T& value) {
        if constexpr (Byte<T>) {
            const std::uint8_t byte = readByte();
            // Checked before the cast, so a bool or enum never receives a value outside its range.
            require(byte <= static_cast<std::uint8_t>(lastValue(T{})));
            value = static_cast<T>(byte);
        } else if constexpr (Word<T>) {
            // Each bit pattern passes, so a float may be NaN or infinite; RoomValue::toInt and
            // toFloat give nothing for those.
            value = std::bit_cast<T>(readWord());
        } else if constexpr (!std::is_empty_v<T>) {
            fields(*this, value);
        }
    }

    void read(std::string& text) {
        text = take(readCount(longestText_));
        require(utf8::isValid(text));
    }

    // Items are added as they are read, so a false count cannot make the reader reserve memory.
    template <class Item>
    void read(std::vector<Item>& items) {
        for (std::size_t left = readCount(kMostItems<Item>); left > 0; --left) read(items.emplace_back());
    }

    template <class... Types>
    void read(std::variant<Types...>& choice) {
        const std::size_t tag = readByte();
        require(tag < sizeof...(Types));
        // The fold below steps through the types in order, and only the one whose position equals
        // `tag` is emplaced and then read in place.
        std::size_t position = 0;
        ((position++ == tag ? read(choice.template emplace<Types>()) : void()), ...);
    }

    void read(RoomValue& value) {
        // A text value may be longer than a name, so the bound is raised for the value alone and
        // lowered again before the next key is read.
        longestText_ = room_limits::kRequestBytes;
        read(value.variant());
        longestText_ = room_limits::kNameBytes;
    }

    void read(RoomProperties& properties) {
        const std::size_t beforeTable = rest_.size();
        for (std::size_t left = readCount(room_limits::kKeys); left > 0; --left) {
            // The size of an entry is what reading it took off `rest_`, length prefixes and tag
            // included: key C1 with the text 4 takes 4 + 2 + 1 + 4 + 1 = 12 bytes.
            const std::size_t beforeEntry = rest_.size();
            RoomProperties::Entry entry;
            (*this)(entry.first, entry.second);
            require(beforeEntry - rest_.size() <= room_limits::kPropertyBytes);
            // A key that comes twice keeps its first place and its last value, though both entries
            // count toward the limits.
            properties.set(entry.first, std::move(entry.second));
        }
        require(beforeTable - rest_.size() <= room_limits::kPropertiesBytes);
    }

    std::uint8_t readByte() { return static_cast<std::uint8_t>(take(1).front()); }

    std::uint32_t readWord() {
        std::uint32_t word = 0;
        for (int shift = 0; shift < 32; shift += 8) word |= std::uint32_t{readByte()} << shift;
        return word;
    }

    std::size_t readCount(std::size_t most) {
        const std::size_t count = readWord();
        require(count <= most);
        return count;
    }

    std::string_view take(std::size_t count) {
        // Every read ends up here, so this one comparison keeps them all inside the frame.
        require(count <= rest_.size());
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }

    static void require(bool condition) {
        if (!condition) throw Malformed{};
    }

    std::string_view rest_;
    std::size_t longestText_ = room_limits::kNameBytes;
};

std::string encode(const auto& value) {
    Writer writer;
    writer(value);
    return writer.take();
}

template <class T>
std::optional<T> decode(std::string_view bytes, std::size_t mostBytes) {
    if (bytes.size() > mostBytes) return std::nullopt;
    try {
        T value;
        Reader reader(bytes);
        reader(value);
        reader.expectEnd();
        return value;
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

}  // namespace

std::string_view causeName(RoomFailure failure) {
    switch (failure) {
        case RoomFailure::ServerUnreachable: return "ServerUnreachable";
        case RoomFailure::InsecureConnection: return "InsecureConnection";
        case RoomFailure::ConnectionLost: return "ConnectionLost";
        case RoomFailure::Timeout: return "Timeout";
        case RoomFailure::UnsupportedProtocol: return "UnsupportedProtocol";
        case RoomFailure::InvalidToken: return "InvalidToken";
        case RoomFailure::InvalidRequest: return "InvalidRequest";
        case RoomFailure::TooManyRequests: return "TooManyRequests";
        case RoomFailure::TooSlow: return "TooSlow";
        case RoomFailure::NameInUse: return "NameInUse";
        case RoomFailure::RoomNotFound: return "RoomNotFound";
        case RoomFailure::RoomClosed: return "RoomClosed";
        case RoomFailure::RoomFull: return "RoomFull";
        case RoomFailure::NoMatch: return "NoMatch";
    }
    // Reached only by a value that is no enumerator; the reader refuses such bytes.
    return "Unknown";
}

std::string encodeRequest(const RoomRequest& request) { return encode(request); }

std::string encodeEvent(const RoomEvent& event) { return encode(event); }

std::optional<RoomRequest> decodeRequest(std::string_view frame) {
    return decode<RoomRequest>(frame, room_limits::kRequestBytes);
}

std::optional<RoomEvent> decodeEvent(std::string_view frame) {
    return decode<RoomEvent>(frame, room_limits::kEventBytes);
}

// Merges into its own copy, then writes the result and reads it back, so the key count, the entry
// and table sizes and the UTF-8 check are exactly those that a receiver applies. Changing an
// existing key in a table of 64 passes the key count; adding a new one makes 65 and fails.
bool staysWithinLimits(RoomProperties properties, const RoomProperties& changes) {
    properties.merge(changes);
    return decode<RoomProperties>(encode(properties), room_limits::kPropertiesBytes).has_value();
}

std::size_t wireSize(const RoomListing& listing) { return encode(listing).size(); }

}  // namespace vx
