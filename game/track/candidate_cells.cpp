/*
 * Finds the places where the next piece may go and lays a tile on each. Around the latest piece it
 * tries six straight places and a list of bent ones, and keeps those that the colliders nearby
 * allow. Tags hold the state: `kFixedTag` marks the latest piece, `kFixedOldTag` the earlier ones,
 * which block building, and `kMoveableTag` the piece in hand. `cellsThatLeadOn` tries out coming
 * turns by changing tags and positions on the real board, and puts them back before it returns.
 */
#include "game/track/candidate_cells.h"

#include <algorithm>
#include <optional>

#include "engine/core/format.h"
#include "engine/physics/collider.h"
#include "game/track/layers.h"
#include "game/track/piece_geometry.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

constexpr int kPitStageChildren = 3;
/// From a sector piece's own heading: the bent neighbours that keep clear of its posts.
constexpr std::array kBentHeadingsPastPosts{11, 169, 191, 229, 349};

enum class Joint { Straight, Bent };

// The latest piece, tagged `kFixedTag`, is not refused here, because a free cell has to touch it.
// A "tile" counts only under an "outerTile".
bool forbidsBuilding(const Object& thing) {
    if (thing.tag == "upgradelap" || thing.tag == "allowlap" || thing.tag == "blockedCell") return true;
    if (thing.name == "tile" && thing.parent() && thing.parent()->name == "outerTile") return true;
    return thing.tag == kFixedOldTag || thing.name == "garage";
}

// The angle is taken without its sign, so 30 degrees to either side count alike. At the straight
// distance a straight joint is settled by the angle alone: 60 passes, 45 fails, and the bent test
// is not tried.
bool isNeighbour(Vec3 cell, Vec3 piece, Joint joint) {
    const float distance = levelDistance(cell, piece);
    const int angle = roundToInt(std::abs(deltaAngle(0, headingOf(piece - cell))));
    if (joint == Joint::Straight && isStraightDistance(distance)) return angle % 30 == 0;
    return isBentDistance(distance, joint == Joint::Straight ? BentWindow::Narrow : BentWindow::Wide) &&
           isBentHeading(angle);
}

// One blocker is enough to refuse the cell, in whatever order the things are found. A cell with
// nothing around it is refused too, as it joins no piece.
bool isFree(Vec3 cell, Joint joint) {
    bool joined = false;
    for (const Ref<Object>& thing : overlapSphere(cell, kLanePieceRadius)) {
        if (forbidsBuilding(*thing)) return false;
        if (thing->tag == kFixedTag) joined = isNeighbour(cell, thing->position(), joint);
    }
    return joined;
}

// The piece in hand goes before the latest one. With no sector piece on either side of the joint
// there is no yaw, and the post tests are skipped.
std::optional<float> sectorYaw(const Ref<Object>& moving, const Object& latest) {
    if (moving && moving->name == kSectorPieceName) return moving->yaw();
    if (latest.name == kSectorPieceName) return latest.yaw();
    return std::nullopt;
}

// Posts come in opposite pairs: a yaw of 60 gives (1 + 1) % 3 = 2, which closes sides 2 and 5.
bool hasPostOnSide(float yaw, int side) { return (static_cast<int>(yaw / 60) + 1) % 3 == side % 3; }

// The heading is seen from the piece: 71 at a yaw of 60 gives 11, which is in the list.
bool passesPosts(float yaw, int heading) {
    const int relative = roundToInt(wrapAngle(static_cast<float>(heading) - yaw));
    if (std::ranges::find(kBentHeadingsPastPosts, relative) != kBentHeadingsPastPosts.end()) return true;
    logInfo("Ignored: " + toText(relative));
    return false;
}

std::vector<Vec3> freePlacesAround(const Object& latest) {
    const Ref<Object> moving = findWithTag(kMoveableTag);
    const std::optional<float> yaw = sectorYaw(moving, latest);
    std::vector<Vec3> places;
    for (int side = 0; side < 6; ++side) {
        const Vec3 place = latest.position() + headingVector(headingOfStep(side)) * kStraightDistance;
        if ((yaw && hasPostOnSide(*yaw, side)) || !isValidLanePiece(place, latest.position())) continue;
        if (isValidSectorPiece(moving, place) && GridPieceScript::isValidLanePiece(place)) places.push_back(place);
    }
    for (const int heading : kBentHeadings) {
        const Vec3 place = latest.position() + headingVector(static_cast<float>(heading)) * kBentDistance;
        if (yaw && !passesPosts(*yaw, heading)) continue;
        if (isValidSectorPiece(moving, place) && GridPieceSectorScript::isValidLanePiece(place))
            places.push_back(place);
    }
    return places;
}

