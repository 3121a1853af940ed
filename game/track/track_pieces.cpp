/*
 * Keeps the state of a track under construction in the scene itself: a piece's tag tells whether
 * it is in hand, placed last or placed earlier, its settings carry its number, and its place among
 * the children is the driving order. A spawned lane becomes part of the track through fixPiece,
 * and both undo and the loop test rely on the tags and numbers set there. Sectors later take over
 * the tag, number and place of the lanes they replace.
 */
#include "game/track/track_pieces.h"

#include <algorithm>

#include "game/track/create_boundary.h"
#include "game/track/layers.h"
#include "game/track/piece_geometry.h"
#include "game/track/track_piece_settings.h"

namespace vx {
namespace {

constexpr Vec3 kPitSpawn{0.2609064f, 0, 0.01474103f};
constexpr float kFirstLaneRadius = 0.015f;
constexpr float kTrackEndRadius = 0.01f;
constexpr int kFewestPiecesOfALoop = 7;

// Scene objects: a track's pieces are its children in driving order, so a sector keeps the place of the lane it
// replaces.
void replaceWithSector(Object& track, int index, const Prefab& model) {
    Object& lane = track.child(index);
    Object& sector = instantiate(model, lane.position(), kNoRotation, track);
    // Copied while the lane still exists, so that the sector is found by the same tag and undone
    // by the same number.
    sector.tag = lane.tag;
    sector.add<TrackPieceSettings>(lane.get<TrackPieceSettings>().pieceNumber);
    destroyNow(lane);
    sector.setSiblingIndex(index);
    // Turned only once the lane is gone, so that nothing of it can count as road under the posts.
    AdjustSectorAngle(sector);
}

bool standsOnRoad(const Object& probe) {
    return std::ranges::any_of(overlapSphere(probe.position(), 0.005f),
                               [](const Ref<Object>& other) { return other->tag == "wp"; });
}

}  // namespace

Object& layPitPiece(Object& track, const Prefab& model) {
    Object& pit = instantiate(model, snapPosition(kPitSpawn, kBuilderSnap), kNoRotation, track);
    pit.add<TrackPieceSettings>();
    return pit;
}

Object& layFirstLanePiece(Object& track, const Object& pit, const Prefab& model) {
    Object& lane =
        instantiate(model, snapPosition(pit.child("firstLaneSpot").position(), kBuilderSnap), kNoRotation, track);
    lane.tag = kFixedOldTag;
    lane.add<TrackPieceSettings>();
    markAsTrackEnd(lane);
    return lane;
}

void markAsTrackEnd(Object& firstLane) {
    firstLane.get<Collider>().setShape(Sphere{kFirstLaneRadius});
    for (const Object* spot : firstLane.child("cells/endSpots").childList()) {
        // touchesTrackEnd finds these markers by tag alone, wherever they hang in the scene.
        firstLane.addChild(kTrackEndTag, kTrackEndTag).setPosition(spot->position());
    }
}

Object& spawnLanePiece(Object& track, const Prefab& model, Vec3 position) {
    Object& piece = instantiate(model, position, kNoRotation, track);
    piece.tag = kMoveableTag;
    piece.add<TrackPieceSettings>();
    return piece;
}

void fixPiece(Object& piece) {
    // Demoting comes first, so that one piece at most is "Fixed" and isTrackClose cannot pick up
    // an older one.
    for (const Ref<Object>& earlier : findAllWithTag(kFixedTag)) earlier->tag = kFixedOldTag;
    piece.tag = kFixedTag;
    // The count includes the piece itself: after the pit and the first lane, the first piece
    // placed gets 3, which is kFirstPlacedNumber.
    piece.get<TrackPieceSettings>().pieceNumber = piece.parent()->childCount();
}

void undoPiecesFrom(Object& track, int trackNum) {
    logWarning("Going for Undo");
    for (const Ref<Object>& piece : track.children()) {
        const Ref<TrackPieceSettings> settings = piece->find<TrackPieceSettings>();
        if (!settings) continue;
        // The pit, the first lane and a piece still in hand are numbered 0, so the floor of 3
        // spares them. With pieces 3, 4 and 5 and a trackNum of 4, pieces 4 and 5 go and 3 becomes
        // "Fixed".
        if (settings->pieceNumber >= std::max(trackNum, kFirstPlacedNumber)) {
            settings->destroyMe();
            destroy(piece);
            continue;
        }
        settings->ResetColor();
        if (settings->pieceNumber + 1 == trackNum) piece->tag = kFixedTag;
    }
}

void turnPiece(Object& piece, float degrees) {
    const Vec3 angles = piece.angles();
    // Rounding keeps small errors from adding up over many turns: 59.7 plus 60 becomes 120.
    piece.setAngles({angles.x, static_cast<float>(roundToInt(angles.y + degrees)), angles.z});
}

bool touchesTrackEnd(Vec3 position) {
    return std::ranges::any_of(findAllWithTag(kTrackEndTag), [position](const Ref<Object>& marker) {
        return glm::distance(marker->position(), position) <= kLanePieceRadius + kTrackEndRadius;
    });
}

bool isTrackClose() {
    const Ref<Object> track = findObject("Track");
    if (!track || track->childCount() < kFewestPiecesOfALoop) return false;
    const Ref<Object> latest = findWithTag(kFixedTag);
    return latest && touchesTrackEnd(latest->position());
}

void highlight(Object& piece, Highlight shown) {
    constexpr std::pair<Highlight, const char*> kChildren[]{
        {Highlight::Red, "red"}, {Highlight::Green, "green"}, {Highlight::Yellow, "yellow"}};
    // None matches no entry, so it hides all three; a piece that lacks one of these children is
    // passed over.
    for (const auto& [color, name] : kChildren) {
        if (const Ref<Object> child = piece.findChild(name)) child->setActive(color == shown);
    }
}

void ResetTrackColors(Object& track) {
    for (Object* piece : track.childList()) highlight(*piece, Highlight::None);
}

void AdjustSectors(Object& track, const Prefab& sectorModel) {
    // Scene objects: the pieces a third and two thirds of the way round, counted in driving order.
    const int third = track.childCount() / 3;
    // A swap leaves the child count as it was, so both indexes hold: 12 children give 4 and 9.
    // Three children would give 1 and 3, the latter past the end.
    replaceWithSector(track, third, sectorModel);
    replaceWithSector(track, 2 * third + 1, sectorModel);
}

void AdjustSectorAngle(Object& sectObj) {
    const Object& cells = sectObj.child("body/cells");
    const auto postOnRoad = [&cells] {
        return std::ranges::any_of(cells.childList(),
                                   [](const Object* cell) { return cell->name == "probe" && standsOnRoad(*cell); });
    };
    // The probes are tested before each turn, so a sector that is already clear stays as it is.
    for (int turns = 0; turns < 3 && postOnRoad(); ++turns) {
        turnPiece(sectObj, 60);
    }
}

void freezeTrack(Object& track) {
    keepAcrossScenes(track);
    ResetTrackColors(track);
    for (const Ref<Object>& cell : findAllWithTag("blockedCell")) destroy(cell);
    for (const Object* piece : track.childList()) destroy(piece->find<Collider>());
}

void boundAndPose(Object& track, float raceHeight) {
    CreateBoundary::self()->placeBoundaryTiles(track);
    poseForRace(track, raceHeight);
}

void displayAsModel(Object& track) {
    track.setPosition({0.2694077f, 0, 0.01185635f}).setLocalScale(0.11111111f);
    for (Object* piece : track.childList()) {
        // Only the height changes. At 60 frames a second the factor is 0.05, so each call takes
        // off a twentieth of what height is left.
        piece->setPosition(lerp(piece->position(), piece->position() * Vec3(1, 0, 1), 3 * deltaTime()));
    }
}

}  // namespace vx
