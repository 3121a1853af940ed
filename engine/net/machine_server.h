// Sees to it that a Vorlix server of this user answers on this machine. When none does, it starts the server program
// that lies beside the running one, as a process of its own: it keeps its data where every game of the user finds it,
// outlives the game that started it, and ends by itself once no game has come to it for a while. Another user's server
// is never used: the accounts that it keeps lie in that user's home. A user whose port another user holds takes the
// next that is free or already the user's own.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "contract/address.h"

namespace vx {

struct MachineServerOptions {
    /// The server's data, the same for every game on the machine.
    std::filesystem::path dataFolder = defaultDataFolder() / "server";
    /// Where this game's own server kept its data before: the first server on the machine starts from a copy of it.
    std::filesystem::path formerFolder;
    std::filesystem::path program = "vorlix-server";
    /// The first port to look at, and how many in a row.
    std::uint16_t port = kDefaultPort;
    int portsToTry = 16;
    /// Longer than a game takes to look again.
    std::chrono::seconds idleLimit{600};
};

/// The users whose sockets listen on the port, on any address of this machine; empty while none does.
std::vector<uid_t> listenersOf(std::uint16_t port);

class MachineServer {
public:
    explicit MachineServer(MachineServerOptions options);

    /// Cheap enough for every frame: it looks every two seconds, which also tells the server that this game is still
    /// there. A server that it starts has a few seconds to answer. One that cannot start is logged, and the game plays
    /// on without it.
    void keepAvailable();
    /// The server process that this game started last.
    std::optional<pid_t> started() const { return started_; }
    /// Where this user's server listens. It is chosen when this is made, and again in the first `keepAvailable` when
    /// another user's server has taken it since: two users' games that open together both see it free.
    std::uint16_t port() const { return port_; }

private:
    bool answers() const;
    void start();
    /// Starts the server on the port, and waits until it answers. False when another user's took the port first.
    bool launch();
    /// The next port that no other user holds, when the first look finds the chosen one taken.
    void chooseAgain();

    MachineServerOptions options_;
    std::uint16_t port_;
    /// Until the first `keepAvailable` has ended, nobody has been told the port.
    bool firstLook_ = true;
    std::optional<pid_t> started_;
    std::chrono::steady_clock::time_point nextCheck_;
};

}  // namespace vx
