/*
 * Keeps players, sessions and password resets as database rows, with nothing cached between calls.
 * A reset runs through `beginReset`, then `userOfReset`, which turns the token's hash back into a
 * player, then `changePassword`, which uses the reset up.
 */
#include "server/store/accounts.h"

namespace vx::backend {

UserId Accounts::create(const Registration& registration, std::string_view passwordHash) {
    return db.insert(
        "INSERT INTO users (email, name, password_hash, country_code, zip, device, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, now())",
        registration.email, registration.name, passwordHash, registration.countryCode, registration.zip,
        registration.device);
}

// The id has to be that of a stored player: `value()` throws on an empty result, which
// `findByEmail` hands back instead.
Account Accounts::get(UserId user) {
    return db.first<Account>("SELECT id, email, name, password_hash FROM users WHERE id = ?", user).value();
}

std::optional<Account> Accounts::findByEmail(std::string_view email) {
    return db.first<Account>("SELECT id, email, name, password_hash FROM users WHERE email = ?", email);
}

void Accounts::addSession(UserId user, std::string_view tokenHash) {
    db.run("INSERT INTO sessions VALUES (?, ?)", tokenHash, user);
}

std::optional<UserId> Accounts::userOfSession(std::string_view tokenHash) {
    return db.first<UserId>("SELECT user_id FROM sessions WHERE token_hash = ?", tokenHash);
}

// The conflict on `user_id` keeps one row per player, so the hash of an earlier token no longer
// matches.
void Accounts::beginReset(UserId user, std::string_view tokenHash, Seconds lifetime) {
    db.run(
        "INSERT INTO password_resets VALUES (?, ?, now() + ?) ON CONFLICT (user_id) DO UPDATE SET token_hash = "
        "excluded.token_hash, expires_at = excluded.expires_at",
        user, tokenHash, lifetime);
}

std::optional<UserId> Accounts::userOfReset(std::string_view tokenHash) {
    // Looking a reset up leaves it in place: it holds until it expires or `changePassword` deletes
    // it.
    return db.first<UserId>("SELECT user_id FROM password_resets WHERE token_hash = ? AND expires_at > now()",
                            tokenHash);
}

void Accounts::changePassword(UserId user, std::string_view passwordHash) {
    db.run("UPDATE users SET password_hash = ? WHERE id = ?", passwordHash, user);
    db.run("DELETE FROM password_resets WHERE user_id = ?", user);
    // `userOfSession` checks no expiry, so sessions from before the change would otherwise go on
    // working.
    db.run("DELETE FROM sessions WHERE user_id = ?", user);
}

}  // namespace vx::backend