// At the pit stage the places are fixed offsets that turn with the pit piece, and no test for free
// cells is made. Later, a board without a latest piece offers none.
std::vector<Vec3> freePlaces(const Object& track) {
    if (!isAtPitStage(track)) {
        const Ref<Object> latest = findWithTag(kFixedTag);
        return latest ? freePlacesAround(*latest) : std::vector<Vec3>();
    }
    std::vector<Vec3> places;
    for (const Vec3 offset : kPitStageOffsets) places.push_back(track.child(kPitPieceName).pose().toWorld(offset));
    return places;
}

}  // namespace

bool isAtPitStage(const Object& track) { return track.childCount() <= kPitStageChildren; }

bool GridPieceScript::isValidLanePiece(Vec3 cell) { return isFree(cell, Joint::Straight); }
bool GridPieceSectorScript::isValidLanePiece(Vec3 cell) { return isFree(cell, Joint::Bent); }

// Binds only the sector piece; any other piece, or none in hand, passes.
bool isValidSectorPiece(const Ref<Object>& sectorObject, Vec3 gridPosition) {
    if (!sectorObject || sectorObject->name != kSectorPieceName) return true;
    return std::ranges::none_of(overlapSphere(gridPosition, kLanePieceRadius),
                                [](const Ref<Object>& thing) { return thing->name == "target"; });
}

// The old tiles go first, so that no two "gridTiles" holders exist side by side. The new ones hang
// under one holder, which lets `removeCandidateCells` clear them together.
Object& layCandidateCells(const Object& track, const Prefab& gridPieceModel) {
    removeCandidateCells();
    Object& tiles = createObject("gridTiles");
    for (const Vec3 place : freePlaces(track))
        instantiate(gridPieceModel, place, kNoRotation, tiles).tag = kCandidateTag;
    return tiles;
}

void removeCandidateCells() { destroyNow(findObject("gridTiles")); }

namespace {

// Whether the piece, tagged as the latest with the one before it as an earlier piece, leaves the next turn a free cell,
// and so on for `ahead` more turns. The turns after the next are tried with a stand-in of a piece's size.
bool leadsOn(Object& latest, int ahead) {
    // A piece that touches the track's end needs no further turn.
    if (touchesTrackEnd(latest.position())) return true;
    const std::vector<Vec3> next = freePlacesAround(latest);
    if (next.empty() || ahead == 0) return !next.empty();
    Object& standIn = createObject("standIn", kFixedTag);
    standIn.add<Collider>(Sphere{kLanePieceRadius}, kPieceLayer);
    latest.tag = kFixedOldTag;
    const bool leads = std::ranges::any_of(next, [&](Vec3 place) {
        standIn.setPosition(place);
        return leadsOn(standIn, ahead - 1);
    });
    latest.tag = kFixedTag;
    destroyNow(standIn);
    return leads;
}

}  // namespace

// The piece stands on each cell as if fixed there, so that the cell tests see the board as the next turns would.
std::vector<Ref<Object>> cellsThatLeadOn(Object& moving, const std::vector<Ref<Object>>& cells) {
    constexpr int kTurnsAhead = 2;
    const Ref<Object> latest = findWithTag(kFixedTag);
    const Ref<Object> track = moving.parent();
    // Without a latest piece or a track, or at the pit stage, there is nothing to look ahead from
    // and the cells come back unfiltered.
    if (!latest || !track || isAtPitStage(*track)) return cells;
    const Vec3 home = moving.position();
    const std::string tag = moving.tag;
    latest->tag = kFixedOldTag;
    // While it is tagged so, `freePlacesAround` does not find it as the piece in hand and takes
    // the sector yaw from it as the latest.
    moving.tag = kFixedTag;
    std::vector<Ref<Object>> leading;
    for (const Ref<Object>& cell : cells) {
        // Drops the cell's height: (2, 0.3, 5) becomes (2, 0, 5).
        moving.setPosition(cell->position() * Vec3(1, 0, 1));
        // Passes 1, so a cell is kept if two more pieces could follow, or if the track's end is
        // reached before that.
        if (leadsOn(moving, kTurnsAhead - 1)) leading.push_back(cell);
    }
    moving.setPosition(home);
    moving.tag = tag;
    latest->tag = kFixedTag;
    // If no cell leads on, all are returned, so the caller still has a move to choose.
    return leading.empty() ? cells : leading;
}

void readyGrid() {
    const Ref<Object> grid = findObject("OuterGrid");
    if (!grid) return;
    // Scene objects: every cell of the outer grid but its background can be pointed at.
    for (const Object* outer : grid->childList()) {
        if (outer->name != "background") outer->child("tile").add<Collider>(Sphere{0.001f});
    }
}

}  // namespace vx
