// One change of an account's balance, in VC. One of the two amounts is 0.
#pragma once

#include <cstdint>
#include <string>

namespace vx {

struct LedgerEntry {
    /// Seconds since 1970.
    std::int64_t createdAt = 0;
    std::string description;
    double consume = 0;
    double income = 0;
};

}  // namespace vx
