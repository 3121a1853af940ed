/*
 * Draws tokens and codes with libsodium's random generator, and hashes tokens and passwords. A
 * token's hash has no key or salt, so the same token gives the same text each time; a password's
 * hash is salted, so it can only be checked through passwordMatches.
 */
#include "server/web/secrets.h"

#include <sodium.h>

#include <stdexcept>

namespace vx::backend {
namespace {

std::string randomText(std::string_view alphabet, int length) {
    std::string text;
    // Gives each character the same chance, which the remainder of a random byte would not with 36
    // of them.
    for (int i = 0; i < length; ++i) text += alphabet[randombytes_uniform(alphabet.size())];
    return text;
}

}  // namespace

void initialiseSecrets() {
    // A repeated call returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start.");
}

std::string newToken() { return "vx" + randomText("abcdefghijklmnopqrstuvwxyz0123456789", 30); }

std::string newCode(int groups) {
    std::string code;
    // Two groups make nine characters, hyphen included. The alphabet leaves out I, O, 0 and 1.
    for (int i = 0; i < groups; ++i) code += (i > 0 ? "-" : "") + randomText("ABCDEFGHJKLMNPQRSTUVWXYZ23456789", 4);
    return code;
}

std::string randomHex(int digits) { return randomText("0123456789ABCDEF", digits); }

std::string hashToken(std::string_view token) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    char hex[2 * sizeof digest + 1];
    return sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
}

std::string hashPassword(std::string_view password, bool cheap) {
    const auto passes = cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto memory = cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char hash[crypto_pwhash_STRBYTES];
    // The resulting text holds the salt and both limits, so hashes made cheaply and at full cost
    // can be checked alike.
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), passes, memory, crypto_pwhash_ALG_ARGON2ID13)) {
        throw std::runtime_error("Out of memory while hashing a password.");
    }
    return hash;
}

bool passwordMatches(std::string_view password, const std::string& hash) {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace vx::backend
