// What the screens of all named rooms share: the choice of team and colour, and the master's choice of track. A mode's
// screen adds its list and its way in. It is on the controller's object, which calls it.
#pragma once

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "game/online/online_session.h"

namespace vx {

class Image;
class MultiplayerController;

/// What a room list says of a room's places: the free ones, of the room's own size.
std::string freePlacesText(int free, int size);

class RoomScreen : public Component, public RoomListener {
public:
    /// The view of the room from within.
    Ref<Object> playersInHeat;
    Ref<Object> Team_Selection_Panel;
    /// The parent of the team buttons.
    Ref<Object> teamButtons;
    /// A button with the children "logo" and "name".
    Prefab SingleTeam;
    Ref<Object> colorSelectionPanel;
    /// By colour number.
    std::vector<Ref<Object>> colorButtons;
    /// The master's.
    Ref<Object> trackBtns;
    Ref<Image> trackImgArea;
    TextureRef spriteBuildTrack;
    std::vector<TextureRef> spriteTrack;

    // The controller's calls

    virtual void InLobby() = 0;
    virtual void OnRoomListUpdate() = 0;
    /// Shows `playersInHeat`, and asks a racer for a team.
    virtual void OnJoinRoom();
    /// The master has sent this client away, and it is about to leave.
    virtual void onRefused() {}

    void ShowTeamSelectionPanel();
    void Btn_Team_Selection(int TeamNo);
    void ShowColorPanel();
    void BtnColorSelection(int ColorNo);
    void BtnSelectTrackBuilding();
    void BtnSelectTrack(int trackID);
    void BtnLeaveRoom();

    /// Empties a list at once, so that it can be filled in the same frame.
    static void clearRows(const Object& list);

protected:
    void onLateUpdate() override;
    void onLeftRoom() override;
    void onDisconnected() override;
    void onPlayerLeft(const RoomPlayer& player) override;
    void onRoomPropertiesChanged(const RoomProperties& changes) override;

    MultiplayerController& controller() const;
    /// Marks the local player as a racer, with the record that spectators see.
    static void publishRacer();
    /// How many racers a listed room names. One that names nobody yet counts its creator.
    static int racersIn(const RoomListing& room);
    /// Whether it is a named room that the local user is not in already.
    static bool isOffered(const RoomListing& room);
    /// How many racers the room takes: its own size, whatever this window would give a room that it makes.
    static int placesIn(const RoomListing& room);
    /// Whether a racer may still enter.
    bool takesRacers(const RoomListing& room) const;

private:
    void UpdateColorBox();
    void TrackButtonsVisibility();
    void UpdateTrackImage();
    void closeChoices();
    void takeLeftOverColor();
    void chooseAgainIfTaken();

    static constexpr int maxDelay = 60;
    int updateDelay = 0;
};

}  // namespace vx
