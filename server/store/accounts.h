// Players, their sign-in sessions and their password resets. Tokens and passwords arrive here as hashes.
#pragma once

#include "server/store/database.h"

namespace vx::backend {

struct Account {
    UserId id;
    std::string email;
    std::string name;
    std::string passwordHash;
};

struct Registration {
    std::string email;
    std::string name;
    std::string countryCode;
    std::string zip;
    std::string device;
};

struct Accounts {
    Database& db;

    UserId create(const Registration& registration, std::string_view passwordHash);
    Account get(UserId user);
    std::optional<Account> findByEmail(std::string_view email);

    void addSession(UserId user, std::string_view tokenHash);
    std::optional<UserId> userOfSession(std::string_view tokenHash);

    /// Replaces an earlier reset of the same player.
    void beginReset(UserId user, std::string_view tokenHash, Seconds lifetime);
    std::optional<UserId> userOfReset(std::string_view tokenHash);
    /// Also ends the reset and signs the player out everywhere.
    void changePassword(UserId user, std::string_view passwordHash);
};

}  // namespace vx::backend
