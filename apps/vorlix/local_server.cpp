/*
 * Probes the default port on this machine with a short connection, and starts a server inside this
 * process when nothing answers. `nextCheck_` spaces the probes out, and once `hosted_` is set they
 * stop.
 */
#include "apps/vorlix/local_server.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace vx {
namespace {

using namespace std::chrono_literals;

bool defaultPortAnswers() {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(kDefaultPort)};
    inet_pton(AF_INET, kDefaultHost, &address.sin_addr);
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // On Linux the send timeout also bounds `connect`, so a probe holds up the calling frame for a
    // tenth of a second at most.
    const timeval patience{.tv_usec = 100'000};
    setsockopt(probe, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
}

}  // namespace

void LocalServer::keepAvailable() {
    const auto now = std::chrono::steady_clock::now();
    if (hosted_ || now < nextCheck_) return;
    // Set before the probe, so a server that answers is also checked again only after two seconds.
    nextCheck_ = now + 2s;
    if (defaultPortAnswers()) return;
    try {
        std::filesystem::create_directories(folder_);
        hosted_.emplace(ServerOptions{.dataFolder = folder_, .log = ServerLog::toFile(folder_ / "server.log")});
        logInfo("hosting the server on " + hosted_->url());
    } catch (const std::exception& failure) {
        logWarning(std::string("cannot host the server: ") + failure.what());
        // A failed start is likely to fail again, so the next attempt waits a minute instead of
        // two seconds.
        nextCheck_ = now + 60s;
    }
}

}  // namespace vx
