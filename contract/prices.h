// What things cost, in VC. The server charges these, whatever a request says.
#pragma once

namespace vx::prices {

inline constexpr int kEventTicket = 100'000;
/// Times the number of the heat.
inline constexpr int kRejoinPerHeat = 100'000;
inline constexpr int kSpectatorTicket = 10'000;
inline constexpr int kTournamentTicket = 3'000'000;
inline constexpr int kTournamentSpectatorTicket = 150'000;
inline constexpr int kStratPart = 5'000;
/// Times the discount in percent.
inline constexpr int kCouponPerPercent = 10'000;
/// Times the card's value in DKK.
inline constexpr int kGiftCardPerDkk = 20'000;
inline constexpr int kBet = 100'000;
/// The rate at which the profile counts a balance in US dollars; credits are never exchanged for money.
inline constexpr int kCreditsPerDollar = 100'000;
/// A ticket room's price stays below this.
inline constexpr int kRoomTicketLimit = 10'000'000;

}  // namespace vx::prices
