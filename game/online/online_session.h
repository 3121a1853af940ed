// What every online scene shares: who races and who watches, the few values that last from scene to scene, and the
// ways into and out of the room service.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/net/room_client.h"
#include "game/app/modes.h"
#include "game/online/room_keys.h"

namespace vx {

struct OnlineSession {
    /// This client came to watch. It is kept, so the private rooms reopen as they were left.
    bool isSpectatorMode = false;
    /// What a spectator is about to watch is the time trial, not yet the race.
    bool isTimeTrial = true;
    /// The game left a room whose server was lost: the room list opens at once.
    bool opensRoomList = false;
};

inline OnlineSession& onlineSession() { return classWide<OnlineSession>(); }
inline bool& isSpectatorMode() { return onlineSession().isSpectatorMode; }

/// The room's members but the spectators, by ascending actor number.
std::vector<RoomPlayer> racers();
/// The actor numbers of the racers: on the master its own first, and otherwise ascending.
std::vector<int> racerOrder();
/// A room's name as a list or a title shows it: whoever made the room chose it.
std::string shownRoomName(std::string_view name);
/// The web service's id of that player.
std::string userIdOf(const RoomPlayer& player);
/// The number of that player's colour, for `ColorAt`; `kNoColor` before one is chosen, and while a racer who came
/// before it into the room has the same.
int colorNumberOf(const RoomPlayer& player);
bool everyRacerHasAColor();
/// The web service's id of the room's game; 0 in a room without one.
int roomGameId();
/// A rule for `onMessage`.
bool fromRacer(const RoomMessage& message);

/// Connects as the signed-in user, to those who run the same version of the game.
void connectToRooms();
/// Disconnects, drops the kept track and loads that scene.
void leaveOnlinePlay(int scene);
/// The scene whose list held the room of a race in `raceScene`: the private rooms, the ticket rooms or the events'
/// lobby. The main menu for a heat, whose screen is there.
int roomListScene(int raceScene);
/// After a room's server was lost: back to the list of rooms, which connects anew, to the game's own server.
void returnToRoomList();
/// What a racer in a race of that mode is told beneath "Disconnected from server!". The game cannot tell a server that
/// has stopped from a connection that broke on the way, so it says what each would mean for the race and its money.
std::string lostRoomServerNote(Mode mode);
/// The same for a spectator, who may have bet on the race.
std::string lostRoomServerNoteForSpectator(bool hasBet);

}  // namespace vx
