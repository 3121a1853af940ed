// A server of several processes, where one process's descriptors are too few for the players that the machine's cores
// can serve. Each player holds two connections, and the descriptor limit of a process can be low and out of reach.
//
// This process takes the port and starts the servers that share it, one first, and another whenever every one of them
// is short of descriptors; it starts again one that dies. Each is a `Server` of its own on the one store, as several
// servers on one store are: its rooms live with it, and it sends a player who asks for a room of another there, to
// the other's own port. The transport's limits are counted over all of them, and the store counts the rest. A server
// that needs no more than one process serves in the calling one, and stops as each of the several does.
#pragma once

#include <chrono>
#include <optional>
#include <span>

#include "server/server.h"

namespace vx {

/// Whether one process has too few descriptors for this machine's cores.
bool needsSeveralProcesses();

/// What the first process knows of a place for a serving process.
struct ServingProcess {
    bool live = false;
    bool ready = false;
    bool crowded = false;
};

/// The free place where another process is to be started for more connections: there is one once every live process
/// is ready and short of descriptors. One that is still starting will soon take connections, so none is started then.
std::optional<std::size_t> placeForAnother(std::span<const ServingProcess> places);

/// Serves until SIGINT or SIGTERM, or until the server has had no client for `idleLimit`; `ready` is called with the
/// server's address once it can be reached. On the signal, the server takes no more connections or requests, and
/// ends once it has answered those that it took, `kStopPatience` at most; a second signal ends it at once. Both
/// signals must be blocked in every thread. Returns the exit status.
int serveInOneProcess(ServerOptions options, std::optional<std::chrono::seconds> idleLimit,
                      const std::function<void(const std::string& url)>& ready);

/// The same in several processes, which each stop as one server does, all of them within `kStopPatience` and a
/// moment for their ends; the whole ends by itself once every one has had no client for `idleLimit`. Call it before
/// any thread is started.
int serveInProcesses(ServerOptions options, std::optional<std::chrono::seconds> idleLimit,
                     const std::function<void(const std::string& url)>& ready);

}  // namespace vx
