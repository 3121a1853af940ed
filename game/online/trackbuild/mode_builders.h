// The shared track builders of the ticket rooms, the grand-prix events and the betting rooms.
#pragma once

#include "game/online/trackbuild/multiplayer_track_building_controller.h"

namespace vx {

// The ticket rooms' builder: turns of 9 seconds instead of 10, no question to the service about
// heats, and a loop that is tested as soon as a piece is placed.
class TR_Trackbuilding final : public MultiplayerTrackBuildingController {
public:
    // Rules left unnamed keep the defaults of `BuilderRules`. Those named must stand in the order
    // of its fields, or this does not compile.
    TR_Trackbuilding()
        : MultiplayerTrackBuildingController({.MaxTime = 9,
                                              .raceScene = scenes::kTicketRace,
                                              .asksForHeat = false,
                                              .closesOnPlacing = true,
                                              .logsCompletion = true,
                                              .logsMissingBlockedArea = true}) {}

    static Ref<TR_Trackbuilding> self() { return instanceOf<TR_Trackbuilding>(); }

    /// The builder then stays idle, but for the master's way to the race.
    void useReadyMadeTrack(const Prefab& track) override {
        MultiplayerTrackBuildingController::useReadyMadeTrack(track);
        // With this off, `onUpdate` skips the cameras, the pit signs and the turns. `completed_`
        // is still true from the base call, so the master gets the play button.
        isReady = false;
    }
};

class GPE_MultiplayerTrackBuildingController final : public MultiplayerTrackBuildingController {
public:
    // Turns keep the default 10 seconds, and the next spawn tests the loop.
    GPE_MultiplayerTrackBuildingController()
        : MultiplayerTrackBuildingController({.objectName = "GPE_Scripts",
                                              .raceScene = scenes::kEventRace,
                                              .asksForHeat = false,
                                              .logsMissingBlockedArea = true}) {}

    static Ref<GPE_MultiplayerTrackBuildingController> self() {
        return instanceOf<GPE_MultiplayerTrackBuildingController>();
    }
};

class L10_Bet_MultiplayerTrackBuildingController final : public MultiplayerTrackBuildingController {
public:
    // `asksForHeat` stays true, so there is a heat reply for `logsHeatReply` to log.
    L10_Bet_MultiplayerTrackBuildingController()
        : MultiplayerTrackBuildingController(
              {.logsCompletion = true, .logsMissingBlockedArea = true, .logsHeatReply = true}) {}

    static Ref<L10_Bet_MultiplayerTrackBuildingController> self() {
        return instanceOf<L10_Bet_MultiplayerTrackBuildingController>();
    }
};

}  // namespace vx
