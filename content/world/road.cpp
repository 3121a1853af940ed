#include "content/world/road.h"

#include "content/models/palette.h"
#include "content/world/art.h"
#include "engine/render/text_3d.h"

namespace vx {
namespace {

constexpr float kSeamWidth = 0.019f;
/// A flat seam that lies across the view is thinner than a pixel a few cells away; a ridge stays in sight.
constexpr float kSeamHeight = 0.009f;
/// Pieces and curbs lie a little off the lattice, and would otherwise show cracks.
constexpr float kOverlap = 0.004f;

// The columns of the curb's texture.
constexpr Vec2 kRedSpot{0.125f, 0.5f};
constexpr Vec2 kWhiteSpot{0.375f, 0.5f};
constexpr Vec2 kGravelSpot{0.625f, 0.5f};
constexpr Vec2 kConcreteSpot{0.875f, 0.5f};

/// The curb along one side, in two blocks. It rises from the road to a ridge and drops to the verge.
void drawCurbSide(MeshBuilder& mesh, int side, SideSet roadSides) {
    const Polygon corners = regularPolygon(kZero, kCellRadius, 6);
    // Where the curb goes on round the corner it is mitred; where it ends it follows the cell's edge, and there meets
    // the curb of the next cell.
    const auto inward = [&](int corner, int otherSide, int otherCorner) {
        return roadSides >> otherSide % 6 & 1 ? -corners[corner % 6] : corners[otherCorner % 6] - corners[corner % 6];
    };
    const Vec3 startInward = inward(side, side + 5, side + 5);
    const Vec3 endInward = inward(side + 1, side + 1, side + 2);
    const auto point = [&](float along, Vec2 profile) {
        return glm::mix(corners[side] + startInward * profile.x, corners[(side + 1) % 6] + endInward * profile.x,
                        along) +
               kUp * profile.y;
    };
    constexpr std::array<Vec2, 3> kProfile{{{0, 0.006f}, {0.3f, 0.034f}, {0.42f, 0}}};
    for (const float from : {0.f, 0.5f}) {
        mesh.uv(from == 0 ? kRedSpot : kWhiteSpot);
        for (std::size_t i = 1; i < kProfile.size(); ++i) {
            const float to = from + 0.5f;
            mesh.polygon({point(from, kProfile[i - 1]), point(to, kProfile[i - 1]), point(to, kProfile[i]),
                          point(from, kProfile[i])});
        }
    }
}

}  // namespace

MeshRef pieceMesh(const std::string& name, Drawing draw) {
    return sharedMesh(name, [draw = std::move(draw)](MeshBuilder& mesh) {
        mesh.within({.scale = Vec3(1 / kRaceScale)}, [&] { draw(mesh); });
    });
}

void drawCell(MeshBuilder& mesh, Hex cell, Color surface) {
    const Vec3 center = centerOf(cell);
    const Polygon inner = regularPolygon(center, kCellRadius - kSeamWidth, 6);
    // Three shades, so that no cell has the shade of a neighbour: it makes them easier to count.
    const auto shade = static_cast<float>(((cell.q - cell.r) % 3 + 3) % 3);
    mesh.color(surface.mixed(kWhite, 0.017f * shade)).polygon(inner);
    mesh.color(palette::kSeam);
    mesh.skin({regularPolygon(center + kUp * kSeamHeight, kCellRadius + kOverlap, 6), inner}, Shading::Smooth);
}

void drawArrowhead(MeshBuilder& mesh, float halfWidth) {
    mesh.within({.scale = Vec3(halfWidth)}, [&] {
        mesh.bothSides([&] { mesh.polygon({{0, 0, 1}, {1, 0, -0.15f}, {1, 0, -0.85f}, {0, 0, 0.3f}}); });
    });
}

void drawCurb(MeshBuilder& mesh, Hex cell, SideSet roadSides, Verge verge) {
    mesh.color(kWhite).at(centerOf(cell), 0, [&] {
        mesh.uv(verge == Verge::Gravel ? kGravelSpot : kConcreteSpot);
        mesh.polygon(regularPolygon(kUp * -0.004f, kCellRadius + 8 * kOverlap, 6));
        for (int side = 0; side < 6; ++side) {
            if (roadSides >> side & 1) drawCurbSide(mesh, side, roadSides);
        }
    });
}

MaterialRef curbMaterial() { return sharedMaterial({.name = "curb", .texture = curbTexture()}); }

void markOverhead(Object& object) {
    for (const auto& renderer : object.findAllBelow<MeshRenderer>()) renderer->layers = kOverheadView;
    for (const auto& text : object.findAllBelow<Text3D>()) text->layers = kOverheadView;
}

void addHighlights(Object& piece, const std::string& shapeName, const std::vector<Hex>& cells) {
    const MeshRef shape = pieceMesh(shapeName + " highlight", [cells](MeshBuilder& mesh) {
        for (const Hex cell : cells) mesh.polygon(regularPolygon(centerOf(cell) + kUp * 0.06f, kCellRadius * 0.93f, 6));
    });
    const auto add = [&](const std::string& name, Color color) {
        const MaterialRef tint =
            sharedMaterial({.name = name + " tint", .color = color.withAlpha(0.75f), .unlit = true});
        show(piece.addChild(name).setActive(false), shape, {tint}, Shadow::None);
    };
    add("red", palette::kAccent);
    add("green", palette::kGo);
    add("yellow", palette::kGold);
}

}  // namespace vx
