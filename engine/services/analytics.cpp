/*
 * Appends an event to a log, and first moves a log of more than 1 MiB aside, over the one moved
 * before.
 */
#include "engine/services/analytics.h"

#include <fstream>

#include "engine/scene/runtime.h"

namespace vx {
namespace {

constexpr std::uintmax_t kMaxLogBytes = 1 << 20;

}  // namespace

void recordAnalyticsEvent(std::string_view name, const JsonObject& values) {
    const std::filesystem::path& folder = runtime().options().dataFolder;
    if (folder.empty()) return;
    const std::filesystem::path file = folder / "analytics.log";

    std::error_code error;
    // For a missing log the size comes back as the largest integer, so `!error`, read after the
    // call, is what prevents a pointless rename.
    if (std::filesystem::file_size(file, error) > kMaxLogBytes && !error) {
        std::filesystem::rename(file, folder / "analytics.old.log", error);
    }
    const auto time = static_cast<std::int64_t>(calendarTime());
    std::ofstream(file, std::ios::app) << JsonObject().add("time", time).add("event", name).add("values", values).text()
                                       << '\n';
}

}  // namespace vx
