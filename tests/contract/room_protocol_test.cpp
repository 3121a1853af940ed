/*
 * These tests pin down how room requests, events and property tables are written as bytes and read
 * back. Requests are encoded, sometimes damaged by hand, and decoded again; a decoder that meets
 * anything malformed or above the limits must return nothing. Fixed byte strings guard the format
 * itself, since a change made to both the encoder and the decoder would slip through a round trip.
 */
#include "contract/room_protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace vx {
namespace {

using namespace std::string_literals;

std::string message(std::vector<RoomValue> arguments) {
    return encodeRequest(room_request::Send{RoomTarget::All, kNoActor, "M", std::move(arguments)});
}

// The keys are "0", "1" and so on, so the count and the size of the values can be pushed past
// their limits separately.
std::string changeOfKeys(int count, std::size_t bytesEach) {
    RoomProperties changes;
    for (int key = 0; key < count; ++key) changes.set(std::to_string(key), std::string(bytesEach, 'x'));
    return encodeRequest(room_request::ChangeRoom{changes});
}

// Integers and lengths take four bytes, lowest first, and each argument starts with a byte for its
// type: -2 is 0 and then fe ff ff ff. The `s` suffix is needed because a plain literal would end
// at its first zero byte.
TEST(RoomProtocol, TheBytesAreThoseOfVersionTwo) {
    EXPECT_EQ(encodeRequest(room_request::Hello{kRoomProtocol, "v2", "t"}), "\0\2\0\0\0\2\0\0\0v2\1\0\0\0t"s);
    EXPECT_EQ(encodeEvent(room_event::RoomElsewhere{RoomEntry::Join, "h/", "R"}), "\x0f\1\2\0\0\0h/\1\0\0\0R"s);
    EXPECT_EQ(encodeEvent(room_event::Message{3, "M", {-2, 1.f, true}}),
              "\x0e\3\0\0\0\1\0\0\0M\3\0\0\0"
              "\0\xfe\xff\xff\xff"
              "\1\0\0\x80\x3f"
              "\2\1"s);
}

TEST(RoomProtocol, ValuesKeepTheirTypesAndBits) {
    const std::vector<RoomValue> values{-0.f,
                                        std::numeric_limits<float>::max(),
                                        std::numeric_limits<int>::min(),
                                        false,
                                        "Ærø ∞ 🏁",
                                        std::string(90'000, 'x'),
                                        std::vector{7, 3, 9},
                                        glm::vec3(0.1f, 2, -3)};
    const auto decoded = std::get<room_request::Send>(decodeRequest(message(values)).value()).arguments;
    EXPECT_EQ(decoded, values);
    // Negative zero compares equal to zero, so the comparison above cannot tell whether the sign
    // bit survived.
    EXPECT_TRUE(std::signbit(*decoded[0].as<float>()));
}

TEST(RoomProtocol, RefusesWhatIsMalformedOrTooLarge) {
    // The false count overwrites bytes 16 to 19. Before them stand the tag, the target, four bytes
    // of actor, the name "M" with its four-byte length, four bytes of argument count and the type
    // byte: 1 + 1 + 4 + 5 + 4 + 1 = 16. The vector then claims far more entries than the frame
    // holds.
    const std::pair<const char*, std::string> cases[] = {
        {"unknown tag", "\x7f"},
        {"trailing byte", message({1}) + "x"},
        {"bool out of range", "\x09\2\1"},
        {"false count", message({std::vector<int>()}).replace(16, 4, "\xff\xff\xff\x7f")},
        {"cut character", message({"\xc3"})},
        {"overlong character", message({"\xc0\xaf"})},
        {"surrogate", message({"\xed\xa0\x80"})},
        {"large frame", message({std::string(room_limits::kRequestBytes, 'x')})},
        {"many arguments", message(std::vector<RoomValue>(room_limits::kArguments + 1))},
        {"long name", encodeRequest(room_request::JoinLobby{std::string(room_limits::kNameBytes + 1, 'x')})},
        {"many keys", changeOfKeys(room_limits::kKeys + 1, 0)},
        {"large property", changeOfKeys(1, room_limits::kPropertyBytes)},
        {"large table", changeOfKeys(9, 1000)},
    };
    for (const auto& [what, frame] : cases) EXPECT_FALSE(decodeRequest(frame)) << what;
    // Seven values of 1000 bytes pass where nine were refused, so the refusal comes from the size
    // of the table and not from a single value.
    EXPECT_TRUE(decodeRequest(changeOfKeys(7, 1000)));
}

TEST(RoomProtocol, SurvivesCutAndCorruptedFrames) {
    const RoomProperties properties{{"a", std::vector{1, 2}}, {"b", "text"}, {"c", glm::vec3(1)}};
    const std::string whole = encodeRequest(
        room_request::CreateRoom{"room", {.properties = properties, .lobbyKeys = {"a"}}, true, {1, "Al"}});
    // A frame cut at any length, even to nothing, must be refused; the full length is left out.
    for (std::size_t size = 0; size < whole.size(); ++size) EXPECT_FALSE(decodeRequest(whole.substr(0, size))) << size;

    // The fixed seed makes a failure repeatable.
    std::mt19937 random(1);
    for (int round = 0; round < 2000; ++round) {
        std::string frame = whole;
        frame[random() % frame.size()] = static_cast<char>(random());
        // What the server takes in it passes on, so that has to be readable again.
        if (const auto request = decodeRequest(frame)) EXPECT_TRUE(decodeRequest(encodeRequest(*request)));
    }
}

TEST(RoomProperties, ConvertWhatMakesSenseAndElseFallBack) {
    const RoomProperties table{{"price", 25000.f}, {"laps", "3"}, {"word", "3x"}, {"huge", 1e30f}, {"nan", NAN}};
    EXPECT_EQ(table.getInt("price"), 25000);
    EXPECT_EQ(table.getText("price"), "25000");
    EXPECT_EQ(table.getInt("laps"), 3);
    // "3x" is not wholly a number, 1e30 does not fit an int, NaN has no value and the last key is
    // absent; in each case the caller's default comes back.
    for (const char* key : {"word", "huge", "nan", "missing"}) EXPECT_EQ(table.getInt(key, -7), -7) << key;
    EXPECT_EQ(table.getFloat("nan", 2), 2);
}

}  // namespace
}  // namespace vx
