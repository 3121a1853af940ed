// The controller of a tournament's rooms. They are named rooms without a Play button: one starts when it is full, or
// when its master's `GPE_Timmer` has run down.
#pragma once

#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/multiplayer_rpcs.h"

namespace vx {

class GPE_MultiplayerController final : public MultiplayerController {
public:
    static Ref<GPE_MultiplayerController> self() { return instanceOf<GPE_MultiplayerController>(); }

    /// Every room of a stage takes as many racers, whatever size the window opens rooms of: the tournament, not a
    /// player, sets it, and so every window tells one size of a room, made or not.
    static constexpr int kStagePlaces = 6;

    GPE_MultiplayerController();

    /// Spectators count too.
    int totalPlayersInRoom() const { return rooms().room().playerCount(); }

    /// Also tells the web service, which then spends the racers' tickets.
    void StartGameAfterTrackbuilding() override;
    void LeaveMultiplayer() override;

protected:
    /// The tournaments' screens have no words of their own for it, as a heat's has.
    void onDisconnected() override;
};

class GPE_MultiplayerRPCs final : public MultiplayerRPCs {
    void onGameStarted(int starters) override;
};

}  // namespace vx
