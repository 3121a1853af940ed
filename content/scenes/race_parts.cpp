/*
 * Makes the parts that race scenes have in common and stores their handles in the race display,
 * which is the state they share. The node graph and the car have to be made before `wireDisplay`
 * runs, since it looks up the one and dereferences the texts of the other.
 */
#include "content/scenes/race_parts.h"

#include "content/screens/race/hud.h"
#include "content/world/scenery.h"
#include "content/world/trackside.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_3d.h"
#include "game/race/bots/ai_controller.h"

namespace vx {

AIController& addNodeGraph() { return createObject("AI").add<AIController>(); }

void wireDisplay(RaceDisplay& display, const PlayerCar& player) {
    display.aud = display.object().add<AudioSource>();
    display.AI = AIController::self();
    display.HUD_Gear_Txt.dashboard = player.gearText->get<Text3D>();
    display.HUD_Speedometer_text.dashboard = player.speedText->get<Text3D>();
    display.Fuel_Indicator_Text.dashboard = player.fuelText->get<Text3D>();
    // Follows the assignment of the dashboard text, so that the zero can reach it too.
    display.HUD_Speedometer_text.show("0");
    display.GarageTyer = player.garageTyre;
}

void addRaceScenery(RaceDisplay& display) {
    // The display is asked for its weather at each call, so later changes are seen.
    addScenery(
        {.weather = [race = Ref<RaceDisplay>(display)] { return race->WeatherNo(); }, .countdown = secondsToStart});
}

Object& addPlayerBox(RaceDisplay& display, const Ref<Object>& pit) {
    Object& marker = addGarageMarker(pit);
    // Takes the first mesh renderer below the marker, so the marker needs at least one.
    display.Garage_Color = marker.findAllBelow<MeshRenderer>().at(0);
    return marker;
}

std::vector<Ref<Object>> addFacingBillboards(RaceDisplay& display, Object& track, int count) {
    const std::vector<Ref<Object>> boards = addBillboards(track, count);
    // Only the first child of a board goes to the display to be turned. The whole board is
    // returned, so a caller can move or hide it.
    for (const Ref<Object>& board : boards) display.BillBoards.emplace_back(board->child(0));
    return boards;
}

}  // namespace vx
