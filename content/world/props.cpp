/*
 * Draws the scenery around a circuit, from trees to grandstands, and wraps a drawing as a mesh
 * with its materials. Painted shapes go to slot 0 and pictures from the banner sheet to slot 1; a
 * drawing that changes to slot 1 for a picture goes back to slot 0 afterwards. Variety comes from
 * the Random that is passed in. Its draws are used up in order, so adding, removing or moving one
 * changes everything drawn after it from the same generator.
 */
#include "content/world/props.h"

#include <array>
#include <cmath>

#include "content/models/palette.h"
#include "content/models/shared.h"

namespace vx {
namespace {

using namespace palette;

// Also the index of the banner material in propMaterials.
constexpr int kBannerSlot = 1;
/// The sheet holds two columns of four pictures: the banners, and last two rows of spectators.
constexpr int kBanners = 7;
constexpr Vec2 kSheetCell{0.5f, 0.25f};
// Position matters in two places: drawGrandstand picks entry 0 or 3 for its canopy, and
// drawPaddock parks one lorry per entry.
constexpr std::array kTeamColors{kAccent, kGold, kSkyBlue, Color::hex(0x1F7BFF), Color::hex(0xFF8214), kGo};
// Entries 1 and 3 are used by index too, as the darkest green for the firs' lower tiers and the
// lightest for the tops of crowns.
constexpr std::array kLeaves{Color::hex(0x2E8F48), Color::hex(0x237A41), Color::hex(0x49A53F), Color::hex(0x6DB33C)};

template <std::size_t N>
Color anyOf(const std::array<Color, N>& colors, Random& random) {
    // The upper end of `range` is left out, so N is never an index. In the same way `range(0, 2)`
    // is an even choice between 0 and 1.
    return colors[random.range(0, static_cast<int>(N))];
}

// Pictures are counted from the top left, but v grows upwards: picture 0 starts at (0, 0.75),
// picture 7 at (0.5, 0).
Vec2 sheetCorner(int picture) { return Vec2(picture % 2, 3 - picture / 2) * kSheetCell; }

void drawFlag(MeshBuilder& mesh, Vec3 foot, float height, Color color) {
    mesh.color(kPaint).tube({foot, foot + kUp * height}, 0.014f, 3);
    mesh.color(color);
    // The cloth's upper edge. It sags with the square of the distance from the pole, 0.108 at the
    // far end, and the sine makes it wave.
    const auto hem = [&](float i) { return foot + Vec3(0.13f * i, height - 0.012f * i * i, 0.04f * std::sin(i * 2)); };
    for (float i = 0; i < 3; ++i) {
        const Vec3 drop = kUp * -0.26f;
        mesh.polygon({hem(i) + drop, hem(i), hem(i + 1), hem(i + 1) + drop});
        // The same corners in reverse order, so that the cloth is seen from behind as well.
        mesh.polygon({hem(i + 1) + drop, hem(i + 1), hem(i), hem(i) + drop});
    }
}

/// A lumpy ball of triangles, lighter towards its top.
void drawCrown(MeshBuilder& mesh, Vec3 center, float radius, Color color, Random& random) {
    constexpr int kSides = 5;
    Polygon low = regularPolygon(center - kUp * radius * 0.42f, radius * 0.95f, kSides);
    Polygon high = regularPolygon(center + kUp * radius * 0.42f, radius * 0.85f, kSides, 180.f / kSides);
    for (Polygon* ring : {&low, &high}) {
        // Moves each corner to between 0.9 and 1.2 of its distance from the centre. This is done
        // before any triangle is drawn, so that neighbouring triangles share the moved corners and
        // leave no gaps.
        for (Vec3& corner : *ring) corner = glm::mix(center, corner, random.range(0.9f, 1.2f));
    }
    // Four triangles a side: one to the bottom point, two for the band between the rings, one to
    // the top point. The upper ring is turned by half a side, which lets the band zigzag.
    for (int i = 0; i < kSides; ++i) {
        const int next = (i + 1) % kSides;
        mesh.color(color).polygon({center - kUp * radius * 0.8f, low[next], low[i]});
        mesh.polygon({low[i], low[next], high[i]});
        mesh.color(color.mixed(kLeaves[3], 0.3f)).polygon({high[i], low[next], high[next]});
        mesh.polygon({high[i], high[next], center + kUp * radius * 0.9f});
    }
}

void drawTerraces(MeshBuilder& mesh, Random& random) {
    // Four blocks of 1.58 make 6.32, just within the stand's full width of 6.4.
    constexpr Vec2 kBlock{1.58f, 0.24f};
    // Half of a sheet cell: picture 7 holds two rows of spectators, one above the other.
    const Vec2 strip = kSheetCell * Vec2(1, 0.5f);
    for (float row = 0; row < 7; ++row) {
        const Vec3 seats{0, 0.5f + 0.16f * row, 0.16f + 0.275f * row};
        mesh.color(kSteel).patch(seats + Vec3(0, 0.085f, 0.14f), {2 * kGrandstandSize.x - 0.1f, 0.14f});
        mesh.slot(kBannerSlot).color(kWhite).within({seats, euler(42, 0, 0)}, [&] {
            for (const float block : {-1.5f, -0.5f, 0.5f, 1.5f}) {
                // Either row, either way round, so that the crowd does not repeat to the eye.
                Vec2 from =
                    sheetCorner(kBanners) + Vec2(0.002f, strip.y * static_cast<float>(random.range(0, 2)) + 0.003f);
                // `from` has already moved in by (0.002, 0.003); taking off twice that leaves the
                // same margin at the far edges, so that the neighbouring picture does not show.
                Vec2 to = from + strip - Vec2(0.004f, 0.006f);
                // Swapping only u mirrors the crowd without turning it upside down.
                if (random.range(0, 2)) std::swap(from.x, to.x);
                mesh.picture(kRight * block * kBlock.x, kBlock, from, to);
            }
        });
        // The next row's steel, and whatever the caller draws next, belong to the painted slot.
        mesh.slot(0);
    }
}

void drawCanopy(MeshBuilder& mesh, Color color) {
    constexpr int kBays = 8;
    const float bay = 2 * kGrandstandSize.x / kBays;
    for (int i = 0; i < kBays; ++i) {
        const float x = bay * static_cast<float>(i) - kGrandstandSize.x;
        mesh.color(i % 2 ? kPaint : color);
        mesh.prism({{x, 2.2f, 1.15f}, {x, 1.95f, 2.25f}, {x + bay, 1.95f, 2.25f}, {x + bay, 2.2f, 1.15f}}, 0.07f);
    }
    for (const float x : {-1.f, -0.33f, 0.33f, 1.f}) {
        // Scales the posts to just inside the roof's ends: the outer ones stand at 3.1 of 3.2.
        const float post = x * (kGrandstandSize.x - 0.1f);
        mesh.color(kPaint).tube({{post, 0, 2.1f}, {post, 1.65f, 2.1f}, {post, 2.08f, 1.35f}}, 0.04f);
    }
}

}  // namespace

MeshRef propMesh(std::function<void(MeshBuilder&)> draw) {
    // The drawing is moved into the callback, which may outlive this call, so `draw` should own
    // what it needs and not refer to the caller's locals.
    return Mesh::make([draw = std::move(draw)] {
        MeshBuilder builder;
        draw(builder);
        Geometry geometry = builder.finish();
        // A renderer with more materials than the mesh has slots would lay the banners over everything.
        geometry.slots.resize(kBannerSlot + 1);
        return geometry;
    });
}

std::vector<MaterialRef> propMaterials() {
    // The order is that of the slots: 0 for paint, 1 for kBannerSlot.
    return {mattMaterial(),
            sharedMaterial(
                {.name = "banners", .texture = assetTexture("world/banners.svg"), .emission = {0.1f, 0.1f, 0.1f}})};
}

// `banner` runs from 0 to 6, since picture 7 is the crowd. White lets the sheet's own colours
// through. The brush is left white and in slot 0 whatever it was before, so callers set their
// colour again.
void drawBanner(MeshBuilder& mesh, Vec3 center, float width, int banner) {
    const Vec2 corner = sheetCorner(banner);
    const Vec2 margin{0.004f, 0.008f};
    mesh.slot(kBannerSlot)
        .color(kWhite)
        .picture(center, {width, width / 4}, corner + margin, corner + kSheetCell - margin);
    mesh.slot(0);
}

void drawMechanic(MeshBuilder& mesh, Vec3 feet, int helmetSlot) {
    mesh.at(feet, 0, [&] {
        mesh.bothSides([&] {
            mesh.tube({{0.022f, 0, 0}, {0.016f, 0.13f, 0}}, 0.016f);
            mesh.tube({{0.034f, 0.21f, 0}, {0.054f, 0.16f, 0}, {0.045f, 0.125f, -0.03f}}, 0.012f);
        });
        mesh.ellipsoid({0, 0.17f, 0}, {0.042f, 0.066f, 0.03f}, 6);
        // The brush stays in the helmet's slot with another colour, so a caller has to set both
        // again before the next pair of overalls.
        mesh.slot(helmetSlot).color(kPaint).ellipsoid({0, 0.255f, 0}, Vec3(0.03f), 8);
        mesh.color(kInk).box({0, 0.257f, -0.02f}, {0.04f, 0.016f, 0.022f});
    });
}

void drawTyreStack(MeshBuilder& mesh, Vec3 base, float radius, int tyres, Color color) {
    constexpr int kSides = 8;
    const float width = radius * 0.8f;
    for (int i = 0; i < tyres; ++i) {
        // Only the topmost tyre takes the caller's colour.
        mesh.color(i == tyres - 1 ? color : kRubber).at(base + kUp * (width * static_cast<float>(i)), 0, [&] {
            mesh.lathe({{radius * 0.94f, 0}, {radius, width * 0.8f}, {radius * 0.5f, width * 1.1f}}, kSides);
        });
    }
    // Closes the hole in the top tyre. Its inner rim ends 0.1 of a width above the stack and the
    // disc lies at 0.09, slightly sunk.
    const Vec3 top = base + kUp * (width * (static_cast<float>(tyres) + 0.09f));
    mesh.color(kInk).polygon(regularPolygon(top, radius * 0.52f, kSides));
}

void drawTree(MeshBuilder& mesh, Random& random) {
    const Color leaves = anyOf(kLeaves, random);
    mesh.color(Color::hex(0x75492B)).tube({kZero, kUp * 0.8f}, 0.075f, 3);
    if (random.range(0, 2)) {
        // Three cones, each starting below the tip of the one before: the first reaches from 0.35
        // to 1.4, the second starts at 0.85. The share of dark green falls from 0.8 to 0.3, so the
        // tree grows lighter upwards.
        for (float tier = 0; tier < 3; ++tier) {
            mesh.color(leaves.mixed(kLeaves[1], 0.8f - 0.25f * tier));
            mesh.lathe({{0.66f - 0.16f * tier, 0.35f + 0.5f * tier}, {0, 1.4f + 0.45f * tier}}, 6, Shading::Flat);
        }
        return;
    }
    drawCrown(mesh, {-0.05f, 1.35f, 0}, 0.72f, leaves, random);
    drawCrown(mesh, {0.42f, 0.95f, -0.2f}, 0.48f, leaves, random);
}

void drawFarTree(MeshBuilder& mesh, Random& random) {
    mesh.color(anyOf(kLeaves, random));
    // One in three is leafy; the others are firs of two cones.
    if (random.range(0, 3) == 0) return mesh.lathe({{0.3f, 0}, {0.8f, 0.7f}, {0.55f, 1.45f}, {0, 1.75f}}, 5);
    mesh.lathe({{0.68f, 0}, {0, 1.7f}}, 5);
    mesh.lathe({{0.46f, 0.95f}, {0, 2.3f}}, 5);
}

// The lower ring lies about at ground level and the bottom point below it, so the bush seems to
// grow out of the ground.
void drawBush(MeshBuilder& mesh, Random& random) { drawCrown(mesh, kUp * 0.1f, 0.24f, anyOf(kLeaves, random), random); }

void drawGrandstand(MeshBuilder& mesh, Random& random) {
    const float half = kGrandstandSize.x;
    drawTerraces(mesh, random);
    drawCanopy(mesh, kTeamColors[random.range(0, 2) * 3]);
    mesh.color(kPaint).box({0, 0.22f, 0.03f}, {2 * half, 0.44f, 0.06f});
    mesh.color(kConcrete).box({0, 0.8f, 2.02f}, {2 * half, 1.6f, 0.06f});
    mesh.bothSides(
        [&] { mesh.color(kPaint).prism({{half, 0, 0}, {half, 0.5f, 0}, {half, 1.55f, 2}, {half, 0, 2}}, 0.06f); });
    const int first = random.range(0, kBanners);
    // Four different banners in a row, wrapping after the last: starting at 5 gives 5, 6, 0, 1.
    for (int i = 0; i < 4; ++i) {
        drawBanner(mesh, {(static_cast<float>(i) - 1.5f) * 1.58f, 0.22f, -0.01f}, 1.55f, (first + i) % kBanners);
    }
    for (const float x : {-0.95f, -0.33f, 0.33f, 0.95f})
        drawFlag(mesh, {x * half, 2.1f, 1.5f}, 0.7f, anyOf(kTeamColors, random));
}

void drawHoardings(MeshBuilder& mesh, Random& random) {
    const int banner = random.range(0, kBanners);
    mesh.color(kPaint).box({0, 0.17f, 0.04f}, {2 * kHoardingsSize.x, 0.34f, 0.05f});
    for (const float yaw : {0.f, 180.f}) {
        // Turns about the middle of the board, so that each face has its banners 0.01 in front of
        // it.
        mesh.at(kForward * 0.04f, yaw, [&] {
            for (const float x : {-1.2f, 0.f, 1.2f}) drawBanner(mesh, {x, 0.18f, -0.035f}, 1.17f, banner);
        });
    }
}

void drawTyreWall(MeshBuilder& mesh, Random& random) {
    const Color color = anyOf(kTeamColors, random);
    for (int i = -4; i <= 4; ++i) {
        const float x = 0.24f * static_cast<float>(i);
        // The wall bends: the middle stack is at z = 0.2, the end ones, at x = 0.96 either way, at
        // about 0.06.
        mesh.at({x, 0, 0.2f - 0.15f * x * x}, 0, [&] {
            // For the odd stacks left of the middle the remainder is -1, which still counts as
            // true, so the colours alternate across zero and both ends have the team's colour.
            mesh.color(i % 2 ? kPaint : color).lathe({{0.125f, 0}, {0.125f, 0.17f}}, 6);
            mesh.color(kRubber).lathe({{0.125f, 0.17f}, {0.09f, 0.2f}, {0, 0.13f}}, 6);
        });
    }
}

void drawFlags(MeshBuilder& mesh, Random& random) {
    // Each cloth flies 0.39 towards +x, so these places centre the group: it reaches from -0.9 to
    // 0.89.
    for (const float x : {-0.9f, -0.2f, 0.5f}) drawFlag(mesh, {x, 0, 0.15f}, 1.5f, anyOf(kTeamColors, random));
}

void drawTower(MeshBuilder& mesh, Random& random) {
    mesh.at({0, 0, 0.9f}, 30, [&] {
        mesh.color(kPaint).lathe({{0.62f, 0}, {0.5f, 1.9f}, {0.8f, 2.15f}}, 6, Shading::Flat);
        mesh.color(kGlass).lathe({{0.8f, 2.15f}, {0.92f, 2.6f}}, 6, Shading::Flat);
        mesh.color(kAccent).lathe({{0, 2.6f}, {1.02f, 2.6f}, {1.02f, 2.72f}, {0, 2.9f}}, 6, Shading::Flat);
    });
    mesh.color(kInk).box({0, 1.45f, 0.38f}, {1.3f, 0.36f, 0.1f});
    // Hangs 0.01 in front of the board, whose face is at z = 0.33.
    drawBanner(mesh, {0, 1.45f, 0.32f}, 1.26f, 0);
    drawFlag(mesh, {0, 2.85f, 0.9f}, 0.7f, anyOf(kTeamColors, random));
}

void drawPaddock(MeshBuilder& mesh, Random&) {
    mesh.color(kConcrete.mixed(kTarmac, 0.45f))
        .patch({0, 0.012f, kPaddockSize.y / 2}, {2 * kPaddockSize.x, kPaddockSize.y});
    // Six lorries at steps of 0.82 end at 2.05 and are centred. A seventh would stand at 2.87,
    // outside kPaddockSize.x.
    float x = -2.05f;
    for (const Color color : kTeamColors) {
        mesh.color(color).bevelledBox({x, 0.38f, 0.95f}, {0.48f, 0.52f, 1.45f}, 0.04f);
        mesh.color(kPaint).bevelledBox({x, 0.31f, 1.92f}, {0.46f, 0.44f, 0.42f}, 0.08f);
        mesh.patch({x, 0.645f, 0.95f}, {0.14f, 1.3f});
        mesh.color(kRubber).box({x, 0.07f, 1.2f}, {0.42f, 0.14f, 1.6f});
        x += 0.82f;
    }
}

void drawTents(MeshBuilder& mesh, Random& random) {
    for (const float x : {-1.1f, 0.f, 1.1f}) {
        // Four-sided shapes turned by 45, so that the tents' walls lie square to the axes.
        mesh.at({x, 0, 0.6f}, 45, [&] {
            mesh.color(kPaint).lathe({{0.6f, 0}, {0.6f, 0.4f}}, 4, Shading::Flat);
            mesh.color(anyOf(kTeamColors, random)).lathe({{0.7f, 0.38f}, {0.2f, 0.66f}, {0, 0.95f}}, 4, Shading::Flat);
        });
    }
}

void drawPond(MeshBuilder& mesh, Random&) {
    // Stretches unit circles to the pond's size and moves them back by half its depth, so that it
    // starts at the origin. Height is not scaled, which keeps the three layers 0.008 apart and
    // free of flicker.
    mesh.within({{0, 0, kPondSize.y / 2}, kNoRotation, {kPondSize.x, 1, kPondSize.y / 2}}, [&] {
        mesh.color(Color::hex(0xDCCB9A)).polygon(regularPolygon(kUp * 0.008f, 1, 11));
        mesh.color(Color::hex(0x62BDE8)).polygon(regularPolygon(kUp * 0.016f, 0.9f, 11, 6));
        mesh.color(Color::hex(0x45A4DE)).polygon(regularPolygon(kUp * 0.024f, 0.66f, 9));
    });
}

}  // namespace vx
