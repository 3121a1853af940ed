#include "game/online/rooms/room_screen.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/team_sponsors.h"
#include "game/online/car_colors.h"
#include "game/online/rooms/multiplayer_controller.h"

namespace vx {
namespace {

std::vector<std::string> racerIdsOf(const RoomListing& room) {
    return split(room.properties.getText(kRacerIdsKey), ',');
}

}  // namespace

std::string freePlacesText(int free, int size) { return toText(std::clamp(free, 0, size)) + " of " + toText(size); }

MultiplayerController& RoomScreen::controller() const { return object().get<MultiplayerController>(); }

void RoomScreen::publishRacer() {
    rooms().setPlayerProperty(kPlayerTypeKey, kRacerType);
    rooms().setPlayerProperty(playerKeys::kTotalGames, app().Games_Played);
    rooms().setPlayerProperty(playerKeys::kGamesWon, app().Games_Won);
}

int RoomScreen::racersIn(const RoomListing& room) { return static_cast<int>(racerIdsOf(room).size()); }

bool RoomScreen::isOffered(const RoomListing& room) {
    return room.properties.has(roomKeys::kTrackId) && std::ranges::count(racerIdsOf(room), app().UserID) == 0;
}

int RoomScreen::placesIn(const RoomListing& room) {
    return MultiplayerController::placesOf(room.properties, room.maxPlayers);
}

bool RoomScreen::takesRacers(const RoomListing& room) const {
    return racersIn(room) < placesIn(room) && room.properties.getInt(roomKeys::kTrackId) == roomKeys::kWaiting;
}

void RoomScreen::clearRows(const Object& list) {
    for (const Ref<Object>& row : list.children()) destroy(row->setActive(false));
}

void RoomScreen::OnJoinRoom() {
    playersInHeat->setActive(true);
    TrackButtonsVisibility();
    UpdateTrackImage();
    if (rooms().localPlayer().isSpectator()) return;
    // A colour from elsewhere is no choice made in this room, and must not keep it from the others. Nor is a team
    // shown before it is chosen here.
    app().Color_No = kNoColor;
    rooms().setPlayerProperties(
        {{std::string(playerKeys::kColor), kNoColor}, {std::string(playerKeys::kTeam), playerKeys::kNoTeam}});
    ShowTeamSelectionPanel();
}

void RoomScreen::BtnLeaveRoom() {
    if (!rooms().inRoom()) return controller().LeaveMultiplayer();
    controller().loadingScreen->setActive(true);
    rooms().leaveRoom();
}

void RoomScreen::onLeftRoom() {
    playersInHeat->setActive(false);
    closeChoices();
}

void RoomScreen::onDisconnected() { closeChoices(); }

void RoomScreen::closeChoices() {
    Team_Selection_Panel->setActive(false);
    colorSelectionPanel->setActive(false);
}

void RoomScreen::ShowTeamSelectionPanel() {
    clearRows(*teamButtons);
    bool hasChoice = false;
    for (const Team& team : app().teamSponsors->teams) {
        if (!team.carMap) continue;
        hasChoice = true;
        Object& button = instantiate(SingleTeam, teamButtons);
        button.child("logo").get<Image>().texture = team.logo;
        button.child("name").get<Text>().text = team.t_name;
        button.get<Button>().onClick.add([this, id = team.id] { Btn_Team_Selection(id); });
    }
    Team_Selection_Panel->setActive(hasChoice);
    if (!hasChoice) ShowColorPanel();
}

void RoomScreen::Btn_Team_Selection(int TeamNo) {
    app().Team_No = TeamNo;
    Team_Selection_Panel->setActive(false);
    ShowColorPanel();
}

void RoomScreen::ShowColorPanel() {
    colorSelectionPanel->setActive(true);
    UpdateColorBox();
}

// Spectators drive no car, and could take up every colour between them. A taken colour stays in its place, so that
// the others do not move under the pointer.
void RoomScreen::UpdateColorBox() {
    std::vector<bool> taken(colorButtons.size());
    for (const RoomPlayer& racer : racers()) {
        const int color = colorNumberOf(racer);
        if (racer.actor != rooms().localActor() && color >= 0 && color < std::ssize(taken)) taken[color] = true;
    }
    for (std::size_t color = 0; color < taken.size(); ++color) {
        colorButtons[color]->get<Control>().interactable = !taken[color];
    }
}

void RoomScreen::onLateUpdate() {
    // The board covers the room's screen once the building starts, and a choice left open there could not be made.
    if (controller().trackBuildingStarted) {
        closeChoices();
        return takeLeftOverColor();
    }
    if (++updateDelay <= maxDelay) return;
    updateDelay = 0;
    UpdateColorBox();
    chooseAgainIfTaken();
}

// The colour went to a racer who came before, at the same moment: this one chooses again.
void RoomScreen::chooseAgainIfTaken() {
    const RoomPlayer& me = rooms().localPlayer();
    if (!rooms().inRoom() || me.isSpectator() || colorSelectionPanel->activeSelf() ||
        Team_Selection_Panel->activeSelf())
        return;
    if (me.properties.getInt(playerKeys::kColor, kNoColor) == kNoColor || colorNumberOf(me) != kNoColor) return;
    app().Color_No = kNoColor;
    rooms().setPlayerProperty(playerKeys::kColor, kNoColor);
    ShowColorPanel();
}

// A racer whose room started before it had chosen, as the one who fills a room does, gets a colour that nobody drives.
// Every window that sees the same room picks the same: the k-th racer without a colour, by actor number, takes the
// k-th free colour.
void RoomScreen::takeLeftOverColor() {
    const RoomPlayer& me = rooms().localPlayer();
    if (me.isSpectator() || colorNumberOf(me) != kNoColor) return;
    std::vector<bool> taken(colorButtons.size());
    std::vector<int> choosing;
    for (const RoomPlayer& racer : racers()) {
        const int color = colorNumberOf(racer);
        if (color >= 0 && color < std::ssize(taken)) {
            taken[color] = true;
        } else {
            choosing.push_back(racer.actor);
        }
    }
    std::ranges::sort(choosing);
    auto rank = std::ranges::find(choosing, me.actor) - choosing.begin();
    for (std::size_t color = 0; color < taken.size(); ++color) {
        if (!taken[color] && rank-- == 0) return BtnColorSelection(static_cast<int>(color));
    }
}

void RoomScreen::BtnColorSelection(int ColorNo) {
    app().Color_No = ColorNo;
    colorSelectionPanel->setActive(false);
    rooms().setPlayerProperty(playerKeys::kColor, ColorNo);
    rooms().setPlayerProperty(playerKeys::kTeam, app().Team_No);
}

void RoomScreen::BtnSelectTrackBuilding() { BtnSelectTrack(roomKeys::kBuildTrack); }

void RoomScreen::BtnSelectTrack(int trackID) {
    rooms().setRoomProperty(roomKeys::kTrackChoice, trackID);
    UpdateTrackImage();
}

void RoomScreen::onPlayerLeft(const RoomPlayer&) { TrackButtonsVisibility(); }

void RoomScreen::onRoomPropertiesChanged(const RoomProperties&) { UpdateTrackImage(); }

void RoomScreen::TrackButtonsVisibility() { trackBtns->setActive(rooms().isMaster()); }

void RoomScreen::UpdateTrackImage() {
    const int choice = rooms().room().properties.getInt(roomKeys::kTrackChoice, roomKeys::kBuildTrack);
    trackImgArea->texture = choice >= 0 && choice < std::ssize(spriteTrack) ? spriteTrack[choice] : spriteBuildTrack;
}

}  // namespace vx
