#include "content/screens/race/arrows.h"

#include <string>

namespace vx {
namespace {

/// Moves to the right are those to the left, mirrored.
std::string strokesOf(std::string_view name) {
    if (name == "F") return "M32 56V10M19 23L32 10L45 23";
    if (name.ends_with('1')) return "M43 56V45L23 31V10M11 22L23 10L35 22";
    if (name.ends_with('2')) return "M46 56V34L14 16M19 33L14 16L31 11";
    if (name == "U") return "M48 56V26A14 14 0 0 0 20 26V52M9 41L20 52L31 41";
    return name == "S" ? "M16 32H48M32 16V48" : "M16 32H48";
}

}  // namespace

TextureRef buttonSign(std::string_view name) {
    const std::string mirror = name.starts_with('R') ? R"svg( transform="matrix(-1 0 0 1 64 0)")svg" : "";
    // The turns are yellow, as on the dashboard.
    const char* color = name.ends_with('2') ? "#FFC233" : "#fff";
    return Texture::fromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 64 64"><path d=")" +
        strokesOf(name) + '"' + mirror + " stroke=\"" + color + '"' +
        R"( fill="none" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/></svg>)");
}

}  // namespace vx
