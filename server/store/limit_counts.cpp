/*
 * Keeps the counts in tables through statements that add to what the row holds, so two servers
 * counting at once do not overwrite each other. Failures are one row with a counter for each key,
 * events one row apiece, and known addresses one row for each account and hash. The caller gives
 * the times.
 */
#include "server/store/limit_counts.h"

namespace vx::backend {

std::optional<FailureCount> LimitCounts::failures(std::string_view key) {
    return db.first<FailureCount>("SELECT failures, last_failure FROM sign_in_failures WHERE key = ?", key);
}

void LimitCounts::addFailure(std::string_view key, Milliseconds now) {
    db.run(
        "INSERT INTO sign_in_failures VALUES (?, 1, ?) ON CONFLICT (key) DO UPDATE SET failures = "
        "sign_in_failures.failures + 1, last_failure = excluded.last_failure",
        key, now);
}

void LimitCounts::takeBackFailure(std::string_view key) {
    // From 1 this leaves 0 and the next statement drops the row; from 3 it leaves 2, with
    // last_failure as it was.
    db.run("UPDATE sign_in_failures SET failures = failures - 1 WHERE key = ?", key);
    db.run("DELETE FROM sign_in_failures WHERE key = ? AND failures <= 0", key);
}

void LimitCounts::forgetFailures(std::string_view key) { db.run("DELETE FROM sign_in_failures WHERE key = ?", key); }

void LimitCounts::forgetFailuresBefore(Milliseconds moment) {
    db.run("DELETE FROM sign_in_failures WHERE last_failure < ?", moment);
}

bool LimitCounts::isKnownAddress(std::string_view account, std::string_view hash) {
    return db.exists("SELECT 1 FROM known_addresses WHERE account = ? AND hash = ?", account, hash);
}

void LimitCounts::rememberAddress(std::string_view account, std::string_view hash, Milliseconds now, int most) {
    // An address seen again moves on by at least 1 even if the clock went back: 1000 held and 990
    // given makes 1001.
    db.run(
        "INSERT INTO known_addresses VALUES (?, ?, ?) ON CONFLICT (account, hash) DO UPDATE SET seen = "
        "max(known_addresses.seen + 1, excluded.seen)",
        account, hash, now);
    db.run(
        "DELETE FROM known_addresses WHERE account = ?1 AND hash NOT IN (SELECT hash FROM known_addresses WHERE "
        "account = ?1 ORDER BY seen DESC LIMIT ?2)",
        account, most);
}

int LimitCounts::eventsSince(std::string_view key, Milliseconds since) {
    // Strictly later than `since`, while forgetEventsBefore() deletes up to and including its
    // moment: the same time given to both loses no counted event.
    return *db.first<int>("SELECT count(*) FROM hourly_events WHERE key = ? AND happened > ?", key, since);
}

void LimitCounts::addEvent(std::string_view key, Milliseconds now) {
    db.run("INSERT INTO hourly_events (key, happened) VALUES (?, ?)", key, now);
}

void LimitCounts::takeBackEvent(std::string_view key) {
    db.run("DELETE FROM hourly_events WHERE id = (SELECT id FROM hourly_events WHERE key = ? ORDER BY id DESC LIMIT 1)",
           key);
}

void LimitCounts::forgetEventsBefore(Milliseconds moment) {
    db.run("DELETE FROM hourly_events WHERE happened <= ?", moment);
}

// Read first, so that a connection that only reads finds one that is there.
std::string LimitCounts::secret(std::string_view name, std::string_view fresh) {
    constexpr Sql kHeld = "SELECT value FROM service_secrets WHERE name = ?";
    if (auto held = db.first<std::string>(kHeld, name)) return *std::move(held);
    // Of two servers that both found nothing, one insert takes effect and the other is ignored;
    // reading again gives both the value that was kept.
    db.run("INSERT OR IGNORE INTO service_secrets VALUES (?, ?)", name, fresh);
    return *db.first<std::string>(kHeld, name);
}

}  // namespace vx::backend
