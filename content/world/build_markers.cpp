/*
 * Draws the aids a player sees while laying track: lit candidate cells, the marker dragged over
 * them, and curbs that follow the road as it grows. The marker's small sphere touches a
 * candidate's box, and Footprint then turns on the outline of the whole piece. CurbPreview works
 * apart from them: late in the frame it compares the lane pieces under "Track" and the candidate
 * cells with the lists it kept, and rebuilds its mesh through drawCurbs when either has changed.
 */
#include "content/world/build_markers.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/models/palette.h"
#include "content/world/pit_layout.h"
#include "content/world/road.h"
#include "game/track/candidate_cells.h"
#include "game/track/layers.h"
#include "game/track/moveable_peice.h"
#include "game/track/piece_geometry.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

MaterialRef overlayMaterial() { return sharedMaterial({.name = "overlay", .unlit = true, .transparent = true}); }

void drawHexagon(MeshBuilder& mesh, Vec3 center, float size) {
    mesh.polygon(regularPolygon(center, kCellRadius * size, 6));
}

void drawHexRing(MeshBuilder& mesh, Vec3 center, float outer, float inner) {
    mesh.skin({regularPolygon(center, kCellRadius * outer, 6), regularPolygon(center, kCellRadius * inner, 6)},
              Shading::Flat);
}

/// Swells and shrinks its object a little, to catch the eye.
class Pulse final : public Component {
    // The factor runs from 0.94 to 1.06 and repeats about every 1.26 seconds (2 pi / 5). It
    // replaces the local scale, so an object with a size of its own needs a parent to hold that
    // size.
    void onUpdate() override { object().setLocalScale(1 + 0.06f * std::sin(timeSinceSceneLoad() * 5)); }
};

/// Shows where the whole piece would lie while the marker is over a candidate cell.
class Footprint final : public Component {
    void onTriggerEnter(Object&) override { object().child("7_piece").setActive(true); }
    void onTriggerExit(Object&) override { object().child("7_piece").setActive(false); }
};

void buildCandidateCell(Object& cell) {
    const MeshRef lamp = pieceMesh("candidate", [](MeshBuilder& mesh) {
        // The rings and the hexagon share one height and meet at 0.85 and 0.73 without
        // overlapping, so no two of them fight for the same pixels.
        drawHexRing(mesh.color(palette::kInk), kUp * 0.1f, 0.93f, 0.85f);
        drawHexRing(mesh.color(kWhite), kUp * 0.1f, 0.85f, 0.73f);
        drawHexagon(mesh.color(palette::kSkyBlue), kUp * 0.1f, 0.73f);
    });
    // The pulse sits on the lamp alone; on the cell it would also scale the footprint.
    show(cell.addChild("lamp"), lamp, {glowingMaterial()}, Shadow::None).object().add<Pulse>();
    const MeshRef footprint = pieceMesh("footprint", [](MeshBuilder& mesh) {
        // kHexSteps leaves out the centre, so the lamp stays in sight inside the footprint.
        for (const Hex step : kHexSteps) drawHexagon(mesh.color(palette::kTarmac), centerOf(step) + kUp * 0.2f, 0.97f);
    });
    // Footprint finds this child by name, so the strings must match.
    show(cell.addChild("7_piece").setActive(false), footprint, {mattMaterial()}, Shadow::None);
    cell.add<Collider>(Box{{0.007f, 0.2f, 0.006f}}, kCandidateLayer);
    cell.add<Footprint>();
}

void buildPinnedCandidateCell(Object& cell) {
    buildCandidateCell(cell);
    const MeshRef pin = pieceMesh("candidate pin", [](MeshBuilder& mesh) {
        constexpr Vec3 kAboveCarriedPiece{0, 2, 0};
        drawHexRing(mesh.color(kWhite), kAboveCarriedPiece, 0.52f, 0.42f);
        drawHexagon(mesh.color(palette::kSkyBlue), kAboveCarriedPiece, 0.42f);
    });
    show(cell.addChild("pin"), pin, {glowingMaterial()}, Shadow::None);
}

/// See-through, and open in the middle, so that the cell that it is aimed at stays in sight.
void drawMarker(MeshBuilder& mesh) {
    for (const Hex step : kHexSteps) {
        drawHexRing(mesh.color(kWhite), centerOf(step), 1, 0.88f);
        drawHexagon(mesh.color(kWhite.withAlpha(0.62f)), centerOf(step), 0.88f);
    }
}

void drawGrip(MeshBuilder& mesh) {
    drawHexRing(mesh.color(kWhite), kUp * 0.1f, 1.06f, 0.9f);
    for (int side = 0; side < 6; ++side) {
        mesh.at(centerOf(kHexSteps[side]) + kUp * 0.1f, headingOfStep(side), [&] { drawArrowhead(mesh, 0.2f); });
    }
}

