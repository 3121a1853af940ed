// Whose turn it is, and the messages by which the local player's turn reaches the others.
#include <algorithm>

#include "engine/core/format.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/multiplayer_rpcs.h"
#include "game/online/rooms/room_builder.h"
#include "game/online/rooms/room_messages.h"

namespace vx {

const RoomPlayer* MultiplayerController::GetTurnProcessor() const {
    const int turn = RoomBuilder::ins()->turn;
    return turn >= 0 && turn < std::ssize(playerIDs) ? PlayerWithID(playerIDs[turn]) : nullptr;
}

bool MultiplayerController::isMyTurn() const {
    const RoomPlayer* builder = GetTurnProcessor();
    return builder && builder->actor == rooms().localActor();
}

std::string MultiplayerController::TurnProcessor() const {
    const RoomPlayer* builder = GetTurnProcessor();
    return builder ? builder->nickName : toText(RoomBuilder::ins()->turn);
}

// The local player's word that ends its turn goes to everyone, itself included, and counts when the room hands it back:
// so it takes its place among the others' words and the master's pass-over as it does on every other board.
void MultiplayerController::SendFixRequest(float x, float z, float angle) {
    rooms().send(roomMessages::kFixPiece, RoomTarget::All, x, z, angle);
}

void MultiplayerController::SendTrackPiecePosition(float x, float z, float angle) {
    rooms().send(roomMessages::kPositionPiece, RoomTarget::Others, x, z, angle);
}

void MultiplayerController::SendUndoRequest(int num) { rooms().send(roomMessages::kUndo, RoomTarget::All, num); }

void MultiplayerController::PassTurn() { rooms().send(roomMessages::kPassTurn, RoomTarget::All); }

// The turn stays with its racer, or goes from the leaver to the next. So the outcome is the same whether a client sees
// a leave before or after the placement that it crossed.
void MultiplayerController::dropFromOrder(int actor) {
    const auto leaver = std::ranges::find(playerIDs, actor);
    if (leaver == playerIDs.end()) return;
    const auto index = leaver - playerIDs.begin();
    RoomBuilder& builder = *RoomBuilder::ins();
    const bool hasTurns = trackBuildingStarted && !multiplayerPRCs().isCatchingUp() && !builder.isTrackCompleted();
    const bool wasBuilding = hasTurns && index == builder.turn;
    if (wasBuilding) builder.abandonTurn();
    playerIDs.erase(leaver);
    if (builder.turn > index) --builder.turn;
    if (builder.turn >= std::ssize(playerIDs)) builder.turn = 0;
    if (wasBuilding && !playerIDs.empty()) builder.NewLanePiece();
}

}  // namespace vx
