// Sees to it that a Vorlix server answers on this machine's default port, by running one when nothing else does.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "server/server.h"

namespace vx {

class LocalServer {
public:
    explicit LocalServer(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// Cheap enough for every frame, so that a second window takes over when the first one closes. A server that cannot
    /// start is logged, and the game plays on without it.
    void keepAvailable();

private:
    std::filesystem::path folder_;
    std::optional<Server> hosted_;
    std::chrono::steady_clock::time_point nextCheck_;
};

}  // namespace vx
