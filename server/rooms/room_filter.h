// The filter of a random join: tests on a room's listed properties, joined by AND, as in
//     C0 = 3 AND C1 = "team" AND C8 NOT LIKE '%4711%'
// It looks like SQL but is parsed and judged here, and never reaches a database.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/room_value.h"

namespace vx {

class RoomFilter {
public:
    struct Test {
        enum class Kind { Equals, NotLike };

        std::string key;
        Kind kind = Kind::Equals;
        /// An int or a text.
        RoomValue operand;
    };

    /// None when the text is not a filter. An empty text matches every room.
    static std::optional<RoomFilter> parse(std::string_view text);

    /// A room that lacks a tested key does not match.
    bool matches(const RoomProperties& properties) const;

private:
    std::vector<Test> tests_;
};

}  // namespace vx
