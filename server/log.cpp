/*
 * Wraps an spdlog logger that may be absent: both factories build one on a thread-safe sink, and
 * the writers do nothing without it.
 */
#include "server/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace vx {
namespace {

constexpr char kName[] = "server";
constexpr size_t kMaxFileBytes = 4 << 20;

}  // namespace

ServerLog::ServerLog(std::shared_ptr<spdlog::logger> logger) : logger_(std::move(logger)) {
    // Flushing at each line keeps the last ones from being lost in a buffer when the process dies.
    logger_->flush_on(spdlog::level::info);
}

ServerLog ServerLog::toStandardError() {
    return ServerLog(std::make_shared<spdlog::logger>(kName, std::make_shared<spdlog::sinks::stderr_sink_mt>()));
}

ServerLog ServerLog::toFile(const std::filesystem::path& file) {
    // One older file is kept beside the current one, so about 8 MiB in all.
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), kMaxFileBytes, 1);
    return ServerLog(std::make_shared<spdlog::logger>(kName, std::move(sink)));
}

void ServerLog::info(std::string_view line) const {
    if (logger_) logger_->info(line);
}

void ServerLog::warn(std::string_view line) const {
    if (logger_) logger_->warn(line);
}

void ServerLog::error(std::string_view line) const {
    if (logger_) logger_->error(line);
}

}  // namespace vx
