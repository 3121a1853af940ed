// The components that run a race. They start in the order in which they are made, so a scene makes its node graph,
// then the car, the strat parts, the display, its set-up, and last the canvas with the countdown.
#pragma once

#include "content/car/player_car.h"
#include "game/race/control/race_display.h"

namespace vx {

AIController& addNodeGraph();

/// Gives the display its sound source, the car's dashboard and the scene's node graph, if there is one.
void wireDisplay(RaceDisplay& display, const PlayerCar& player);

template <class Display>
Display& addRaceDisplay(const PlayerCar& player) {
    Display& display = createObject("GameController").add<Display>();
    wireDisplay(display, player);
    return display;
}

/// The land around the track, with the display's weather and a gantry that follows the countdown.
void addRaceScenery(RaceDisplay& display);
/// Marks the player's box, on `pit` if one is given, in the colour of the car.
Object& addPlayerBox(RaceDisplay& display, const Ref<Object>& pit = {});
/// Stands billboards around the track and has the display turn them to the player.
std::vector<Ref<Object>> addFacingBillboards(RaceDisplay& display, Object& track, int count);

}  // namespace vx
