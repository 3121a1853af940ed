// The server's own log, apart from that of a game which hosts it. Copies write to the same place, from any thread.
// Tokens, passwords and codes never go into it.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace spdlog {
class logger;
}

namespace vx {

class ServerLog {
public:
    /// Writes nothing.
    ServerLog() = default;
    static ServerLog toStandardError();
    /// Keeps the last few megabytes.
    static ServerLog toFile(const std::filesystem::path& file);

    void info(std::string_view line) const;
    void warn(std::string_view line) const;
    void error(std::string_view line) const;

private:
    explicit ServerLog(std::shared_ptr<spdlog::logger> logger);

    std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace vx
