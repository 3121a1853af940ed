/*
 * Prepares the folder that the game writes to, and opens the log inside it. The folder has to
 * exist before `openLog` is called, so `prepareDataFolder` comes first. The returned sink is a
 * function that shares ownership of its logger, which lives as long as a copy of the sink does.
 */
#include "apps/vorlix/data_folder.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <unistd.h>

#include "engine/render/caption.h"

namespace vx {
namespace {

constexpr std::size_t kLogBytes = 2 << 20;

spdlog::level::level_enum severityOf(LogLevel level) {
    if (level == LogLevel::Info) return spdlog::level::info;
    return level == LogLevel::Warning ? spdlog::level::warn : spdlog::level::err;
}

}  // namespace

void prepareDataFolder(const std::filesystem::path& folder) {
    std::error_code failure;
    if (std::filesystem::create_directories(folder, failure)) {
        // Only a folder made just now gets these permissions. One that was there before keeps its
        // own.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, failure);
    }
    // An existing folder may still belong to someone else, so writing and entering are tested too.
    if (!failure && access(folder.c_str(), W_OK | X_OK) != 0) failure = {errno, std::generic_category()};
    if (!failure) return;
    throw std::runtime_error("cannot write to the data folder " + folder.string() + ": " + failure.message());
}

LogSink openLog(const std::filesystem::path& folder) {
    const auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(folder / "vorlix.log", kLogBytes, 1);
    const auto terminal = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    // The file receives the lesser messages as well.
    terminal->set_level(spdlog::level::err);
    const auto logger = std::make_shared<spdlog::logger>("", spdlog::sinks_init_list{file, terminal});
    // Flushed at each message from info upwards, so that a crash does not take the last lines with
    // it.
    logger->flush_on(spdlog::level::info);
    return [logger](LogLevel level, std::string_view message) { logger->log(severityOf(level), withoutTags(message)); };
}

}  // namespace vx
