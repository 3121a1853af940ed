// The pictures of the race. They are SVG files below the asset folder, and each is loaded once a game.
#pragma once

#include <map>
#include <string_view>

#include "engine/render/texture.h"
#include "game/race/strat_piece.h"

namespace vx {

/// A square icon with a clear background. Strat parts: "doubleturn", "extrafuel", "extraturn", "removecurb", "weather",
/// "turbospeed", "turbobrake", "turbogear", "motorrepair". Weather: "rain", "cloud", "sun". Tyres: "tyre_rain",
/// "tyre_cloud", "tyre_sun".
TextureRef raceIcon(std::string_view name);
std::map<StratPiece, TextureRef> stratPartIcons();

inline constexpr int kSponsorCount = 6;
/// The billboard picture of sponsor 1 to 6.
TextureRef sponsorPoster(int number);
/// The face of a billboard that shows a text.
TextureRef blankPoster();

/// What a curb's "Tarmac" wears, and what it wears while it is taken away.
TextureRef curbTexture();
TextureRef removedCurbTexture();

/// Registers what rules load by path: "colors/" + each livery; "textures/" + "sponsor1" to "sponsor6" and the strat
/// parts' posters (the icons' names, but "weather3"); "tracks/Track" and "tracks/GPE_Track" + 1 to 3.
void registerWorldResources();

}  // namespace vx
