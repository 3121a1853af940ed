/*
 * Draws pictures of tracks as SVG text and turns them into textures. outlineOf fits a plan's cells
 * into the picture, `road` and `hexagon` make shapes from the points, and onGrass puts them on the
 * ground with the pit on top. Nothing is kept between calls, so each call draws its picture anew.
 */
#include "content/screens/online/track_pictures.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "content/world/track_plans.h"

namespace vx {
namespace {

constexpr Vec2 kSize{880, 520};
constexpr float kMargin = 64;

/// The pieces' centres in driving order from the pit, fitted into the picture with the longer side across it.
std::vector<Vec2> outlineOf(int index) {
    // Moves the plan's first cell to the end and puts the pit, Hex{}, in front: a, b, c becomes
    // pit, b, c, a. The plan needs at least one cell for begin() + 1 to be valid.
    std::vector<Hex> cells = readyMadePlan(index);
    std::ranges::rotate(cells, cells.begin() + 1);
    cells.insert(cells.begin(), Hex{});

    std::vector<Vec2> points;
    Vec2 low{0}, high{0};
    for (const Hex cell : cells) {
        // SVG's y axis points down, so z is negated to keep larger z higher in the picture.
        points.emplace_back(offsetOf(cell).x, -offsetOf(cell).z);
        low = glm::min(low, points.back());
        high = glm::max(high, points.back());
    }
    const bool upright = high.y - low.y > high.x - low.x;
    const auto turned = [upright](Vec2 v) { return upright ? Vec2(-v.y, v.x) : v; };
    // The margins leave 752 by 392. A box 10 wide and 20 high is turned, which gives (-20, 10),
    // hence the `abs`; the scales are 37.6 and 39.2, and the smaller one keeps both sides inside.
    const Vec2 fit = (kSize - 2 * kMargin) / glm::abs(turned(high - low));
    for (Vec2& point : points) point = kSize / 2.f + turned(point - (low + high) / 2.f) * std::min(fit.x, fit.y);
    return points;
}

std::string stroke(std::span<const Vec2> points, bool closed, std::string_view style) {
    std::string path;
    for (const Vec2 point : points) path += fmt::format("{}{:.1f} {:.1f}", path.empty() ? 'M' : 'L', point.x, point.y);
    return fmt::format(R"(<path d="{}{}" {}/>)", path, closed ? "Z" : "", style);
}

// SVG paints in document order, so these strokes must stay in this sequence. The red dashes over
// the white make a striped kerb, and the grey road, 42 wide on 54, leaves 6 of it on either side.
std::string road(std::span<const Vec2> points, bool closed) {
    return stroke(points, closed, R"(stroke="#F1F3F6" stroke-width="54")") +
           stroke(points, closed, R"(stroke="#E5392F" stroke-width="54" stroke-dasharray="16 16")") +
           stroke(points, closed, R"(stroke="#39414E" stroke-width="42")") +
           stroke(points, closed, R"(stroke="#6B7686" stroke-width="3" stroke-dasharray="12 12")");
}

std::string hexagon(Vec2 centre, std::string_view style) {
    return fmt::format(R"svg(<path transform="translate({:.1f} {:.1f})" d="M0-30 26-15V15L0 30-26 15V-15Z" {}/>)svg",
                       centre.x, centre.y, style);
}

TextureRef onGrass(const std::string& shapes, Vec2 pit) {
    return Texture::fromSvg(fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" fill="none" stroke-linejoin="round">)"
        R"(<rect width="{0}" height="{1}" rx="24" fill="#2F7D4A"/>{2}{3})"
        R"(<path d="M{4:.1f} {5:.1f}h12v24h12v-12h-24Z" fill="#0E1420"/></svg>)",
        kSize.x, kSize.y, shapes, hexagon(pit, R"(fill="#F4F7FB")"), pit.x - 12, pit.y - 12));
}

}  // namespace

TextureRef readyMadeTrackPicture(int index) {
    const std::vector<Vec2> points = outlineOf(index);
    return onGrass(road(points, true), points.front());
}

TextureRef buildTrackPicture() {
    const std::vector<Vec2> points = outlineOf(0);
    // With ten points, 0 to 4 become open road, 5 is the highlighted next piece and 6 to 9 are
    // faint outlines. The highlighted one is added last so that its border lies over its
    // neighbours'.
    const std::size_t built = points.size() / 2;
    std::string shapes = road(std::span(points).first(built), false);
    for (std::size_t i = built + 1; i < points.size(); ++i) {
        shapes += hexagon(points[i], R"(stroke="#F4F7FB" stroke-opacity="0.35" stroke-width="3")");
    }
    shapes += hexagon(points[built], R"(fill="#27D3FF" stroke="#F4F7FB" stroke-width="4")");
    return onGrass(shapes, points.front());
}

}  // namespace vx
