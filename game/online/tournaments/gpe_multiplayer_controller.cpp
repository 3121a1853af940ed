/*
 * Adapts the common room controller to tournament rooms: a fixed number of places, a start when
 * full and ready-made tracks. The master's start is also reported to the web service, and the
 * start of the race stops the lobby's clock.
 */
#include "game/online/tournaments/gpe_multiplayer_controller.h"

#include "game/app/ads_manager.h"
#include "game/app/comunication.h"
#include "game/online/rooms/room_game.h"
#include "game/online/tournaments/gpe_interface.h"
#include "game/online/tournaments/gpe_timmer.h"

namespace vx {
namespace {

constexpr int kRoomStarted = 1;

}  // namespace

GPE_MultiplayerController::GPE_MultiplayerController()
    : MultiplayerController({.startsWhenFull = true,
                             .reportedTicket = 1,
                             .logsEveryReport = true,
                             .readyMadeTracks = "tracks/GPE_Track"}) {
    isPrivateGame = true;
    IsTicketPurchased = true;
    maxPlayersInRoom = kStagePlaces;
}

void GPE_MultiplayerController::StartGameAfterTrackbuilding() {
    // Only the master goes on, so the other windows do not repeat the status report.
    if (!rooms().isMaster()) return;
    MultiplayerController::StartGameAfterTrackbuilding();
    service().GPE_Change_Room_Status_Call(app().GPE_RoomID, kRoomStarted,
                                          logAs("GPE_Change_Room_Status_Call Success: "),
                                          logAs("GPE_Change_Room_Status_Call Failed: "));
}

void GPE_MultiplayerController::LeaveMultiplayer() {
    app().adsManager->ShowBanner(false);
    MultiplayerController::LeaveMultiplayer();
}

void GPE_MultiplayerController::onDisconnected() {
    MultiplayerController::onDisconnected();
    Message_UI(kDisconnectedMessage, true);
}

// A clock left running would go on calling endWait, which presses start again or leaves the room
// in the middle of the race.
void GPE_MultiplayerRPCs::onGameStarted(int) { object().get<GPE_Interface>().clock().stop(); }

}  // namespace vx
