// The online heats as the menu shows them: their cards on the heats' screen and their tabs in the hall of fame.
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

#include "game/app/modes.h"

namespace vx {

struct Heat {
    Mode mode;
    const char* title;
    const char* icon;
    const char* summary;
};

inline constexpr Heat kHeats[] = {
    {Mode::HeatOQ, "Online Qualifier", "public", "Open to every driver, wherever you are"},
    {Mode::HeatNC, "Net Cafe", "computer", "The net cafes' own events"},
    {Mode::HeatEB, "eSport Bar", "sports_bar", "Bar nights, with a prize in every heat"},
    {Mode::HeatHRC, "Tarnwell Cafe", "local_cafe", "Take on the regulars"},
    {Mode::HeatEC, "eSport Center", "stadium", "Race under the arena's lights"},
    {Mode::HeatWC, "World Championship", "emoji_events", "Three heats from the title"},
};
static_assert(std::ranges::none_of(kHeats, [](const Heat& heat) { return rulesOf(heat.mode).heatCode.empty(); }),
              "a card opens a mode that is no online heat");

/// The title of the heat raced in `mode`; empty for a mode that has no card.
constexpr std::string_view heatTitle(Mode mode) {
    const auto heat = std::ranges::find(kHeats, mode, &Heat::mode);
    return heat == std::end(kHeats) ? std::string_view{} : heat->title;
}

}  // namespace vx
