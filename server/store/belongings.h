// What players have bought: strat parts, event and spectator tickets, coupons and gift-card orders.
#pragma once

#include "server/store/database.h"

namespace vx::backend {

struct PartCount {
    int owned = 0;
    int used = 0;
};

struct Order {
    std::string token;
    std::string voucherCode;
    int valueDkk;
};

/// The spectator tickets, where an event's id would stand.
inline constexpr RowId kSpectatorStock = 0;

struct Belongings {
    Database& db;

    PartCount part(UserId user, std::string_view part);
    void addPart(UserId user, std::string_view part);
    /// Counts `used` uses, of which `spent` lower the owned parts: of those, no more are counted than were owned.
    void usePart(UserId user, std::string_view part, int used, int spent);

    int tickets(UserId user, RowId event);
    void addTicket(UserId user, RowId event);
    /// False when the player has none.
    bool useTicket(UserId user, RowId event);

    void addCoupon(UserId user, std::string_view codeHash, int percent);

    void addOrder(UserId user, const Order& order);
    std::optional<Order> order(std::string_view token);
    /// Newest first.
    std::vector<Order> orders(UserId user);
};

}  // namespace vx::backend
