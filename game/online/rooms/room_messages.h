// The names of the messages with which a room is run and its track is built.
#pragma once

#include "contract/race_results.h"
#include "contract/room_protocol.h"

namespace vx::roomMessages {

// From the master.
/// The building order.
inline constexpr const char* kStartGame = raceResults::kStartGame;
inline constexpr char kLoadGame[] = "LoadGameAfterTrackbuilding";
/// 1, and the track so far.
inline constexpr char kStatusResponse[] = "GameStatusResponse";
inline constexpr const char* kKickPlayer = kKickMessage;
/// To a racer who gave the room's password: only now does the server show it the room.
inline constexpr const char* kAdmitPlayer = kAdmitMessage;
/// The racers, from the race scene.
inline constexpr const char* kUpdatePlayerIds = raceResults::kUpdatePlayerIds;
/// The actor number of the racer whose turn ran out long ago: it is passed over.
inline constexpr char kSkipTurn[] = "SkipTurn";

// From the racer whose turn it is.
/// x, z and yaw.
inline constexpr char kPositionPiece[] = "PositionTrackPiece";
/// x, z and yaw.
inline constexpr const char* kFixPiece = raceResults::kFixPiece;
inline constexpr char kPassTurn[] = "PassTurn";
/// The number of the first piece to go.
inline constexpr char kUndo[] = "UndoRequest";

// To the master.
/// The sender's actor number.
inline constexpr char kRequestStatus[] = "RequestGameStatus";
/// What the sender typed.
inline constexpr char kCheckPassword[] = "CheckRoomPassword";

}  // namespace vx::roomMessages
