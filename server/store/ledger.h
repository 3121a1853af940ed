// Balances, in VC. Every change leaves an entry, so a balance is always the sum of its entries, and never below 0.
// Amounts are kept as whole hundredths: fractions add up exactly.
#pragma once

#include "server/store/database.h"
#include "server/store/ledger_entry.h"

namespace vx::backend {

struct Ledger {
    Database& db;

    double balance(UserId user);
    /// An amount of 0 leaves no entry.
    void pay(UserId user, double amount, std::string_view description);
    /// False, with nothing changed, when the balance is too low.
    [[nodiscard]] bool charge(UserId user, double amount, std::string_view description);

    int entryCount(UserId user);
    /// Newest first.
    std::vector<LedgerEntry> entries(UserId user, int skip, int count);
};

}  // namespace vx::backend
