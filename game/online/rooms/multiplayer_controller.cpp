// The way from a building scene's start into a room, and out again.
#include "game/online/rooms/multiplayer_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/build_settings.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/app/service_wait.h"
#include "game/app/services_handler.h"
#include "game/menu/information_pop_up.h"
#include "game/menu/loading_screen_manager.h"
#include "game/online/car_colors.h"
#include "game/online/rooms/multiplayer_rpcs.h"
#include "game/online/rooms/room_screen.h"

namespace vx {
namespace {

using namespace roomKeys;

constexpr float kPingInterval = 5;
constexpr int kRoomNameLetters = 5;
/// The modes above it say nothing when the connection is lost.

std::string heatFilter(int heat, const std::string& cupType, const std::string& userId) {
    std::string filter = fmt::format("{} = {} AND {} = \"{}\"", kHeat, heat, kCupType, cupType);
    // The id goes into the filter as it stands, so only digits are let through. The test for an
    // empty id is needed because all_of holds for an empty text, and the pattern would then be
    // '%%', which matches everything and would rule out each room.
    const bool isNumber = !userId.empty() && std::ranges::all_of(userId, [](char c) { return c >= '0' && c <= '9'; });
    if (isNumber) filter += fmt::format(" AND {} NOT LIKE '%{}%'", kRacerIdsKey, userId);
    return filter;
}

}  // namespace

MultiplayerController::MultiplayerController(RoomMode mode)
    : mode(mode), lobbyName(mode.lobbyName), maxPlayersInRoom(buildSettings().maxPlayersInRoom) {}

RoomOptions MultiplayerController::listedRoom(RoomProperties properties, int maxPlayers) {
    // The upper bound is exclusive, so the shapes run from 0 to 9.
    const int boundary = rng().range(0, kBoundaries);
    logInfo("Bound: " + toText(boundary));
    properties.merge({{std::string(kBoundary), boundary}, {std::string(kRacerIdsKey), ""}});
    RoomOptions options{.maxPlayers = maxPlayers, .properties = std::move(properties)};
    // Each property is also shown in the lobby. Without that, neither the random join's filter nor
    // the room list could read it. The loop has to follow the merge, or the two keys added there
    // would be left out.
    for (const auto& [key, value] : options.properties) options.lobbyKeys.push_back(key);
    return options;
}

// Null in a public game, so a caller either tests it or has tested isPrivateGame first.
Ref<RoomScreen> MultiplayerController::screen() const { return isPrivateGame ? object().find<RoomScreen>() : nullptr; }

MultiplayerRPCs& MultiplayerController::multiplayerPRCs() const { return object().get<MultiplayerRPCs>(); }

void MultiplayerController::onStart() {
    every(kPingInterval, kPingInterval, [this] { UpdatingPING(); });
}

void MultiplayerController::UpdatingPING() { Ping_Txt->text = toText(rooms().ping()); }

void MultiplayerController::StartMultiplayerSession() {
    // Without a ticket nothing is connected. Buying one does not resume the session; this has to
    // be called again.
    if (!IsTicketPurchased) {
        BuyTicketPanel->setActive(true);
        return;
    }
    if (PlayerInHeat_Panel) PlayerInHeat_Panel->setActive(true);
    loadingScreen->setActive(true);
    ConnectToServer();
}

void MultiplayerController::BuyTicket_Btn() {
    // A reference, so the deduction below changes the app's own balance, which Save then stores.
    float& balance = app().VorlixCredits;
    if (balance < kRaceTicketPrice) {
        Message_UI("Race Ticket Cost is 100.000 VC \n You Need " +
                       creditsFigure(std::ceil(kRaceTicketPrice - balance)) +
                       " to purchase Race Ticket \n Player Acount Balence : " + creditsText(balance),
                   true);
        return;
    }
    balance -= kRaceTicketPrice;
    IsTicketPurchased = true;
    app().Save();
    Message_UI("Congratulations you have successfully Purchased Race Ticket \n Player Acount Balence is : " +
                   creditsText(balance),
               true);
}

void MultiplayerController::RestartTournament() {
    IsTicketPurchased = true;
    // takeHeatNumber turns this into heat 1 when the next room is sought.
    app().DS_SUB_LVL = 1;
    StartMultiplayerSession();
}

// Closes the heat and ticket panels even when Show is false. Either panel may be missing from the
// scene.
void MultiplayerController::Message_UI(const std::string& text, bool Show) {
    for (const Ref<Object>& panel : {PlayerInHeat_Panel, BuyTicketPanel}) {
        if (panel) panel->setActive(false);
    }
    messageText->text = text;
    Message_Panel->setActive(Show);
}

// Begin it before the call to the service. If no answer comes, the message takes the place of the
// loading screen's endless wait.
void MultiplayerController::waitForService() {
    serviceWaitOn(object(), loadingScreen, [this] { Message_UI(ServiceWait::kNoAnswer, true); }).begin();
}

void MultiplayerController::ConnectToServer() {
    // From inside a room this only leaves; no connection is begun here.
    if (rooms().inRoom()) {
        rooms().leaveRoom();
    } else {
        RoomSeeker::ConnectToServer();
    }
}

void MultiplayerController::enterLobby() {
    // The name and properties are set before the lobby is joined, so that they are in place when a
    // room is entered from there.
    rooms().setNickName(app().UserName);
    // In a room where each racer chooses, a colour from elsewhere is no choice: the others would count the newcomer as
    // ready, and offer Play, until it had taken the colour back.
    rooms().setPlayerProperty(playerKeys::kColor, isPrivateGame ? kNoColor : app().Color_No);
    // The local player outlives scenes, and may have come here from watching.
    if (!isPrivateGame) isSpectatorMode() = false;
    if (!isSpectatorMode() && rooms().localPlayer().isSpectator())
        rooms().setPlayerProperty(kPlayerTypeKey, kRacerType);
    rooms().joinLobby(lobbyName);
}

void MultiplayerController::onConnectFailed(std::string_view cause) {
    RoomSeeker::onConnectFailed(cause);
    loadingScreen->setActive(false);
    Message_UI(ServicesHandler::kNoConnection, true);
}

void MultiplayerController::onDisconnected() {
    logInfo("Disconnected!");
    loadingScreen->setActive(false);
    if (!rulesOf(app().sceneMode()).publicRooms) Message_UI(kDisconnectedMessage, true);
    Event<>& pressed = messageButton->onClick;
    // Drops the handlers added before, or each lost connection would leave one more on the button.
    pressed.clear();
    // The connection is tested when the button is pressed, not now, since it may have returned in
    // between.
    pressed.add([this] {
        // The list again, which connects anew: to the game's own server, where the room's was another.
        if (!rooms().isConnected()) return returnToRoomList();
        // A later session's message has to close too.
        Message_Panel->setActive(false);
    });
}

void MultiplayerController::onJoinedLobby() {
    logInfo("In Lobby: " + lobbyName);
    rooms().setPlayerProperty(kUserIdKey, app().UserID);
    // First, because the screen may have something of its own to wait for.
    loadingScreen->setActive(false);
    // A public game goes on by itself to a random room, while a private one waits for a choice on
    // its screen.
    if (!isPrivateGame) return JoinRandomRoom();
    screen()->InLobby();
}

void MultiplayerController::onRoomListChanged() {
    if (screen()) screen()->OnRoomListUpdate();
}

void MultiplayerController::takeHeatNumber() {
    // Zero or less means that no heat is given there, and the present number stays.
    if (app().DS_SUB_LVL > 0) heat = app().DS_SUB_LVL;
}

void MultiplayerController::JoinRandomRoom() {
    takeHeatNumber();
    const std::string filter = heatFilter(heat, cupType, app().UserID);
    logInfo(filter);
    // If no room fits, onJoinRandomFailed makes one with the same heat and cup type, which the
    // filter of the next racer can find.
    rooms().joinRandomRoom(filter);
}

void MultiplayerController::JoinRoom(const std::string& roomName) {
    // An empty name asks for a new room under a random name.
    if (!roomName.empty()) return rooms().joinRoom(roomName);
    takeHeatNumber();
    std::string name = RandomString(kRoomNameLetters);
    const RoomProperties properties{{std::string(kHeat), heat}, {std::string(kCupType), cupType}};
    rooms().createRoom(std::move(name), listedRoom(properties, maxPlayersInRoom));
}

// For spectators, who only join and never make a room; with false it does no more than log. Beware
// of passing a string literal as the second argument: a pointer converts to bool before it
// converts to std::string, so this overload would be chosen instead of the one below.
void MultiplayerController::JoinRoomByName(const std::string& roomName, bool isSpectator) {
    logInfo("JoinRoomByName: " + roomName + ", Spectator: " + toText(isSpectator));
    if (isSpectator) rooms().joinRoom(roomName);
}

// The second argument is published as the room's lock, where the whole lobby can read it. Callers
// therefore pass a mark or an empty text, not the password that was typed. A blank room name is
// replaced by five random letters.
void MultiplayerController::JoinRoomByName(const std::string& roomName, const std::string& roomPasswwrd) {
    std::string name = trimmed(roomName).empty() ? RandomString(kRoomNameLetters) : roomName;
    RoomProperties properties;
    properties.set(kHeat, heat);
    properties.set(kCupType, cupType);
    // These starting values are what mayStay relies on: the key is present, and kWaiting means
    // that racers may still enter.
    properties.set(kTrackId, kWaiting);
    properties.set(kRacePhase, 0);
    properties.set(kTrackChoice, kBuildTrack);
    properties.set(kLock, roomPasswwrd);
    properties.set(kGameId, 0);
    // The limit on racers is published here instead, for the room list to count against.
    properties.set(kPlaces, maxPlayersInRoom);
    // No maximum, because spectators count as members.
    rooms().joinOrCreateRoom(std::move(name), listedRoom(std::move(properties), 0));
}

std::string MultiplayerController::RandomString(int num) {
    constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string text;
    // The bound of 52 is exclusive, so the index stays within the letters. Five letters allow 52
    // to the fifth power, about 380 million names.
    for (int i = 0; i < num; ++i) text += kLetters[rng().range(0, static_cast<int>(kLetters.size()))];
    return text;
}

void MultiplayerController::onJoinRandomFailed() {
    // A search can also fail because the connection is gone, and then no room could be made
    // either.
    if (rooms().isConnected()) JoinRoom("");
}

void MultiplayerController::onJoinRoomFailed() {
    // In a private game the player wanted that very room, so a failure is told. A public game
    // makes a room of its own instead.
    if (isPrivateGame) return stayInLobby("Error joining room!");
    logWarning("Error joining room!");
    JoinRoom("");
}

void MultiplayerController::onCreateRoomFailed() { stayInLobby("Unable to create Room!"); }

void MultiplayerController::stayInLobby(const std::string& message) {
    logWarning(message);
    // The loading screen was raised when the join began, and would otherwise cover the list.
    loadingScreen->setActive(false);
    Message_UI(message, true);
}

void MultiplayerController::LeaveRoom() { rooms().leaveRoom(); }

void MultiplayerController::onLeftRoom() {
    RoomSeeker::onLeftRoom();
    // Both hold actor numbers, which mean nothing outside the room that gave them.
    playerIDs.clear();
    unadmitted.clear();
    // The news of the room went with it: who left that room is nothing to the list.
    if (const Ref<Information_PopUp> news = Information_PopUp::Instance()) news->deactive_btn();
    // The board holds that room's track, and the next room needs an empty one.
    if (trackBuildingStarted) Load_Level(runtime().sceneIndex());
}

void MultiplayerController::LeaveMultiplayer() {
    // The mode outlives the scene, and L9_Interface reads it at its start; left set, it would open
    // the next private room list for a spectator.
    isSpectatorMode() = false;
    leaveOnlinePlay(scenes::kMainMenu);
}

void MultiplayerController::Load_Level(int levelNo) { LoadingScreenManager::LoadScene(levelNo); }

}  // namespace vx
