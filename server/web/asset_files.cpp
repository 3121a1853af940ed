/*
 * Answers a request for one asset with the whole file, a part of it or a refusal, and lists the
 * names that can be asked for. The name, its content type and the file's size are settled before
 * the range is read, because the range is worked out from the size. The listing applies the same
 * two name checks as the reply.
 */
#include "server/web/asset_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "server/web/replies.h"

namespace vx::backend {
namespace {

constexpr std::pair<std::string_view, std::string_view> kContentTypes[] = {
    {".svg", "image/svg+xml"}, {".png", "image/png"}, {".jpg", "image/jpeg"}, {".mp4", "video/mp4"}};

/// Both ends are included.
struct ByteRange {
    std::int64_t first;
    std::int64_t last;
};

std::optional<std::string_view> contentTypeOf(std::string_view name) {
    for (const auto& [extension, type] : kContentTypes) {
        // The match is case-sensitive: "a.PNG" has no type and is answered as a missing file.
        if (name.ends_with(extension)) return type;
    }
    return std::nullopt;
}

bool isPlainPath(std::string_view name) {
    constexpr std::string_view kAllowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-/";
    // Joining a folder with an absolute name would drop the folder, and ".." would climb out of
    // it. An empty name passes here and is refused later for want of a content type.
    return name.find_first_not_of(kAllowed) == std::string_view::npos && !name.starts_with('/') &&
           name.find("..") == std::string_view::npos;
}

/// None for anything but one range of bytes; the whole file is a valid answer to the rest.
std::optional<ByteRange> parseRange(std::string_view header, std::int64_t size) {
    constexpr std::string_view kUnit = "bytes=";
    const size_t dash = header.find('-');
    if (!header.starts_with(kUnit) || dash == std::string_view::npos) return std::nullopt;
    const std::string_view from = header.substr(kUnit.size(), dash - kUnit.size());
    const std::string_view to = header.substr(dash + 1);
    const auto first = parseInteger(from);
    const auto last = to.empty() ? size - 1 : parseInteger(to);
    // An open end in an empty file also gives -1, so "bytes=0-" is then answered with the whole,
    // empty file.
    if (!last || *last < 0) return std::nullopt;
    // Of 10 bytes, "bytes=4-50" is cut to 4 to 9. "bytes=20-" becomes 20 to 9, and assetReply
    // recognises a range outside the file by that reversed order.
    if (first) return ByteRange{*first, std::min(*last, size - 1)};
    // Without a start, the number counts back from the end: of 10 bytes, "bytes=-3" gives 7 to 9
    // and "bytes=-50" gives them all.
    if (from.empty() && !to.empty()) return ByteRange{size - std::min(*last, size), size - 1};
    return std::nullopt;
}

std::string readBytes(const std::filesystem::path& file, ByteRange range) {
    std::string bytes(range.last - range.first + 1, '\0');
    std::ifstream stream(file, std::ios::binary);
    // A short read fails the stream too, so a file that shrank since it was measured throws
    // instead of being padded with zeros.
    if (!stream.seekg(range.first).read(bytes.data(), std::ssize(bytes))) {
        throw std::runtime_error("Cannot read " + file.string());
    }
    return bytes;
}

}  // namespace

HttpResponse assetReply(const std::filesystem::path& folder, std::string_view name, const Request& request) {
    require(isPlainPath(name), Status::BadRequest, "This is not the name of a file.");
    const std::filesystem::path file = folder / name;
    const auto type = contentTypeOf(name);
    std::error_code missing;
    // The size means nothing when `missing` is set, so the check below must come before its first
    // use.
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(file, missing));
    require(type && !missing, Status::NotFound, "There is no such file.");

    const auto range = parseRange(request.header("Range").value_or(""), size);
    HttpResponse response;
    if (!range) {
        response = makeResponse(Status::Ok, *type, readBytes(file, {0, size - 1}));
    } else if (range->first <= range->last) {
        response = makeResponse(Status::PartialContent, *type, readBytes(file, *range));
        response.headers.emplace_back("Content-Range", fmt::format("bytes {}-{}/{}", range->first, range->last, size));
    } else {
        response = failure("The range lies outside the file.", {}, Status::BadRange);
        response.headers.emplace_back("Content-Range", fmt::format("bytes */{}", size));
    }
    response.headers.emplace_back("Accept-Ranges", "bytes");
    return response;
}

std::vector<std::string> assetNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        const std::string name = entry.path().filename();
        if (isPlainPath(name) && contentTypeOf(name)) names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
}

}  // namespace vx::backend
