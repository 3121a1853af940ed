/*
 * Changes a balance by one conditional UPDATE, then inserts the signed change as its entry; pay()
 * and charge() both go through book(), charge() with the amount negated. No transaction is opened
 * here, so the caller's must hold the two statements together.
 */
#include "server/store/ledger.h"

#include <cmath>
#include <stdexcept>

namespace vx::backend {
namespace {

std::int64_t toHundredths(double amount) {
    // Put this way round, the test refuses NaN as well. The rounding below matters: 0.29 * 100
    // falls just short of 29 and would be cut to 28.
    if (!(amount >= 0)) throw std::invalid_argument("A ledger amount must not be negative.");
    return std::llround(amount * 100);
}

bool book(Database& db, UserId user, std::int64_t change, std::string_view description) {
    if (change == 0) return true;
    // With 500 held, a change of -700 matches no row, so no entry is made; nor does an unknown
    // user match.
    if (!db.run("UPDATE users SET balance = balance + ?1 WHERE id = ?2 AND balance + ?1 >= 0", change, user)) {
        return false;
    }
    db.run("INSERT INTO ledger (user_id, created_at, description, amount) VALUES (?, now(), ?, ?)", user, description,
           change);
    return true;
}

}  // namespace

double Ledger::balance(UserId user) {
    return db.first<double>("SELECT balance / 100.0 FROM users WHERE id = ?", user).value();
}

void Ledger::pay(UserId user, double amount, std::string_view description) {
    if (!book(db, user, toHundredths(amount), description)) throw std::invalid_argument("No such account.");
}

bool Ledger::charge(UserId user, double amount, std::string_view description) {
    return book(db, user, -toHundredths(amount), description);
}

int Ledger::entryCount(UserId user) { return *db.first<int>("SELECT count(*) FROM ledger WHERE user_id = ?", user); }

std::vector<LedgerEntry> Ledger::entries(UserId user, int skip, int count) {
    return db.all<LedgerEntry>(
        "SELECT created_at, description, max(-amount, 0) / 100.0, max(amount, 0) / 100.0 FROM ledger "
        "WHERE user_id = ? ORDER BY id DESC LIMIT ? OFFSET ?",
        user, count, skip);
}

}  // namespace vx::backend
