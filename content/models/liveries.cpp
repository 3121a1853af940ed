/*
 * Holds the table of liveries and turns a row of it into a texture by filling its three colours
 * into one SVG pattern. Textures and plain colours both go through the same lookup, so they accept
 * the same names and fail alike.
 */
#include "content/models/liveries.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "content/models/shared.h"

namespace vx {
namespace {

struct Livery {
    std::string_view name;
    std::uint32_t base;
    std::uint32_t stripe;
    std::uint32_t flash;
};

// Names are matched exactly, including case: "Blue" is found and "blue" is not.
constexpr std::array<Livery, 12> kLiveries{{
    {"Blue", 0x1F7BFF, 0xF4F7FB, 0x27D3FF},
    {"red", 0xEE2F26, 0xF4F7FB, 0xFFC233},
    {"green", 0x18B862, 0xF4F7FB, 0xD8F53C},
    {"grey", 0x97A2B2, 0x14D9C5, 0x182234},
    {"orange", 0xFF8214, 0x182234, 0x27D3FF},
    {"White", 0xF4F7FB, 0xEE2F26, 0x1F4FBF},
    {"Yellow", 0xFFD21F, 0x182234, 0xF4F7FB},
    {"black", 0x23272F, 0xFFC233, 0xF4F7FB},
    {"purple", 0x8A4BF0, 0xF4F7FB, 0xFFC233},
    {"cyan", 0x22CBF2, 0xF4F7FB, 0xFF8214},
    {"pink", 0xFF6FB1, 0xF4F7FB, 0x1F7BFF},
    {"navy", 0x1B3382, 0xFFC233, 0xEE2F26},
}};

// `06x` pads each colour to the six hex digits SVG expects. Later shapes cover earlier ones, so
// the dark floor cuts off the slanted shapes and the nose band lies over everything.
constexpr std::string_view kPattern = R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="128">
<rect width="256" height="128" fill="#{0:06x}"/>
<rect width="256" height="8" fill="#{1:06x}"/>
<path d="M40 80L150 48H172L70 80Z" fill="#{1:06x}"/>
<path d="M80 80L182 48H192L96 80Z" fill="#{2:06x}"/>
<path d="M0 74L110 84H256V128H0Z" fill="#1b2029"/>
<rect x="246" width="10" height="128" fill="#{2:06x}"/>
</svg>)";

const Livery& liveryNamed(std::string_view name) {
    const auto found = std::ranges::find(kLiveries, name, &Livery::name);
    if (found == kLiveries.end()) throw MissingError(fmt::format("no livery \"{}\"", name));
    return *found;
}

}  // namespace

// The views point at string literals and stay valid for the whole run.
std::vector<std::string_view> liveryNames() {
    std::vector<std::string_view> names;
    for (const Livery& livery : kLiveries) names.push_back(livery.name);
    return names;
}

TextureRef liveryTexture(std::string_view name) {
    // Looked up first, so an unknown name throws before a shared texture is requested.
    const Livery& livery = liveryNamed(name);
    return sharedTexture(fmt::format("livery {}", name), [&] {
        TextureRef texture = Texture::fromSvg(fmt::format(kPattern, livery.base, livery.stripe, livery.flash));
        texture->name = name;
        return texture;
    });
}

Color liveryColor(std::string_view name) { return Color::hex(liveryNamed(name).base); }

}  // namespace vx
