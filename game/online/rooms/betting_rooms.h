// The betting rooms. They are private rooms in all but a few steps: a spectator need not wait for the start, and no
// grand-prix event leads here. They share the private rooms' spectator flag, which the builder and the receiver read.
#pragma once

#include "game/online/rooms/l9_interface.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/multiplayer_rpcs.h"

namespace vx {

class L10_Bet_Interface final : public L9_Interface {
    bool servesEvent() const override { return false; }
    void watch(const std::string& roomName) override { enterToWatch(roomName); }
    bool logsReplies() const override { return true; }
};

/// It drives whichever builder the scene holds, and so needs nothing of its own.
class L10_Bet_MultiplayerRPCs final : public MultiplayerRPCs {};

// These mark the places for a spectator's view of the betting rooms' own. They do nothing: the common scene serves.
class L10_Bet_SpectatorInitializer final : public Component {};
class L10_Bet_SpectatorRPCs final : public Component {};
class L10_Bet_Spectator_TrackBuilding final : public Component {};

/// A controller that tells the room, and not the web service, when spectators may enter. Scene 20 uses the plain one.
class L10_Bet_MultiplayerController final : public MultiplayerController {
public:
    L10_Bet_MultiplayerController() : MultiplayerController({.reportsRoom = false}) {}

    /// Nobody receives it.
    void Allow_Spectator(bool status) { rooms().send("allowspectator", RoomTarget::All, status); }

private:
    void onBuildingStarts() override {
        logInfo("<color=magenta>Calling Allow_Spectator :</color>True");
        Allow_Spectator(true);
        MultiplayerController::onBuildingStarts();
    }
};

}  // namespace vx
