/*
 * Makes the dashboard's meshes from convex outlines and its textures from SVG text put together at
 * run time. An outline goes to the slab builder for a mesh, or becomes a path for a picture, so
 * both agree on the shape. What ties them is the texture mapping: the plate's mesh and picture
 * both cover the plate's rectangle, and each button's mesh is mapped so that its own cell of the
 * shared face sheet lands on it. Layout coordinates have y up and SVG has y down, so the plate's
 * picture is flipped and the sheet's rows are counted from the top.
 */
#include "content/car/dashboard_art.h"

#include <fmt/format.h>

#include <cmath>

#include "game/race/car/car_core.h"

namespace vx::dashboard {
namespace {

/// Convex, with its corners clockwise.
using Outline = std::vector<Vec2>;

// Four columns by three rows give twelve cells for the eleven buttons. Mesh and picture both work
// out a button's cell from these, so a longer button table needs a larger grid.
constexpr int kFaceColumns = 4;
constexpr int kFaceRows = 3;
/// A face is drawn around the origin, in a square of this size, on a hexagon of this radius.
constexpr float kFaceSize = 200;
constexpr float kFaceRadius = 96;
constexpr Color kReverseColor = Color::hex(0xFF8A2A);

// Starts at the right and steps by a negative angle, which is clockwise with y up. A hexagon thus
// has corners at left and right and flat edges above and below: with radius 36, the second corner
// is at (18, -31.2).
Outline polygon(int corners, float radius, Vec2 center = {0, 0}) {
    Outline outline;
    for (int corner = 0; corner < corners; ++corner) {
        const float angle = glm::radians(-360.f * static_cast<float>(corner) / static_cast<float>(corners));
        outline.push_back(center + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    return outline;
}

// The right half runs from top to bottom, and its mirror image is appended in reverse, from bottom
// to top, which keeps the whole clockwise. Nine corners become eighteen. The extremes, 304 across
// and 178 to -130 in height, match the plate's rectangle; beyond it the texture would not reach.
Outline plateOutline() {
    const Outline right{{120, 178}, {172, 172}, {226, 158}, {256, 140}, {284, 102},
                        {299, 62},  {304, 20},  {296, -60}, {250, -130}};
    Outline outline = right;
    for (auto corner = right.rbegin(); corner != right.rend(); ++corner) outline.emplace_back(-corner->x, corner->y);
    return outline;
}

/// A slab whose face lies `height` before its foot. `picture` is the part of the plane that the whole texture covers.
/// The dashboard is unlit, so that it reads the same at every heading; its shading is in the vertices.
Geometry slab(const Outline& outline, float height, const Rect& picture) {
    Geometry geometry{.slots = {{}}};
    std::vector<std::uint32_t>& indices = geometry.slots[0];
    const auto add = [&](Vec2 point, float z, float shade) {
        geometry.vertices.push_back(
            {{point, z}, -kForward, (point - picture.min) / picture.size(), {shade, shade, shade}});
    };
    const auto corners = static_cast<std::uint32_t>(outline.size());
    for (const Vec2& corner : outline) add(corner, -height, 1);
    // A fan from the first corner, which fills the outline correctly because it is convex: six
    // corners give four triangles.
    for (std::uint32_t i = 1; i + 1 < corners; ++i) indices.insert(indices.end(), {0, i, i + 1});

    // A flat shape gets no walls. Walls have vertices of their own, because their shade differs
    // from the face's and from edge to edge.
    for (std::uint32_t i = 0; height > 0 && i < corners; ++i) {
        const Vec2 from = outline[i];
        const Vec2 to = outline[(i + 1) % corners];
        // Clockwise, an upper edge runs to the right and a lower one to the left, so the light
        // seems to come from above: the top wall gets 0.7, the bottom one 0.3, and a vertical one
        // 0.5. The foot has half of that.
        const float shade = 0.5f + 0.2f * glm::normalize(to - from).x;
        const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
        add(from, 0, shade * 0.5f);
        add(to, 0, shade * 0.5f);
        add(to, -height, shade);
        add(from, -height, shade);
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return geometry;
}

// Components must lie between 0 and 1: a brighter one, such as 1.9, would print three digits and
// spoil the colour.
std::string svgColor(Color color) {
    return fmt::format("#{:02X}{:02X}{:02X}", roundToInt(color.r * 255), roundToInt(color.g * 255),
                       roundToInt(color.b * 255));
}

// After the M, further pairs count as lines, and Z closes the figure. Each result is complete in
// itself, so several can be strung together into one path.
std::string pathAround(const Outline& outline) {
    std::string path = "M";
    for (const Vec2& corner : outline) path += fmt::format("{:.1f},{:.1f} ", corner.x, corner.y);
    return path + "Z";
}

std::string svgShape(std::string_view path, std::string_view style) {
    return fmt::format(R"(<path d="{}" stroke-linejoin="round" {}/>)", path, style);
}

std::string svgPolygon(const Outline& outline, std::string_view style) { return svgShape(pathAround(outline), style); }

// The two heights are in the coordinates of the shape that uses the gradient, so they follow that
// shape's own transform.
std::string svgGradient(std::string_view id, float fromY, Color from, float toY, Color to) {
    return fmt::format(
        R"(<defs><linearGradient id="{}" gradientUnits="userSpaceOnUse" x1="0" x2="0" y1="{}" y2="{}">)"
        R"(<stop offset="0" stop-color="{}"/><stop offset="1" stop-color="{}"/></linearGradient></defs>)",
        id, fromY, toY, svgColor(from), svgColor(to));
}

std::string svgStroke(std::string_view path, float width = 15, Color color = theme::kText) {
    return fmt::format(R"(<path d="{}" fill="none" stroke="{}" stroke-width="{}" stroke-linecap="round" )"
                       R"(stroke-linejoin="round"/>)",
                       path, svgColor(color), width);
}

/// A line that ends in an arrowhead at `tip`, turned `angle` from straight up.
std::string svgArrow(std::string_view line, Vec2 tip, int angle, Color color = theme::kText) {
    // The head is drawn with its tip at the origin and its base 28 below, then turned about the
    // tip and moved into place. The forward arrow's shaft ends at -34 and its head's base lies at
    // -32, so they join without a gap.
    return svgStroke(line, 14, color) +
           fmt::format(R"svg(<path transform="translate({0} {1}) rotate({2})" d="M0 0L22 28H-22Z" fill="{3}" )svg"
                       R"(stroke="{3}" stroke-width="4" stroke-linejoin="round"/>)",
                       tip.x, tip.y, angle, svgColor(color));
}

/// Drawn for the left side; the lower third is left to the key's name.
std::string symbolOf(std::string_view name) {
    // Left and right moves share a picture, which the caller mirrors. A name without a picture
    // gives an empty string; those buttons have a caption instead.
    if (name == "F") return svgArrow("M0 18V-34", {0, -60}, 0);
    if (name == "L1" || name == "R1") return svgArrow("M20 18V2L-16 -19V-34", {-16, -60}, 0);
    // The tutorial's voice tells the turns by their yellow arrows.
    if (name == "L2" || name == "R2") return svgArrow("M24 18V-10L-18 -34", {-40, -47}, -60, theme::kGold);
    if (name == "B") return svgStroke("M-27 -18H27");
    if (name == "S") return svgStroke("M-27 -18H27M0 -45V9");
    if (name.ends_with("Mirror")) {
        return svgStroke("M-18 -22Q14 -56 46 -22Q14 12 -18 -22ZM-40 -38L-54 -22L-40 -6", 8) +
               R"(<circle cx="10" cy="-22" r="10" fill="#F4F7FB"/>)";
    }
    return {};
}

std::string faceSvg(int index, bool reverse) {
    const Button& button = kButtons[index];
    // The selection colour is what marks a button as a move, so a button given that colour also
    // turns round in reverse. Flipping alone would push the picture down onto the key's name; the
    // shift by -36 takes the forward arrow's span of -60 to 18 to -54 to 24.
    const bool backwards = reverse && button.color == theme::kSelection;
    const Color color = backwards ? kReverseColor : button.color;
    const std::string fill = fmt::format("face{}", index);
    // Button 5 falls in column 1, row 1, so its face is centred at (300, 300).
    const Vec2 center = (Vec2(index % kFaceColumns, index / kFaceColumns) + 0.5f) * kFaceSize;
    return svgGradient(fill, -80, theme::kInk.mixed(color, 0.4f), 80, theme::kInk.mixed(color, 0.1f)) +
           fmt::format(R"svg(<g transform="translate({} {})">)svg", center.x, center.y) +
           svgPolygon(polygon(6, kFaceSize / 2), fmt::format(R"(fill="{}")", svgColor(color))) +
           svgPolygon(polygon(6, kFaceRadius - 8), fmt::format(R"svg(fill="url(#{})")svg", fill)) +
           fmt::format(R"svg(<g transform="translate(0 {}) scale({} {})">{}</g></g>)svg", backwards ? -36 : 0,
                       button.center.x > 0 ? -1 : 1, backwards ? -1 : 1, symbolOf(button.name));
}

std::string socketsSvg() {
    constexpr std::string_view kSocket = R"(fill="#080C14" stroke="#34435F" stroke-width="1.2")";
    // One shape for all: each costs a pass over the whole picture, while the race is waiting to start.
    std::string sockets;
    // Two units wider than the button, so that a thin dark rim stays visible around it.
    for (const Button& button : kButtons) sockets += pathAround(polygon(6, button.radius + 2, button.center));
    for (int light = 0; light <= kTimeOutLight; ++light) {
        sockets += pathAround(polygon(24, kLightRadius + 1.5f, lightCenter(light)));
    }
    std::string svg = svgShape(sockets, kSocket);
    svg += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" rx="8" {}/>)", kScreen.min.x, kScreen.min.y,
                       kScreen.width(), kScreen.height(), kSocket);
    return svg + fmt::format(R"(<path d="M-30 {0}V{1}M30 {0}V{1}" stroke="#223049" stroke-width="1.2"/>)",
                             kScreen.min.y + 8, kScreen.max.y - 8);
}

Outline scaled(Outline outline, Vec2 factor) {
    for (Vec2& corner : outline) corner *= factor;
    return outline;
}

}  // namespace

MeshRef plateMesh() {
    return Mesh::make([] { return slab(plateOutline(), 0, kPlate); });
}

TextureRef plateTexture() {
    constexpr float kSharpness = 2;
    // The plate of 608 by 308 units becomes a picture of 1216 by 616. Scaling by 2 and -2 after
    // the shift takes its upper left corner, (-304, 178), to the picture's origin and turns y
    // downwards.
    const Vec2 size = kPlate.size() * kSharpness;
    return Texture::fromSvg(fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">)"
                                        R"(<rect width="{0}" height="{1}" fill="#090D15"/>)",
                                        size.x, size.y) +
                            svgGradient("plate", kPlate.max.y, Color::hex(0x2B3852), 0, Color::hex(0x101725)) +
                            fmt::format(R"svg(<g transform="scale({0} -{0}) translate({1} {2})">)svg", kSharpness,
                                        -kPlate.min.x, -kPlate.max.y) +
                            svgPolygon(scaled(plateOutline(), {0.982f, 0.975f}),
                                       R"svg(fill="url(#plate)" stroke="#4A5C80" stroke-width="1.5")svg") +
                            socketsSvg() + "</g></svg>");
}

MeshRef buttonMesh(int index) {
    return Mesh::make([index] {
        const float radius = kButtons[index].radius;
        // The size of a cell in the button's own units: for radius 36 it is 75, which makes the
        // face's hexagon of 96 fit the mesh exactly.
        const float cell = kFaceSize * radius / kFaceRadius;
        // Where the sheet's lower left corner lies when this button's cell is centred on the
        // origin. Rows are counted from the bottom here, as v rises upwards: button 0 gets (-37.5,
        // -187.5), which puts its centre at v = 187.5 / 225, in the top row.
        const Vec2 corner = -cell * (Vec2(index % kFaceColumns, kFaceRows - 1 - index / kFaceColumns) + 0.5f);
        return slab(polygon(6, radius), kButtonHeight, {corner, corner + cell * Vec2(kFaceColumns, kFaceRows)});
    });
}

// Both versions keep each face in the same cell, so the car can exchange one texture for the other
// without touching the meshes.
TextureRef faceTexture(bool reverse) {
    std::string svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">)",
                                  kFaceColumns * kFaceSize, kFaceRows * kFaceSize);
    for (int index = 0; index < std::ssize(kButtons); ++index) svg += faceSvg(index, reverse);
    return Texture::fromSvg(svg + "</svg>");
}

MeshRef lightMesh() {
    return Mesh::make([] { return slab(polygon(24, kLightRadius), 1, kPlate); });
}

MeshRef bannerMesh(Vec2 size) {
    return Mesh::make([half = size / 2.f] {
        // The points slope at about 60 degrees: a strip of 400 by 30 has its shoulders at 191.3
        // and its tips at 200.
        const float shoulder = half.x - half.y * 0.58f;
        return slab({{half.x, 0},
                     {shoulder, -half.y},
                     {-shoulder, -half.y},
                     {-half.x, 0},
                     {-shoulder, half.y},
                     {shoulder, half.y}},
                    0, kPlate);
    });
}

}  // namespace vx::dashboard
