// Takes signed-in games through the real screens of the grand-prix events.
#pragma once

#include "tests/support/private_room.h"

namespace vx::tournament {

inline constexpr char kTitle[] = "Vorlix Grand Prix";
inline constexpr char kQualification[] = "Grand Prix Qualification A";
inline constexpr char kSemiFinal[] = "Grand Prix Semi-Final A";
inline constexpr char kFinal[] = "Grand Prix Final";
inline constexpr float kCredits = 4'000'000;

/// Buys a ticket for `kQualification` straight from the service, and gives its code.
std::string buyTicket(TestServer& server, const TestAccount& account);
/// Buys it through the lobby's way to the shop, reads its code off the screen, and returns to the home screen.
std::string buyTicketInShop(Driver& game);
/// From the home screen to the list of tournaments.
void openList(Driver& game);
/// From there to the rooms of the player's stage in `kTitle`.
void openStage(Driver& game);
/// Presses that room's "Enter" and answers the prompt with a code or an address. It does not wait for the outcome.
void knock(Driver& game, const std::string& room, const std::string& answer);
/// From the home screen into that room, with team `seat` and a colour of its own.
void enter(Driver& game, const std::string& room, const std::string& answer, int seat);
/// Brings that game's room clock to its last second.
void hurryClock(Driver& game);
/// From the home screen to the offer of a spectator ticket for that room.
void askToWatch(Driver& game, const std::string& room);

}  // namespace vx::tournament
