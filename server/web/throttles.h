// Counts of what one account or address has lately asked for, for the limits that protect the service from guessing
// and flooding. They live in the store, so that every server that shares it counts alike, and they outlive a restart.
// A key that is empty is never limited: it is a caller in the same process, such as a test.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "server/store/limit_counts.h"

namespace vx::backend {

using WallTime = std::chrono::system_clock::time_point;

/// A mail address as a key: the same in any case.
std::string mailKey(std::string_view address);
/// The client's network address as a key, or "" for a caller in the process.
std::string addressKey(std::string_view peer);

/// Failures of each key. Past the free ones, each doubles the wait before the next attempt is heard.
class Failures {
public:
    struct Rule {
        int free = 0;
        std::chrono::milliseconds first{0};
        std::chrono::milliseconds longest{0};
    };

    explicit Failures(LimitCounts& counts) : counts_(counts) {}

    /// Zero when an attempt is heard now.
    std::chrono::milliseconds wait(const std::string& key, const Rule& rule, WallTime now) const;
    void fail(const std::string& key, WallTime now);
    /// Takes back the last failure.
    void pardon(const std::string& key);
    void forget(const std::string& key);
    /// Drops the keys whose last failure is older than `age`.
    void forgetOlderThan(std::chrono::seconds age, WallTime now);

private:
    LimitCounts& counts_;
};

/// The addresses from which each account has lately signed in or signed up, a few of them. They are kept as hashes
/// under a secret of the store, so that it holds no list of where its players have been.
class KnownAddresses {
public:
    /// Reads the store's secret, or makes it, in a transaction of its own.
    explicit KnownAddresses(LimitCounts& counts);

    /// The key under which the failures of `account` at `address` are counted once it is one of the account's
    /// addresses; "" while it is not, and for a caller in the process.
    std::string keyOf(const std::string& account, const std::string& address);
    /// The newest comes first; the oldest gives way once an account has a few.
    void remember(const std::string& account, const std::string& address, WallTime now);

private:
    std::string hashOf(const std::string& address);

    LimitCounts& counts_;
    std::string secret_;
};

/// Events of each key in the last hour.
class HourlyCount {
public:
    /// `kind` keeps the keys of each count apart from the others'.
    HourlyCount(LimitCounts& counts, std::string kind) : counts_(counts), kind_(std::move(kind)) {}

    bool allows(const std::string& key, int most, WallTime now);
    void count(const std::string& key, WallTime now);
    /// Takes back the newest event.
    void uncount(const std::string& key);

private:
    LimitCounts& counts_;
    std::string kind_;
};

struct Throttles {
    explicit Throttles(Database& db) : counts{db} {}

    LimitCounts counts;
    Failures signIns{counts};
    KnownAddresses signInAddresses{counts};
    HourlyCount mailsToRecipient{counts, "mail to "};
    HourlyCount mailsFromAddress{counts, "mail from "};
    HourlyCount signUps{counts, "sign-up from "};
    WallTime nextTidying;

    /// Forgets what no longer limits anyone, at most once a minute.
    void tidy(WallTime now, std::chrono::seconds longestWait);
};

}  // namespace vx::backend
