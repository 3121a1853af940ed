// Counts, in memory, of what one account or address has lately asked for, for the limits that protect the service from
// guessing and flooding. They do not outlive the server. A key that is empty is never limited: it is a caller in the
// same process, such as a test.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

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

    /// Zero when an attempt is heard now.
    std::chrono::milliseconds wait(const std::string& key, const Rule& rule, WallTime now) const;
    void fail(const std::string& key, WallTime now);
    /// Takes back the last failure.
    void pardon(const std::string& key);
    void forget(const std::string& key);
    /// Drops the keys whose last failure is older than `age`.
    void forgetOlderThan(std::chrono::seconds age, WallTime now);

private:
    struct Entry {
        int failures = 0;
        WallTime last;
    };
    std::unordered_map<std::string, Entry> entries_;
};

/// The addresses from which each account has lately signed in or signed up, a few of them. They are kept as hashes
/// under a key of this run, so that the server's memory holds no list of where its players have been.
class KnownAddresses {
public:
    /// The key under which the failures of `account` at `address` are counted once it is one of the account's
    /// addresses; "" while it is not, and for a caller in the process.
    std::string keyOf(const std::string& account, const std::string& address);
    /// The newest comes first; the oldest gives way once an account has a few.
    void remember(const std::string& account, const std::string& address);

private:
    std::string hashOf(const std::string& address);

    std::string secret_;
    std::unordered_map<std::string, std::deque<std::string>> hashes_;
};

/// Events of each key in the last hour.
class HourlyCount {
public:
    bool allows(const std::string& key, int most, WallTime now);
    void count(const std::string& key, WallTime now);
    /// Drops the keys with no event in the last hour.
    void tidy(WallTime now);

private:
    void dropExpired(std::deque<WallTime>& times, WallTime now) const;

    std::unordered_map<std::string, std::deque<WallTime>> events_;
};

struct Throttles {
    Failures signIns;
    KnownAddresses signInAddresses;
    HourlyCount mailsToRecipient;
    HourlyCount mailsFromAddress;
    HourlyCount signUps;
    WallTime nextTidying;

    /// Forgets what no longer limits anyone, at most once a minute.
    void tidy(WallTime now, std::chrono::seconds longestWait);
};

}  // namespace vx::backend
