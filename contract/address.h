// Where a Vorlix server listens, and the rule that both programs share: clear text stays on this machine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

inline constexpr char kDefaultHost[] = "127.0.0.1";
inline constexpr std::uint16_t kDefaultPort = 27460;

struct HostPort {
    /// A name or a numeric address; IPv6 without its brackets.
    std::string host;
    std::uint16_t port = 0;
};

/// An http, https, ws or wss address in its parts.
struct Url {
    bool secure = false;
    std::string host;
    std::uint16_t port = 0;
    /// The path with its query; begins with "/".
    std::string path;
};

/// Reads "HOST:PORT" or "[IPV6]:PORT".
std::optional<HostPort> parseHostPort(std::string_view text);
/// None for other schemes, and for addresses that carry a user name.
std::optional<Url> parseUrl(std::string_view text);

/// The base address of a server, which ends with "/".
std::string baseUrl(const HostPort& address, bool secure);
std::string defaultServerUrl();
/// "vorlix" in the user's XDG data folder: the game's profile unless it is given another, and in its "server" folder
/// the data of the server that the games on this machine share.
std::filesystem::path defaultDataFolder();

bool isLoopback(std::string_view host);
/// Whether passwords and tokens may travel to this address: it is encrypted, or on this machine.
bool isSafeForSecrets(std::string_view url);

}  // namespace vx
