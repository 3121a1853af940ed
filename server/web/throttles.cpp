#include "server/web/throttles.h"

#include <algorithm>
#include <cctype>

#include "server/web/secrets.h"

namespace vx::backend {
namespace {

using namespace std::chrono_literals;
constexpr auto kHour = std::chrono::hours(1);
/// A doubling stops long before it could overflow.
constexpr int kMostDoublings = 30;
/// A player's home, work, phone and one more.
constexpr std::size_t kMostKnownAddresses = 4;

}  // namespace

std::string mailKey(std::string_view address) {
    std::string key = "mail ";
    for (const char letter : address) key += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return key;
}

std::string addressKey(std::string_view peer) { return peer.empty() ? "" : "address " + std::string(peer); }

std::chrono::milliseconds Failures::wait(const std::string& key, const Rule& rule, WallTime now) const {
    const auto entry = entries_.find(key);
    if (key.empty() || entry == entries_.end() || entry->second.failures < rule.free) return 0ms;
    const int doublings = std::min(entry->second.failures - rule.free, kMostDoublings);
    const auto delay = std::min(rule.first * (std::int64_t{1} << doublings), rule.longest);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - entry->second.last);
    return std::max(delay - waited, 0ms);
}

void Failures::fail(const std::string& key, WallTime now) {
    if (key.empty()) return;
    Entry& entry = entries_[key];
    ++entry.failures;
    entry.last = now;
}

void Failures::pardon(const std::string& key) {
    const auto entry = entries_.find(key);
    if (entry != entries_.end() && --entry->second.failures <= 0) entries_.erase(entry);
}

void Failures::forget(const std::string& key) { entries_.erase(key); }

void Failures::forgetOlderThan(std::chrono::seconds age, WallTime now) {
    std::erase_if(entries_, [&](const auto& entry) { return now - entry.second.last > age; });
}

std::string KnownAddresses::hashOf(const std::string& address) {
    if (secret_.empty()) secret_ = newToken();
    return hashToken(secret_ + address);
}

std::string KnownAddresses::keyOf(const std::string& account, const std::string& address) {
    if (address.empty()) return "";
    const auto known = hashes_.find(account);
    if (known == hashes_.end()) return "";
    const std::string hash = hashOf(address);
    return std::ranges::find(known->second, hash) == known->second.end() ? "" : account + " at " + hash;
}

void KnownAddresses::remember(const std::string& account, const std::string& address) {
    if (address.empty()) return;
    std::deque<std::string>& hashes = hashes_[account];
    const std::string hash = hashOf(address);
    std::erase(hashes, hash);
    hashes.push_front(hash);
    if (hashes.size() > kMostKnownAddresses) hashes.pop_back();
}

bool HourlyCount::allows(const std::string& key, int most, WallTime now) {
    if (key.empty()) return true;
    const auto entry = events_.find(key);
    if (entry == events_.end()) return most > 0;
    dropExpired(entry->second, now);
    return static_cast<int>(entry->second.size()) < most;
}

void HourlyCount::count(const std::string& key, WallTime now) {
    if (!key.empty()) events_[key].push_back(now);
}

void HourlyCount::dropExpired(std::deque<WallTime>& times, WallTime now) const {
    while (!times.empty() && now - times.front() >= kHour) times.pop_front();
}

void HourlyCount::tidy(WallTime now) {
    for (auto& [key, times] : events_) dropExpired(times, now);
    std::erase_if(events_, [](const auto& entry) { return entry.second.empty(); });
}

void Throttles::tidy(WallTime now, std::chrono::seconds longestWait) {
    if (now < nextTidying) return;
    nextTidying = now + 1min;
    // Once a key's longest wait has passed twice over, its failures are forgiven.
    signIns.forgetOlderThan(std::max<std::chrono::seconds>(2 * longestWait, kHour), now);
    for (HourlyCount* count : {&mailsToRecipient, &mailsFromAddress, &signUps}) count->tidy(now);
}

}  // namespace vx::backend
