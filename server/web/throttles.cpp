/*
 * Builds the keys that limits are counted under, and works out from stored counts whether a key
 * must wait or has used up its hour. Asking and recording are separate steps: wait and allows
 * change nothing, so a caller has to report the outcome through fail or count. Times reach the
 * store as milliseconds since the epoch.
 */
#include "server/web/throttles.h"

#include <algorithm>
#include <cctype>

#include "server/web/secrets.h"

namespace vx::backend {
namespace {

using namespace std::chrono_literals;
// Shared by allows and tidy: if tidying used a shorter span, it would drop events that still
// count.
constexpr auto kHour = std::chrono::hours(1);
/// A doubling stops long before it could overflow.
constexpr int kMostDoublings = 30;
/// A player's home, work, phone and one more.
constexpr int kMostKnownAddresses = 4;

Milliseconds sinceEpoch(WallTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

}  // namespace

std::string mailKey(std::string_view address) {
    std::string key = "mail ";
    // The cast is needed because tolower is undefined for negative char values, which bytes beyond
    // ASCII can be.
    for (const char letter : address) key += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return key;
}

std::string addressKey(std::string_view peer) { return peer.empty() ? "" : "address " + std::string(peer); }

// With 3 free failures, a first wait of 1 s and a longest of 60 s, the third failure already costs
// 1 s, the fifth 4 s and the ninth 60 s instead of 64 s. Time since the last failure is taken off,
// so 1.5 s into a 4 s wait leaves 2.5 s.
std::chrono::milliseconds Failures::wait(const std::string& key, const Rule& rule, WallTime now) const {
    if (key.empty()) return 0ms;
    const auto entry = counts_.failures(key);
    if (!entry || entry->failures < rule.free) return 0ms;
    const int doublings = std::min(entry->failures - rule.free, kMostDoublings);
    const auto delay = std::min(rule.first * (std::int64_t{1} << doublings), rule.longest);
    const auto waited = std::chrono::milliseconds(sinceEpoch(now) - entry->last);
    return std::max(delay - waited, 0ms);
}

void Failures::fail(const std::string& key, WallTime now) {
    if (!key.empty()) counts_.addFailure(key, sinceEpoch(now));
}

void Failures::pardon(const std::string& key) {
    if (!key.empty()) counts_.takeBackFailure(key);
}

void Failures::forget(const std::string& key) {
    if (!key.empty()) counts_.forgetFailures(key);
}

void Failures::forgetOlderThan(std::chrono::seconds age, WallTime now) {
    counts_.forgetFailuresBefore(sinceEpoch(now - age));
}

// Before any request: a secret read in a request's transaction that is then rolled back could differ from the one
// that another server has kept.
KnownAddresses::KnownAddresses(LimitCounts& counts) : counts_(counts) {
    counts_.db.transaction([this] { secret_ = counts_.secret("known addresses", newToken()); });
}

// Equal addresses must give equal hashes for a lookup to match, so a changed secret would make
// every remembered address unknown.
std::string KnownAddresses::hashOf(const std::string& address) { return hashToken(secret_ + address); }

std::string KnownAddresses::keyOf(const std::string& account, const std::string& address) {
    if (address.empty()) return "";
    const std::string hash = hashOf(address);
    return counts_.isKnownAddress(account, hash) ? account + " at " + hash : "";
}

void KnownAddresses::remember(const std::string& account, const std::string& address, WallTime now) {
    if (!address.empty()) counts_.rememberAddress(account, hashOf(address), sinceEpoch(now), kMostKnownAddresses);
}

// The hour slides with `now` rather than starting on the clock. With `most` at 5, a key with 4
// events passes and one with 5 does not.
bool HourlyCount::allows(const std::string& key, int most, WallTime now) {
    if (key.empty()) return true;
    return counts_.eventsSince(kind_ + key, sinceEpoch(now - kHour)) < most;
}

void HourlyCount::count(const std::string& key, WallTime now) {
    if (!key.empty()) counts_.addEvent(kind_ + key, sinceEpoch(now));
}

void HourlyCount::uncount(const std::string& key) {
    if (!key.empty()) counts_.takeBackEvent(kind_ + key);
}

// The first call always tidies, as nextTidying starts at the epoch. Failures are kept for an hour
// at least: a longest wait of 10 minutes keeps them 60 minutes, one of 45 minutes keeps them 90.
void Throttles::tidy(WallTime now, std::chrono::seconds longestWait) {
    if (now < nextTidying) return;
    nextTidying = now + 1min;
    // Once a key's longest wait has passed twice over, its failures are forgiven.
    signIns.forgetOlderThan(std::max<std::chrono::seconds>(2 * longestWait, kHour), now);
    counts.forgetEventsBefore(sinceEpoch(now - kHour));
}

}  // namespace vx::backend
