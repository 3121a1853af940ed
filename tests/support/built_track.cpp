/*
 * Builds a track from a list of cells and starts the race scene on it, without playing the
 * builder. `enterTimeTrial` sets the mode, lays and freezes the pieces, and then loads the scene;
 * `skipToGrid` loads that scene again with the lap set to 1, so it needs the track that the former
 * left.
 */
#include "tests/support/built_track.h"

#include <algorithm>

#include "content/world/build_site.h"
#include "content/world/track_plans.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/control/race_display.h"
#include "game/track/track_pieces.h"

namespace vx {

std::vector<Hex> ordinaryTrack(int index) {
    // Moves the first piece to the end: a, b, c, d becomes b, c, d, a.
    std::vector<Hex> pieces = readyMadePlan(index);
    // It is built first, and driven last.
    std::ranges::rotate(pieces, pieces.begin() + 1);
    return pieces;
}

TrackInfo trackInfoOf(const std::vector<Hex>& pieces) {
    TrackInfo info;
    info.AddToken(kPitToken, kPitPosition, kNoRotation);
    for (const Hex cell : pieces) info.AddToken(kLaneToken, piecePosition(cell), kNoRotation);
    return info;
}

void enterTimeTrial(Driver& game, Mode level, const std::vector<Hex>& pieces) {
    game.step();
    // A track stays when a scene is loaded, so an earlier one has to go before the new one is
    // built.
    DestroyTrack();
    game.loadScene(scenes::kMainMenu);
    const bool grandPrix = rulesOf(level).grandPrixHeats;
    app().DS_LVL = level;
    app().DS_SUB_LVL = 1;
    app().DS_Lap = 0;
    app().maxLaps = grandPrix ? 6 : 4;
    OPPONENTS_COUNT() = grandPrix ? 5 : 1;

    Object& track = createObject("Track").setPosition(kTrackOrigin);
    const TrackManager& tools = addTrackTools(createObject("Scripts"));
    tools.LoadTrack(trackInfoOf(pieces));
    freezeTrack(track);
    if (app().IsSignedIn) tools.SaveTrackInfo();
    game.step();
    boundAndPose(track, kRaceHeight);

    game.loadScene(scenes::kBuiltTrackRace);
    game.step();
}

void skipToGrid(Driver& game, int place) {
    game.use();
    app().DS_Lap = 1;
    app().PlayerTimeTrialPosition = place;
    game.loadScene(scenes::kBuiltTrackRace);
    game.step();
}

}  // namespace vx
