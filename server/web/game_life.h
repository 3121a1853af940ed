// A game from its first racer to its settlement. The live room decides who is there; in a tournament room, a ticket
// or a place in the stage before decides who may race.
#pragma once

#include "server/web/context.h"

namespace vx::backend {

/// The game that the request's "game_id" names; refuses when there is none.
Game requestedGame(Context& context, const Request& request);
bool isRacer(Context& context, const Game& game, UserId user);
/// In the room now, and not as a spectator.
bool racesIn(const LiveRoom& room, UserId user);

/// False once the time trial has begun, for a bettor, and when the tournament room is closed to this player.
bool admitRacer(Context& context, const Game& game, const LiveRoom& room, UserId user);
/// Admits the room's racers who have not asked: one who joins before the game's id is published never does.
void admitPresentRacers(Context& context, const Game& game, const LiveRoom& room);
/// False without the ticket that the room needs; a private room's is used up.
bool admitSpectator(Context& context, const Game& game, bool locked, UserId user);

/// A tournament room's title belongs to those who may race there: the holders of its ticket, those who earned a
/// place in it, and, in the room with that serial, the racers of its open game. Any other name belongs to everyone.
bool mayHoldRoomName(Context& context, UserId user, std::string_view name, std::optional<std::int64_t> roomSerial);

inline constexpr char kNoTicketForRoom[] = "You hold no ticket for this room.";

/// Spends the tickets or qualifications of the racers who are there, and opens the tournament room for its next
/// race. Does nothing in a private room, or once the race has started. Before that, it refuses, and spends nothing,
/// unless the starter is the room's master and one of its racers, and at least three racers are there to start.
void startTournamentRace(Context& context, const Game& game, UserId starter);

// These settle the bets of an open game.
void endGame(Context& context, const Game& game, UserId winner);
/// Ends the game with the winner that the room saw, once its race is over; false while it is open.
bool endByRace(Context& context, const Game& game);
void cancelGame(Context& context, const Game& game);

/// Cancels the games and closes the pots that all their players have left, and forgets the notices of such rooms
/// and the races that could change no more an hour ago.
void closeAbandonedRooms(Context& context);
/// Keeps the races that the room service saw change, refunds who left before its race began, and settles what each
/// race decides.
void settleRooms(Context& context, const RoomChanges& changes);
/// Settles what the last run of the server left open: its races are cut short, and games and pots without a result
/// give back what they took.
void closeRoomsOfLastRun(Context& context);
/// Settles the rooms of a server that stopped, as its restart would have.
void closeRoomsOfServer(Context& context, const std::vector<std::int64_t>& serials);

}  // namespace vx::backend
