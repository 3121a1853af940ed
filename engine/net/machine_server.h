// Sees to it that a Vorlix server answers on this machine. When none does, it starts the server program that lies
// beside the running one, as a process of its own: it keeps its data where every game on the machine finds it, outlives
// the game that started it, and ends by itself once no game has come to it for a while.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "contract/address.h"

namespace vx {

struct MachineServerOptions {
    /// The server's data, the same for every game on the machine.
    std::filesystem::path dataFolder = defaultDataFolder() / "server";
    /// Where this game's own server kept its data before: the first server on the machine starts from a copy of it.
    std::filesystem::path formerFolder;
    std::filesystem::path program = "vorlix-server";
    std::uint16_t port = kDefaultPort;
    /// Longer than a game takes to look again.
    std::chrono::seconds idleLimit{600};
};

class MachineServer {
public:
    explicit MachineServer(MachineServerOptions options);

    /// Cheap enough for every frame: it looks every two seconds, which also tells the server that this game is still
    /// there. A server that it starts has a few seconds to answer. One that cannot start is logged, and the game plays
    /// on without it.
    void keepAvailable();
    /// The server process that this game started last.
    std::optional<pid_t> started() const { return started_; }

private:
    bool answers() const;
    void start();

    MachineServerOptions options_;
    std::optional<pid_t> started_;
    std::chrono::steady_clock::time_point nextCheck_;
};

}  // namespace vx
