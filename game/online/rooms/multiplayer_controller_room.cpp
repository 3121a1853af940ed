// Who is in the room, and the starts of the building and of the race.
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/format.h"
#include "engine/render/caption.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/menu/information_pop_up.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/multiplayer_rpcs.h"
#include "game/online/rooms/room_game.h"
#include "game/online/rooms/room_messages.h"
#include "game/online/rooms/room_screen.h"
#include "game/race/online/race_room.h"

namespace vx {
namespace {

constexpr int kNameSlots = 6;

}  // namespace

void MultiplayerController::onJoinedRoom() {
    loadingScreen->setActive(false);
    logInfo("Room Joined: " + rooms().room().name);
    UpdatePlayerList();
    UpdateRoomText();
    if (rooms().isMaster()) {
        // A heat whose places() is 1 is full with its first racer alone, so the master checks on
        // entering too.
        if (!isPrivateGame) startIfFull();
        UpdateRoomPlayerIDs();
    }
    if (!isPrivateGame) return;
    if (btnPlay) btnPlay->setActive(rooms().isMaster());
    onlineSession().isTimeTrial = rooms().room().properties.getInt(roomKeys::kRacePhase) != roomKeys::kRace;
    screen()->OnJoinRoom();
}

void MultiplayerController::onPlayerEntered(const RoomPlayer& player) {
    logInfo(toText(player.actor) + " joined!");
    UpdateRoomText();
    if (player.isSpectator()) return;
    UpdatePlayerList();
    if (!rooms().isMaster()) return;
    // Before the start, UpdatePlayerList has already put this newcomer in playerIDs. kick marks
    // it, and StartMultiplayerGame rebuilds the list without it before the order is sent.
    if (!hasPlaceForNewcomer()) return kick(player.actor);
    refreshPlayButton();
    UpdateRoomPlayerIDs();
    // This comes after the id list, which may send away a racer whose id is there twice.
    // admittedRacers then leaves that one out, so the room does not start one short.
    if (!isPrivateGame || mode.startsWhenFull) startIfFull();
}

// A room keeps the size that its creator gave it, whatever a later master's or a viewer's setting.
int MultiplayerController::placesOf(const RoomProperties& properties, int maxPlayers) {
    // A named size wins over the maximum of members, and both are capped at kMostRacersInRoom. If
    // the cap is no lower, 4 named places in a room for 10 members give 4. When neither number is
    // above zero, the cap itself is the size.
    const int named = properties.getInt(roomKeys::kPlaces);
    if (named > 0) return std::min(named, kMostRacersInRoom);
    return maxPlayers > 0 ? std::min(maxPlayers, kMostRacersInRoom) : kMostRacersInRoom;
}

int MultiplayerController::places() const {
    if (!rooms().inRoom()) return maxPlayersInRoom;
    return placesOf(rooms().room().properties, rooms().room().maxPlayers);
}

int MultiplayerController::admittedRacers() const {
    const std::vector<RoomPlayer> present = racers();
    return static_cast<int>(
        std::ranges::count_if(present, [this](const RoomPlayer& racer) { return !unadmitted.contains(racer.actor); }));
}

bool MultiplayerController::hasPlaceForNewcomer() const {
    // The newcomer is already among racers(), hence <= and not <: with 4 places the fourth racer
    // passes and the fifth does not. A racer who was sent away still counts here until it has
    // gone.
    return !trackBuildingStarted && std::ssize(racers()) <= places();
}

void MultiplayerController::onPlayerLeft(const RoomPlayer& player) {
    logInfo(toText(player.actor) + " disconnected!");
    // By a button or a lost line alike; one whom the master sent away was never one of the room.
    const bool wasAdmitted = unadmitted.erase(player.actor) == 0;
    const Ref<Information_PopUp> news = Information_PopUp::Instance();
    if (news && wasAdmitted && !player.isSpectator() && rooms().inRoom()) {
        news->ShowMessage(escapeTags(player.nickName + " left the room."));
    }
    UpdateRoomPlayerIDs();
    if (player.isSpectator()) return;
    // The leaver is taken out first, so that the next test can tell whether a spectator has anyone
    // left to watch.
    dropFromOrder(player.actor);
    if (isSpectatorMode() && playerIDs.empty()) return LeaveRoom();
    UpdateRoomText();
    if (rooms().isMaster()) refreshPlayButton();
}

// A spectator who turned racer would have passed none of the checks at the door.
void MultiplayerController::onPlayerPropertiesChanged(const RoomPlayer& player, const RoomProperties& changes) {
    const bool turnedRacer = changes.has(kPlayerTypeKey) && !player.isSpectator();
    if (turnedRacer && rooms().isMaster() && player.actor != rooms().localActor()) kick(player.actor);
}

// The mark is set before the message goes out, so admittedRacers and UpdatePlayerList leave the
// member out even while it is still in the room. onPlayerLeft takes the mark off again.
void MultiplayerController::kick(int actor) {
    unadmitted.insert(actor);
    rooms().sendTo(roomMessages::kKickPlayer, actor);
}

// Does not ask whether this client is the master: both callers have done so.
void MultiplayerController::refreshPlayButton() {
    const bool mayStart = rooms().room().playerCount() > 1 || mode.alwaysOffersPlay;
    if (btnPlay) btnPlay->setActive(isPrivateGame && mayStart && !trackBuildingStarted);
}

// The host's Play waits for every racer's own colour; a room that starts as it fills gives the last ones free colours.
bool MultiplayerController::mayStartNow() const {
    return !isPrivateGame || mode.startsWhenFull || everyRacerHasAColor();
}

void MultiplayerController::UpdatePlayerList() {
    // After the start the builder's turn is an index into playerIDs, so a rebuilt list could hand
    // the turn to another racer. From then on leavers go through dropFromOrder, which adjusts the
    // turn as well.
    if (trackBuildingStarted) return;
    playerIDs = racerOrder();
    std::erase_if(playerIDs, [this](int actor) { return unadmitted.contains(actor); });
}

void MultiplayerController::UpdateRoomText() {
    const RoomState& room = rooms().room();
    if (room.playerCount() >= kNameSlots) logInfo("Room full!");
    int slot = 0;
    for (const RoomPlayer& racer : racers()) PlayerName_UI(slot++, racer.nickName, true);
    while (slot < kNameSlots) PlayerName_UI(slot++, "", false);
    if (roomPlayersText)
        roomPlayersText->text =
            shownRoomName(room.name) + " : " + shownRoomName(room.properties.getText(roomKeys::kHeat));
}

void MultiplayerController::PlayerName_UI(int Index, const std::string& Name, bool Show) {
    logInfo(fmt::format("Index :{} Name : {}", Index, Name));
    if (rooms().isMaster() && !isSpectatorMode() && !app().IsSpectatorAllowed) reportRoom(false, mode.logsEveryReport);
    if (Index >= std::ssize(Player_Names)) return;
    Player_Names[Index]->child("Name").get<Text>().text = Name;
    Player_Names[Index]->setActive(Show);
}

void MultiplayerController::reportRoom(bool allowSpectators, bool logReply) {
    if (!mode.reportsRoom) return;
    const RoomState& room = rooms().room();
    logInfo(fmt::format("MasterPlayerServer_Call : {} {}", room.name, room.playerCount()));
    service().MasterPlayerServer_Call(room.name, room.playerCount(), allowSpectators ? 1 : 0, mode.reportedTicket,
                                      logReply ? logAs("MasterPlayerServer_Call Success: ") : nullptr,
                                      logReply ? logAs("MasterPlayerServer_Call Failed: ") : nullptr);
}

void MultiplayerController::UpdateRoomPlayerIDs() {
    if (!mode.listsRacers) return;
    std::vector<std::string> ids;
    // The local id goes first, so when the master meets its own id on another racer, it is the
    // other who is sent away.
    if (!rooms().localPlayer().isSpectator()) ids.push_back(userIdOf(rooms().localPlayer()));
    for (const RoomPlayer& racer : racers()) {
        const std::string id = userIdOf(racer);
        // Racers without an id are neither listed nor compared, so two of them are no duplicates.
        // Of other racers with ids B, C, B, the list gets B and C, and the master sends the second
        // B away.
        if (racer.actor == rooms().localActor() || id.empty()) continue;
        if (std::ranges::find(ids, id) == ids.end()) {
            ids.push_back(id);
        } else if (rooms().isMaster()) {
            kick(racer.actor);
        }
    }
    const std::string list = join(ids, ",");
    logInfo("IDs: " + list);
    rooms().setRoomProperty(kRacerIdsKey, list);
}

void MultiplayerController::startIfFull() {
    if (admittedRacers() >= places()) BtnStartGame();
}

void MultiplayerController::BtnStartGame() {
    if (!rooms().isMaster() || trackBuildingStarted || !mayStartNow()) return;
    // Only a room that carries a track id is marked as building and reported as open to
    // spectators, and this happens before the start message goes out.
    if (rooms().room().properties.has(roomKeys::kTrackId)) {
        rooms().setRoomProperty(roomKeys::kTrackId, roomKeys::kBuilding);
        reportRoom(true, mode.logsEveryReport);
    }
    StartMultiplayerGame();
}

void MultiplayerController::StartMultiplayerGame() {
    if (!rooms().isMaster() || trackBuildingStarted) return;
    UpdatePlayerList();
    startWith(playerIDs);
}

// The message goes to the others only, and the master calls the same handler directly. While
// onBuildingStarts runs, trackBuildingStarted is still false on the master, as StartGame is what
// sets it.
void MultiplayerController::startWith(std::vector<int> order) {
    rooms().send(roomMessages::kStartGame, RoomTarget::Others, order);
    onBuildingStarts();
    multiplayerPRCs().StartGame(order);
}

void MultiplayerController::onBuildingStarts() {
    if (isPrivateGame) return createRoomGame({});
    // A heat is closed and hidden, so that no newcomer is matched into it once the order is fixed.
    rooms().setRoomOpen(false);
    rooms().setRoomVisible(false);
}

void MultiplayerController::StartGameAfterTrackbuilding() {
    if (!rooms().isMaster()) return;
    reportRoom(true, true);
    rooms().send(roomMessages::kLoadGame, RoomTarget::Others);
    multiplayerPRCs().LoadGameAfterTrackbuilding();
}

void MultiplayerController::RequestStatus() {
    // A spectator who enters late has had no StartGame, so the flag is set here. It freezes
    // playerIDs as onJoinedRoom filled it, and without it isFromBuilder would drop every building
    // message.
    trackBuildingStarted = true;
    multiplayerPRCs().catchUp();
}

}  // namespace vx
