/*
 * Seals with libsodium's secret box, which encrypts and also detects changes. A sealed text is the
 * prefix and then, in hexadecimal, the nonce, the authentication code and the cipher text; `seal`
 * and `unseal` must agree on that layout. Both look for the key through `loadKey`, but only `seal`
 * makes one, because a new key could not open older text.
 */
#include "engine/store/secrets.h"

#include <sodium.h>

#include <stdexcept>

namespace vx {
namespace {

constexpr std::string_view kSealedPrefix = "sealed:";
constexpr std::size_t kKeySize = crypto_secretbox_KEYBYTES;
constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES;
// A nonce of 24 bytes and a code of 16: a secret of 5 bytes becomes 45 bytes, which is 90 digits,
// or 97 characters with the prefix.
constexpr std::size_t kOverhead = kNonceSize + crypto_secretbox_MACBYTES;

unsigned char* bytesOf(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
const unsigned char* bytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

void startSodium() {
    // A repeated start returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("the cipher library could not start");
}

std::string randomBytes(std::size_t count) {
    startSodium();
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

std::string toHex(std::string_view bytes) {
    std::string hex(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytesOf(bytes), bytes.size());
    hex.pop_back();
    return hex;
}

/// Empty for what is not hexadecimal.
std::string fromHex(std::string_view hex) {
    std::string bytes(hex.size() / 2, '\0');
    const int failed = sodium_hex2bin(bytesOf(bytes), bytes.size(), hex.data(), hex.size(), nullptr, nullptr, nullptr);
    return failed ? std::string() : bytes;
}

}  // namespace

Secrets::Secrets(std::shared_ptr<KeyStore> store) : store_(std::move(store)) { startSodium(); }

std::string Secrets::seal(std::string_view secret) {
    if (secret.empty()) return {};
    if (!loadKey()) makeKey();
    // A nonce must not repeat under one key, so each call draws a new one; the same secret
    // therefore gives a different text each time.
    std::string sealed = randomBytes(kNonceSize);
    sealed.resize(kOverhead + secret.size());
    crypto_secretbox_easy(bytesOf(sealed) + kNonceSize, bytesOf(secret), secret.size(), bytesOf(sealed), bytesOf(key_));
    return std::string(kSealedPrefix) + toHex(sealed);
}

std::optional<std::string> Secrets::unseal(std::string_view stored) {
    if (!stored.starts_with(kSealedPrefix)) return std::string(stored);
    std::string sealed = fromHex(stored.substr(kSealedPrefix.size()));
    // The length test also keeps the subtraction below from wrapping round on short input.
    if (sealed.size() < kOverhead || !loadKey()) return std::nullopt;
    std::string secret(sealed.size() - kOverhead, '\0');
    const int forged = crypto_secretbox_open_easy(bytesOf(secret), bytesOf(sealed) + kNonceSize,
                                                  sealed.size() - kNonceSize, bytesOf(sealed), bytesOf(key_));
    return forged ? std::nullopt : std::optional(secret);
}

bool Secrets::loadKey() {
    // Once a full key is held, the store is not asked again; one that is missing or of the wrong
    // length is looked up anew on the next call.
    if (key_.size() != kKeySize && store_) key_ = fromHex(store_->load().value_or(""));
    return key_.size() == kKeySize;
}

void Secrets::makeKey() {
    key_ = randomBytes(kKeySize);
    if (store_ && !store_->store(toHex(key_)))
        logWarning("The key could not be stored: secrets last for this run only");
}

std::string uniqueId() { return toHex(randomBytes(16)); }

}  // namespace vx
