/*
 * Splits network addresses into their parts and decides which of them may carry secrets. parseUrl
 * isolates the authority, adds the scheme's default port where none is given and hands the result
 * to parseHostPort, so both judge hosts by the same rules. isSafeForSecrets builds on parseUrl and
 * isLoopback, so an address that fails to parse is refused.
 */
#include "contract/address.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <charconv>
#include <cstdlib>

namespace vx {

std::optional<HostPort> parseHostPort(std::string_view text) {
    // The last colon parts host from port, so the colons within a bracketed IPv6 address stay in
    // the host: "[::1]:80" gives "::1" and 80.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;

    std::string_view host = text.substr(0, colon);
    const bool bracketed = host.starts_with('[') && host.ends_with(']');
    if (bracketed) host = host.substr(1, host.size() - 2);
    if (host.empty() || host.find_first_of(bracketed ? "[]@\\ " : ":[]@\\ ") != std::string_view::npos) {
        return std::nullopt;
    }

    std::uint16_t port = 0;
    const char* end = text.data() + text.size();
    // The read must use up the whole rest: an empty port, "80a" and 65536 all fail, while 0
    // passes.
    const auto read = std::from_chars(text.data() + colon + 1, end, port);
    if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
    return HostPort{std::string(host), port};
}

std::optional<Url> parseUrl(std::string_view text) {
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    const std::string_view scheme = text.substr(0, schemeEnd);
    const bool secure = scheme == "https" || scheme == "wss";
    if (!secure && scheme != "http" && scheme != "ws") return std::nullopt;

    text.remove_prefix(schemeEnd + 3);
    std::string authority(text.substr(0, text.find_first_of("/?#")));
    std::string path(text.substr(authority.size()));
    if (!path.starts_with('/')) path.insert(0, "/");
    // A closing bracket at the end means an IPv6 host without a port, whose own colons would
    // otherwise look like one.
    if (authority.ends_with(']') || authority.find(':') == std::string::npos) authority += secure ? ":443" : ":80";

    const auto address = parseHostPort(authority);
    if (!address) return std::nullopt;
    return Url{secure, address->host, address->port, path};
}

std::string baseUrl(const HostPort& address, bool secure) {
    const bool ipv6 = address.host.find(':') != std::string::npos;
    return fmt::format("{}://{}:{}/", secure ? "https" : "http", ipv6 ? '[' + address.host + ']' : address.host,
                       address.port);
}

std::string defaultServerUrl() { return baseUrl({kDefaultHost, kDefaultPort}, false); }

bool isLoopback(std::string_view host) {
    if (host == "localhost" || host == "::1") return true;
    in_addr address{};
    return inet_pton(AF_INET, std::string(host).c_str(), &address) == 1 && ntohl(address.s_addr) >> 24 == 127;
}

bool isSafeForSecrets(std::string_view url) {
    const auto parts = parseUrl(url);
    return parts && (parts->secure || isLoopback(parts->host));
}

std::filesystem::path defaultDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return std::filesystem::path(data) / "vorlix";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/vorlix";
}

}  // namespace vx
