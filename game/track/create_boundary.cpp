/*
 * Gives each "wp" cell a curb tile on every side where no closing neighbour lies, then flanks the
 * old sector pieces with unseen walls. For a cell, the nearby colliders are first turned into six
 * taken flags, and the sides left over are handed on as angles to the step that creates a tile.
 * All tiles hang below "bounds", which is moved under the current track before the first is
 * placed.
 */
#include "game/track/create_boundary.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "game/track/lattice.h"
#include "game/track/layers.h"

namespace vx {
namespace {

// A little more than the one step of 0.0179 to an adjacent cell, so that the sphere reaches all
// six.
constexpr float kNeighbourReach = 0.02f;
constexpr float kTileDistance = 0.0179f;
constexpr float kWallDistance = 0.0358f;
constexpr float kTileSize = 0.01f;
constexpr float kTileSink = 0.0016f;

bool closesSide(const Object& neighbour) {
    constexpr std::array<std::string_view, 6> kTags{"boundry", "wp", "wpgoline", "pit_r", "pit_f", "bigbill"};
    return std::ranges::find(kTags, neighbour.tag) != kTags.end();
}

std::array<bool, 6> takenSides(Vec3 cell) {
    std::array<bool, 6> taken{};
    for (const Ref<Object>& neighbour : overlapSphere(cell, kNeighbourReach)) {
        // The sphere also finds what stands on the cell itself, which has no heading from it.
        if (!closesSide(*neighbour) || samePosition(neighbour->position(), cell)) continue;
        // A neighbour at 92 degrees is 2 off side 1, at 90, and takes it. The windows span 20 to
        // 340 degrees at most, so a plain difference does without wrapping at 360.
        const auto heading = static_cast<float>(roundToInt(headingOf(neighbour->position() - cell)));
        for (int side = 0; side < 6; ++side) taken[side] |= std::abs(heading - headingOfStep(side)) < 10;
    }
    return taken;
}

}  // namespace

void CreateBoundary::placeBoundaryTiles(const Ref<Object>& trackObj) {
    if (trackObj) track_ = trackObj;
    if (!track_) track_ = findObject("Track");
    if (!boundParent) boundParent = findObject("bounds");
    if (!boundParent) boundParent = createObject("bounds");
    boundParent->setParent(*track_);

    for (const Ref<Object>& cell : findAllWithTag("wp")) closeOpenSides(cell->position());
    wallOldSectorPieces();
}

void CreateBoundary::closeOpenSides(Vec3 cell) {
    const std::array<bool, 6> taken = takenSides(cell);
    for (int side = 0; side < 6; ++side) {
        // `placeTile` adds the 90 degrees back: side 0 passes -60 and its tile lies at heading 30.
        if (!taken[side]) placeTile(headingOfStep(side) - 90, cell, false);
    }
}

void CreateBoundary::wallOldSectorPieces() {
    logInfo("Placing sector tiles");
    for (const Ref<Object>& piece : findAllWithTag("FixedOld")) {
        if (piece->name != "sectorPiece2(Clone)" && piece->name != "sectorPiece2") continue;
        logInfo("Can place");
        // The two calls put walls at yaw + 90 and yaw + 270, on opposite sides of the piece.
        placeTile(piece->yaw(), piece->position(), true);
        placeTile(piece->yaw() + 180, piece->position(), true);
    }
}

void CreateBoundary::placeTile(float angle, Vec3 position, bool ignoreOveride) {
    const Vec3 spot = position + headingVector(angle + 90) * (ignoreOveride ? kWallDistance : kTileDistance);
    // "boundary" is not the curbs' tag, and must not become it: this reach would then drop most of them.
    const auto isDuplicate = [](const Ref<Object>& other) { return other->tag == "boundary"; };
    if (!ignoreOveride && std::ranges::any_of(overlapSphere({spot.x, 0.01f, spot.z}, 0.05f), isDuplicate)) {
        return logInfo("Found duplicate");
    }

    Object& tile = instantiate(boundaryObj, {spot.x, 0, spot.z}, kNoRotation);
    tile.add<Collider>(Box{Vec3(kTileSize)}, kCurbLayer);
    tile.setParent(boundParent);
    tile.setLocalPosition(tile.localPosition() - kUp * kTileSink);
    if (!ignoreOveride) return;
    // Scene objects: every part of the tile is hidden, whatever it is.
    for (const Object* part : tile.childList()) {
        // Only the renderers are switched off; the tile keeps its collider.
        if (const auto renderer = part->find<MeshRenderer>()) renderer->setEnabled(false);
    }
}

}  // namespace vx