// Each lattice row is shifted by half a pitch, so half of r comes off x. An offset of 2.5 pitches
// and one row gives r = 1 and q = 2.5 - 0.5 = 2. The halving is done in float, or odd rows would
// lose their half pitch.
Hex nearestCell(Vec3 position) {
    const Vec3 offset = position - kPitPosition;
    const int r = roundToInt(offset.z / kRowStep);
    return {roundToInt(offset.x / kCellPitch - static_cast<float>(r) / 2), r};
}

/// Around the pit and the lane pieces at `centers`, but not where a piece on one of `openings` would lie.
void drawCurbs(MeshBuilder& mesh, const std::vector<Vec3>& centers, const std::vector<Vec3>& openings) {
    // The key is the rounded cell, but the value keeps the piece's own position, so the curbs
    // follow pieces that lie slightly off the lattice.
    std::map<Hex, Vec3> road;
    for (const Hex cell : pitPieceCells()) road[cell] = kPitPosition + offsetOf(cell);
    for (const Vec3 center : centers) {
        road[nearestCell(center)] = center;
        for (const Hex step : kHexSteps) road[nearestCell(center) + step] = center + offsetOf(step);
    }
    std::map<Hex, std::pair<Vec3, SideSet>> curbs;
    for (const auto& [cell, position] : road) {
        for (int side = 0; side < 6; ++side) {
            // The neighbour sees this road cell from the opposite side, hence side + 3: side 4
            // sets bit (4 + 3) % 6 = 1. A cell beside several road cells gathers a bit for each,
            // and takes its place from the last one visited.
            auto& [place, roadSides] = curbs[cell + kHexSteps[side]];
            place = position + offsetOf(kHexSteps[side]);
            roadSides |= 1u << (side + 3) % 6;
        }
    }
    for (const auto& [cell, curb] : curbs) {
        // A piece's outer cells lie one pitch from its centre and the next ring starts at about
        // 1.73 pitches, so 1.3 separates the two.
        const auto covers = [&](Vec3 opening) { return levelDistance(opening, curb.first) < 1.3f * kCellPitch; };
        // Road cells are neighbours of each other and so have entries in curbs too; they are
        // dropped here.
        if (road.contains(cell) || std::ranges::count(kPitCurbs, cell) || std::ranges::count(kGatePosts, cell))
            continue;
        if (std::ranges::any_of(openings, covers)) continue;
        mesh.within({curb.first * Vec3(1, 0, 1), kNoRotation, Vec3(1 / kRaceScale)},
                    [&] { drawCurb(mesh, {}, curb.second, Verge::Gravel); });
    }
}

class CurbPreview final : public Component {
    void onLateUpdate() override {
        const Ref<Object> track = findObject("Track");
        // While the track is missing or scaled, the last mesh stays as it is.
        if (!track || track->scale() != kOne) return;
        std::vector<Vec3> centers, openings;
        for (const Object* piece : track->childList()) {
            if (piece->tag != kMoveableTag && piece->name != kPitPieceName) centers.push_back(piece->position());
        }
        for (const Ref<Object>& cell : candidateCells()) openings.push_back(cell->position());
        if (centers == centers_ && openings == openings_) return;
        centers_ = centers;
        openings_ = openings;
        // The lambda captures copies, as the local lists end with this call. Without a lane piece
        // there is no mesh, not even around the pit.
        object().get<MeshRenderer>().mesh =
            centers.empty() ? nullptr : lazyMesh([=](MeshBuilder& mesh) { drawCurbs(mesh, centers, openings); });
    }

    std::vector<Vec3> centers_, openings_;
};

}  // namespace

Prefab candidateCell() { return {"gridPiece", buildCandidateCell}; }

Prefab pinnedCandidateCell() { return {"gridPiece", buildPinnedCandidateCell}; }

Moveable_Peice& addPlacementMarker(Hex cell) {
    Object& marker = createObject("Marker", "movable_peice").setActive(false);
    marker.setPosition(piecePosition(cell) + kUp * 0.07f);
    show(marker.addChild("piece"), pieceMesh("marker", drawMarker), {overlayMaterial()}, Shadow::None);
    show(marker.addChild("grip"), pieceMesh("marker grip", drawGrip), {glowingMaterial()}, Shadow::None);
    // The small sphere touches one candidate at a time; the large one lets the player take hold anywhere.
    marker.add<Collider>(Sphere{0.0045f}, kDefaultLayer, kPlacementMarkerWatches);
    marker.add<Collider>(Sphere{0.028f});
    return marker.add<Moveable_Peice>();
}

void addCurbPreview() {
    // The empty mesh still brings the MeshRenderer that CurbPreview fills later.
    show(createObject("CurbPreview"), {}, {curbMaterial()}, Shadow::None).object().add<CurbPreview>();
}

}  // namespace vx
