/*
 * Serves a picture from a file named by a hash of its address, and downloads it when that file is
 * absent, older than 72 hours or damaged. A good copy is handed over inside the call; otherwise
 * the download's success path writes the copy and then calls back. Without a data folder both the
 * reading and the writing are skipped, so each request downloads.
 */
#include "game/app/image_cache.h"

#include <chrono>

#include "engine/core/format.h"
#include "engine/net/picture_download.h"
#include "engine/scene/runtime.h"
#include "engine/store/files.h"

namespace vx {
namespace {

constexpr double kFreshSeconds = 72 * 3600;

/// FNV-1a.
std::uint32_t hashOf(std::string_view text) {
    // The arithmetic is unsigned and wraps modulo 2^32. Empty text skips the loop and yields this
    // starting value.
    std::uint32_t hash = 2166136261;
    for (const unsigned char byte : text) hash = (hash ^ byte) * 16777619;
    return hash;
}

bool hasCache() { return !runtime().options().dataFolder.empty(); }

bool isFresh(const std::filesystem::path& file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error) return false;
    // The epoch of `file_clock` depends on the platform, so the time is converted to the system
    // clock before its seconds are compared.
    const std::chrono::duration<double> writtenAt = std::chrono::file_clock::to_sys(written).time_since_epoch();
    return calendarTime() - writtenAt.count() <= kFreshSeconds;
}

/// A copy that is no picture is deleted.
TextureRef loadCopy(const std::filesystem::path& file) {
    TextureRef picture = Texture::fromBytes(readFile(file).value_or(""));
    if (picture) {
        logInfo("<color=cyan>Loading From CACHE Memory: </color>" + file.string());
    } else {
        logWarning("WWW ERROR the cached picture is damaged");
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    return picture;
}

void saveCopy(const std::string& url, const Texture& picture) {
    const std::filesystem::path file = cacheFileOf(url);
    const std::string route = url + " to " + file.string();
    logInfo("SAVING DOWNLOAD  " + route);
    if (replaceFile(file, picture.data(), Sync::No)) logInfo("SAVING DONE  " + route);
}

}  // namespace

// Hashes the halves apart, the first into the upper 32 bits: "abcde" splits into "ab" and "cde".
// Copies are filed under this number, so a change here orphans those already stored.
std::int64_t GetInt64HashCode(std::string_view input) {
    const std::size_t half = input.size() / 2;
    return static_cast<std::int64_t>(std::uint64_t{hashOf(input.substr(0, half))} << 32 | hashOf(input.substr(half)));
}

std::filesystem::path cacheFileOf(std::string_view url) {
    return runtime().options().dataFolder / toText(GetInt64HashCode(url));
}

void getCachedWWW(const std::string& url, Callback<const TextureRef&> OnSuccess) {
    if (hasCache() && isFresh(cacheFileOf(url))) {
        // Freshness looks at age alone, so a recent but damaged copy gets this far, is deleted and
        // falls through to the download.
        if (const TextureRef picture = loadCopy(cacheFileOf(url))) return OnSuccess(picture);
    }
    const auto keep = [url, OnSuccess](const TextureRef& picture) {
        if (hasCache()) saveCopy(url, *picture);
        OnSuccess(picture);
    };
    const auto report = [](const std::string& error) { logWarning("WWW ERROR " + error); };
    downloadPicture(url, Callback<const TextureRef&>::unowned(keep), Callback<const std::string&>::unowned(report));
}

}  // namespace vx
