/*
 * Maps short names and numbers to the SVG files of the race, and registers the pictures and tracks
 * that are later loaded by path. `registerWorldResources` has to run before the first such load.
 */
#include "content/world/art.h"

#include <fmt/format.h>

#include "content/models/liveries.h"
#include "content/models/shared.h"
#include "content/world/tracks.h"
#include "engine/render/resources.h"

namespace vx {

TextureRef raceIcon(std::string_view name) { return assetTexture(fmt::format("icons/{}.svg", name)); }
std::map<StratPiece, TextureRef> stratPartIcons() {
    using enum StratPiece;
    // The file names don't follow the enumerators word for word: `REPAIR_MOTOR` uses
    // "motorrepair".
    return {{DOUBLE_TURN, raceIcon("doubleturn")},   {EXTRA_FUEL, raceIcon("extrafuel")},
            {REMOVE_CURB, raceIcon("removecurb")},   {EXTRA_TURN, raceIcon("extraturn")},
            {REPAIR_MOTOR, raceIcon("motorrepair")}, {TURBO_BRAKE, raceIcon("turbobrake")},
            {TURBO_GEAR, raceIcon("turbogear")},     {TURBO_SPEED, raceIcon("turbospeed")},
            {WEATHER, raceIcon("weather")}};
}

TextureRef sponsorPoster(int number) { return assetTexture(fmt::format("posters/sponsor{}.svg", number)); }
TextureRef blankPoster() { return assetTexture("posters/blank.svg"); }
TextureRef curbTexture() { return assetTexture("world/curb.svg"); }
TextureRef removedCurbTexture() { return assetTexture("world/curb_removed.svg"); }

void registerWorldResources() {
    for (const std::string_view name : liveryNames())
        resources().add(fmt::format("colors/{}", name), liveryTexture(name));
    for (int number = 1; number <= kSponsorCount; ++number) {
        resources().add(fmt::format("textures/sponsor{}", number), sponsorPoster(number));
    }
    // Nearly the icons' names, but these are posters, and the weather one is called "weather3".
    // The loop variable is a std::string so that the paths can be joined with +.
    for (const std::string name : {"doubleturn", "extrafuel", "extraturn", "motorrepair", "removecurb", "turbobrake",
                                   "turbogear", "turbospeed", "weather3"}) {
        resources().add("textures/" + name, assetTexture("posters/" + name + ".svg"));
    }
    for (int index = 0; index < kReadyMadeTracks; ++index) {
        // Tracks count from 0 in code and from 1 in paths, so index 0 is "tracks/Track1". Each is
        // registered under two paths, and both lead to the same ready-made track.
        resources().add(fmt::format("tracks/Track{}", index + 1), readyMadeTrack(index));
        resources().add(fmt::format("tracks/GPE_Track{}", index + 1), readyMadeTrack(index));
    }
}

}  // namespace vx
