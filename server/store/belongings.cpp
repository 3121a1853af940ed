/*
 * Counts what players hold in rows that the first addition creates, so a missing row reads as
 * zero. Each count changes inside a single SQL statement, never by reading it out and writing it
 * back. Coupons and orders are plain inserted rows, and an order is found again by its token.
 */
#include "server/store/belongings.h"

namespace vx::backend {

PartCount Belongings::part(UserId user, std::string_view part) {
    return db.first<PartCount>("SELECT owned, used FROM strat_parts WHERE user_id = ? AND part = ?", user, part)
        .value_or(PartCount{});
}

void Belongings::addPart(UserId user, std::string_view part) {
    db.run(
        "INSERT INTO strat_parts VALUES (?, ?, 1, 0) ON CONFLICT (user_id, part) DO UPDATE SET owned = "
        "strat_parts.owned + 1",
        user, part);
}

// Both assignments read `owned` as it was before the update. With 2 owned and 5 used, a call with
// `used` 4 and `spent` 3 gives 5 + 4 - 3 + 2 = 8 used and 0 owned: the spent use that no part
// covered isn't counted. Without a row nothing is owned, so just `used - spent` is stored.
void Belongings::usePart(UserId user, std::string_view part, int used, int spent) {
    db.run(
        "INSERT INTO strat_parts VALUES (?1, ?2, 0, ?3 - ?4) "
        "ON CONFLICT (user_id, part) DO UPDATE SET used = strat_parts.used + ?3 - ?4 + min(?4, strat_parts.owned), "
        "owned = max(strat_parts.owned - ?4, 0)",
        user, part, used, spent);
}

int Belongings::tickets(UserId user, RowId event) {
    return db.first<int>("SELECT held FROM tickets WHERE user_id = ? AND event_id = ?", user, event).value_or(0);
}

void Belongings::addTicket(UserId user, RowId event) {
    db.run("INSERT INTO tickets VALUES (?, ?, 1) ON CONFLICT (user_id, event_id) DO UPDATE SET held = tickets.held + 1",
           user, event);
}

// The condition `held > 0` keeps the count from falling below zero; a row at 0 stays, and
// `addTicket` raises it again.
bool Belongings::useTicket(UserId user, RowId event) {
    return db.run("UPDATE tickets SET held = held - 1 WHERE user_id = ? AND event_id = ? AND held > 0", user, event);
}

void Belongings::addCoupon(UserId user, std::string_view codeHash, int percent) {
    db.run("INSERT INTO coupons VALUES (?, ?, ?, now())", codeHash, user, percent);
}

void Belongings::addOrder(UserId user, const Order& order) {
    db.run("INSERT INTO orders (user_id, token, voucher_code, value_dkk, created_at) VALUES (?, ?, ?, ?, now())", user,
           order.token, order.voucherCode, order.valueDkk);
}

std::optional<Order> Belongings::order(std::string_view token) {
    return db.first<Order>("SELECT token, voucher_code, value_dkk FROM orders WHERE token = ?", token);
}

std::vector<Order> Belongings::orders(UserId user) {
    return db.all<Order>("SELECT token, voucher_code, value_dkk FROM orders WHERE user_id = ? ORDER BY id DESC", user);
}

}  // namespace vx::backend
