// What the limits on signing in, mail and sign-ups have counted lately, kept in the store so that every server that
// shares it counts alike. Times are in milliseconds since 1970.
#pragma once

#include "server/store/database.h"

namespace vx::backend {

using Milliseconds = std::int64_t;

struct FailureCount {
    int failures = 0;
    Milliseconds last = 0;
};

struct LimitCounts {
    Database& db;

    std::optional<FailureCount> failures(std::string_view key);
    void addFailure(std::string_view key, Milliseconds now);
    void takeBackFailure(std::string_view key);
    void forgetFailures(std::string_view key);
    void forgetFailuresBefore(Milliseconds moment);

    bool isKnownAddress(std::string_view account, std::string_view hash);
    /// Keeps the newest `most` of the account's addresses.
    void rememberAddress(std::string_view account, std::string_view hash, Milliseconds now, int most);

    int eventsSince(std::string_view key, Milliseconds since);
    void addEvent(std::string_view key, Milliseconds now);
    void takeBackEvent(std::string_view key);
    void forgetEventsBefore(Milliseconds moment);

    /// The value kept under `name`, which `fresh` gives the first time; the same for every server. Not within a
    /// transaction that may yet be rolled back, since the caller keeps it.
    std::string secret(std::string_view name, std::string_view fresh);
};

}  // namespace vx::backend
