// The stored form of a profile: one JSON text, in which the token is sealed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/app/comunication.h"
#include "game/race/strat_piece.h"

namespace vx {

struct GameData {
    Profile profile;
    Loadout loadout;

    std::string toJson() const;
    /// None for text that is no JSON object. A token that cannot be unsealed reads as empty.
    static std::optional<GameData> fromJson(std::string_view text);
};

}  // namespace vx
