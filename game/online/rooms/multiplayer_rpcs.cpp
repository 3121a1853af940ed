/*
 * Receives the room's messages and turns them into steps on the local board. Building messages
 * pass two stages: isFromBuilder decides whether the sender may build now, then follow sets the
 * turn to that sender and decides whether the handler runs. Starts, skips, kicks and status
 * answers are taken from the master only. A late spectator goes through the states of arrival_
 * instead of StartGame: it waits, asks the master for the track, and asks again if the answer may
 * be out of date or the asked master leaves.
 */
#include "game/online/rooms/multiplayer_rpcs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/render/resources.h"
#include "game/app/scenes.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/room_builder.h"
#include "game/online/rooms/room_messages.h"
#include "game/online/rooms/room_screen.h"

namespace vx {
namespace {

using namespace roomMessages;

constexpr float kStatusRequestDelay = 0.5f;
constexpr int kBuildingGameMode = 1;

RoomBuilder& builder() { return *RoomBuilder::ins(); }

// The board is a square around the origin, edges included. A placement outside it is dropped, and
// the turn stays where it is.
bool isOnBoard(float x, float z) { return std::max(std::abs(x), std::abs(z)) <= RoomBuilder::kBoardReach; }

bool holds(const std::vector<int>& order, int actor) { return std::ranges::find(order, actor) != order.end(); }

/// A racer may have left while the order was on its way.
std::vector<int> presentOnce(const std::vector<int>& order) {
    // Keeps the given order and the first of any repeated number: 3, 5, 3, 9 becomes 3, 5 when 9
    // has left.
    std::vector<int> present;
    for (const int actor : order) {
        if (rooms().player(actor) && !holds(present, actor)) present.push_back(actor);
    }
    return present;
}

}  // namespace

MultiplayerController& MultiplayerRPCs::controller() const { return object().get<MultiplayerController>(); }

// follow runs for every admitted message, even when it then holds the handler back, so a client
// that is catching up still learns the turn. The name is kept as a pointer and must outlive the
// registration.
template <class... Arguments>
void MultiplayerRPCs::onBuilding(const char* name, void (MultiplayerRPCs::*handler)(Arguments...)) {
    const auto receive = [this, name, handler](const RoomPlayer& sender, Arguments... arguments) {
        if (follow(sender, name)) (this->*handler)(arguments...);
    };
    rooms().onMessage(*this, name, receive, [this](const RoomMessage& message) { return isFromBuilder(message); });
}

void MultiplayerRPCs::onCreate() {
    rooms().onMessage(*this, kStartGame, &MultiplayerRPCs::StartGame, fromMaster);
    rooms().onMessage(*this, kLoadGame, &MultiplayerRPCs::LoadGameAfterTrackbuilding, fromMaster);
    rooms().onMessage(*this, kStatusResponse, &MultiplayerRPCs::GameStatusResponse, fromMaster);
    rooms().onMessage(*this, kUpdatePlayerIds, &MultiplayerRPCs::UpdatePlayerIDs, fromMaster);
    rooms().onMessage(*this, kKickPlayer, &MultiplayerRPCs::KickPlayer, fromMaster);
    rooms().onMessage(*this, kSkipTurn, &MultiplayerRPCs::SkipTurn, fromMaster);
    rooms().onMessage(*this, kRequestStatus, &MultiplayerRPCs::RequestGameStatus);
    onBuilding(kPositionPiece, &MultiplayerRPCs::PositionTrackPiece);
    onBuilding(kFixPiece, &MultiplayerRPCs::FixPieceRequest);
    onBuilding(kPassTurn, &MultiplayerRPCs::PassTurn);
    onBuilding(kUndo, &MultiplayerRPCs::UndoRequest);
    // Whatever comes next is about the piece that this spawn makes.
    rooms().holdWhile(*this, [] { return builder().isSpawnPending(); });
}

void MultiplayerRPCs::StartGame(const std::vector<int>& playerIDs) {
    MultiplayerController& room = controller();
    const std::vector<int> order = presentOnce(playerIDs);
    if (room.trackBuildingStarted || order.empty()) return;
    // A racer whom the master left out of the order leaves the room just as if it had been sent
    // away.
    if (!isSpectatorMode() && !holds(order, rooms().localActor())) return KickPlayer();
    room.playerIDs = order;
    room.trackBuildingStarted = true;
    if (room.btnPlay) room.btnPlay->setActive(false);
    onGameStarted(static_cast<int>(playerIDs.size()));
    if (const Prefab track = readyMadeTrack()) return builder().useReadyMadeTrack(track);
    builder().ReadyTrackBuilding();
    showBoundary();
}

Prefab MultiplayerRPCs::readyMadeTrack() const {
    if (!controller().isPrivateGame) return {};
    const std::int64_t choice = rooms().room().properties.getInt(roomKeys::kTrackChoice, roomKeys::kBuildTrack);
    logInfo("Track: " + toText(choice));
    if (choice < 0) return {};
    // The names count from 1 and the choices from 0, so choice 2 loads the prefab whose name ends
    // in 3.
    return resources().prefab(std::string(controller().mode.readyMadeTracks) + toText(choice + 1));
}

void MultiplayerRPCs::showBoundary() const {
    const int variant = rooms().room().properties.getInt(roomKeys::kBoundary);
    logInfo("Bound: " + toText(variant));
    const Object& variants = *controller().boudaryParent;
    // Scene objects: every racer shows the boundary whose place among its like the room drew.
    if (variant >= 0 && variant < variants.childCount()) variants.child(variant).setActive(true);
}

bool MultiplayerRPCs::isFromBuilder(const RoomMessage& message) const {
    const MultiplayerController& room = controller();
    if (!room.trackBuildingStarted || builder().isTrackCompleted()) return false;
    // Nobody tells a late joiner whose turn it is.
    if (arrival_ != Arrival::InTime) return holds(room.playerIDs, message.sender.actor);
    const RoomPlayer* holder = room.GetTurnProcessor();
    return holder && holder->actor == message.sender.actor;
}

bool MultiplayerRPCs::follow(const RoomPlayer& sender, std::string_view name) {
    // A piece fixed or undone after the question may or may not be in the answer, so that answer
    // cannot be used. Positions and passes leave the fixed pieces alone and do not spoil it.
    if (arrival_ == Arrival::Asked && (name == kFixPiece || name == kUndo)) arrival_ = Arrival::AnswerIsStale;
    const std::vector<int>& order = controller().playerIDs;
    // With the order 4, 7, 9 a message from 7 sets the turn to 1. isFromBuilder has made sure that
    // the sender is in the order; otherwise the index would be one past the end.
    builder().turn = static_cast<int>(std::ranges::find(order, sender.actor) - order.begin());
    return !isCatchingUp();
}

void MultiplayerRPCs::PositionTrackPiece(float x, float z, float angle) {
    if (isOnBoard(x, z)) builder().PositionTrackPiece(x, z, angle);
}

void MultiplayerRPCs::FixPieceRequest(float x, float z, float angle) {
    if (isOnBoard(x, z)) builder().FixPiece(x, z, angle);
}

void MultiplayerRPCs::PassTurn() {
    builder().abandonTurn();
    builder().NewLanePiece();
}

void MultiplayerRPCs::SkipTurn(int actor) {
    const MultiplayerController& room = controller();
    if (!room.trackBuildingStarted || builder().isTrackCompleted() || isCatchingUp()) return;
    const RoomPlayer* holder = room.GetTurnProcessor();
    // The master names the racer it means, because its message may cross that racer's own last
    // one. If 7 has just fixed its piece and the turn is with 9, a skip of 7 does nothing.
    if (!holder || holder->actor != actor) return;
    builder().abandonTurn();
    builder().NewLanePiece();
}

void MultiplayerRPCs::UndoRequest(int num) {
    builder().undoFrom(num);
    builder().abandonTurn();
}

void MultiplayerRPCs::LoadGameAfterTrackbuilding() {
    if (isSpectatorMode()) {
        controller().loadingScreen->setActive(true);
    } else if (controller().trackBuildingStarted && builder().isTrackCompleted()) {
        builder().playGame(false);
    }
}

void MultiplayerRPCs::UpdatePlayerIDs(const std::vector<int>& /*IDs*/) {
    if (isSpectatorMode()) controller().Load_Level(scenes::kSpectating);
}

void MultiplayerRPCs::KickPlayer() {
    if (const Ref<RoomScreen> screen = object().find<RoomScreen>()) screen->onRefused();
    controller().LeaveRoom();
}

void MultiplayerRPCs::catchUp() {
    // Messages that arrive during the delay do not make the answer stale, since the question has
    // not gone out yet.
    arrival_ = Arrival::AboutToAsk;
    after(kStatusRequestDelay, [this] { askForStatus(); });
}

void MultiplayerRPCs::askForStatus() {
    if (!rooms().inRoom()) return;
    arrival_ = Arrival::Asked;
    // Remembered so that onPlayerLeft can ask again if this very member leaves before it has
    // answered.
    askedMaster_ = rooms().room().masterActor;
    rooms().send(kRequestStatus, RoomTarget::Master, rooms().localActor());
}

void MultiplayerRPCs::onPlayerLeft(const RoomPlayer& player) {
    const bool awaitsAnswer = arrival_ == Arrival::Asked || arrival_ == Arrival::AnswerIsStale;
    if (!awaitsAnswer || player.actor != askedMaster_) return;
    askForStatus();
}

void MultiplayerRPCs::RequestGameStatus(const RoomPlayer& sender, int /*senderID*/) {
    if (!rooms().isMaster() || !controller().trackBuildingStarted) return;
    // A ready-made track is sent as an empty text: the receiver finds it through the same room
    // property.
    const std::string track = readyMadeTrack() ? "" : builder().trackSoFar();
    rooms().sendTo(kStatusResponse, sender.actor, kBuildingGameMode, track);
}

void MultiplayerRPCs::GameStatusResponse(int /*gameMode*/, const std::string& trackInfo) {
    // The stale answer is thrown away and a new one requested, which sets arrival_ back to Asked.
    // An answer that nobody is waiting for falls through to the next check and is ignored.
    if (arrival_ == Arrival::AnswerIsStale) return askForStatus();
    if (arrival_ != Arrival::Asked) return;
    arrival_ = Arrival::CaughtUp;
    if (const Prefab track = readyMadeTrack()) return builder().useReadyMadeTrack(track);
    builder().loadTrackSoFar(trackInfo);
    showBoundary();
}

}  // namespace vx
