// Random tokens and codes, and the hashes under which they and passwords are stored.
#pragma once

#include <string>
#include <string_view>

namespace vx::backend {

/// To be called before any other function here; calling it again does no harm.
void initialiseSecrets();

/// Safe in an address, and never readable as a number.
std::string newToken();
/// For people to type: groups of four letters and digits, none of them look-alikes.
std::string newCode(int groups);
/// In capitals.
std::string randomHex(int digits);

/// Quick, since a token cannot be guessed.
std::string hashToken(std::string_view token);

/// Argon2id: a quarter of a second, unless `cheap`.
std::string hashPassword(std::string_view password, bool cheap);
bool passwordMatches(std::string_view password, const std::string& hash);

}  // namespace vx::backend
