/*
 * Lays tracks at building scale around `kPitPosition`, fences them with boundary tiles and then
 * poses the whole root for the race. Fixed tracks come from a plan of pieces, level 1 from single
 * cells, and both end in `finish`. The lookups on SchoolTrack convert lattice cells through the
 * root's pose, so they hold only for a finished track. Ready-made tracks are prefabs instead, and
 * are neither bounded nor posed here.
 */
#include "content/world/tracks.h"

#include <fmt/format.h>

#include <set>

#include "content/models/palette.h"
#include "content/world/pieces.h"
#include "content/world/pit_layout.h"
#include "content/world/road.h"
#include "content/world/track_plans.h"
#include "game/track/create_boundary.h"
#include "game/track/layers.h"
#include "game/track/track_piece_settings.h"

namespace vx {
namespace {

// Piece numbers as `laySchoolTrack` counts them: the pit is 0 and the first piece after it is 1.
constexpr std::array<int, 2> kSectorPieces{7, 13};

/// The sphere on a piece serves its builder only; in a race it would stand in the way of presses and searches.
void layRacePiece(Object& track, const Prefab& prefab, Hex cell, float yaw, int number) {
    Object& piece = instantiate(prefab, kPitPosition + offsetOf(cell), euler(0, yaw, 0), track);
    piece.tag = "FixedOld";
    piece.get<Collider>().setEnabled(false);
    piece.add<TrackPieceSettings>(number);
}

Object& createTrack() { return createObject("Track").setPosition(kTrackOrigin); }

// The boundary goes on before the track is posed, while its pieces still stand at their building
// positions. A yaw of 30 gives a car heading of 300, and 330 gives 600, which wraps to 240.
SchoolTrack finish(Object& track, float yaw) {
    Object& tool = createObject("Boundary");
    tool.add<CreateBoundary>(boundaryTile()).placeBoundaryTiles(track);
    destroyNow(tool);
    poseForRace(track, kRaceHeight, yaw);
    return {track, wrapAngle(yaw + 270)};
}

/// Follows the pit piece, which a kept track brings along and a fixed one lays later.
class OnPitPiece final : public Component {
    // Works only if the pit piece already exists. Otherwise whoever lays the track must move the
    // object, as `laySchoolTrack` does.
    void onCreate() override {
        if (const Ref<Object> pit = findObject("pitPiece(Clone)")) object().setPosition(pit->position());
    }
};

}  // namespace

Vec3 SchoolTrack::positionOf(Hex cell) const {
    // Pieces were laid at world positions under a root at `kTrackOrigin`, so taking that away
    // gives the place in the root's frame, which its race pose then maps to the world.
    return track->pose().toWorld(kPitPosition - kTrackOrigin + offsetOf(cell) + kUp * kCellLift);
}

// Finds the cell by its collider on `kCellLayer`, not by a table, so a moved cell is not found at
// its old place.
Object& SchoolTrack::cellAt(Hex cell) const {
    const auto found = overlapSphere(positionOf(cell), 0.1f, kCellLayer);
    if (found.empty()) throw MissingError(fmt::format("no cell at ({}, {})", cell.q, cell.r));
    return *found.front();
}

Object& SchoolTrack::gridCell(int place) const { return cellAt(kGridCells.at(place - 1)); }
Object& SchoolTrack::pit(int number) const { return cellAt(kPitBoxes.at(number)).child("pit"); }
Object& SchoolTrack::blockPit() const { return track->child("pitPiece(Clone)/Block_Pit"); }

SchoolTrack laySchoolTrack(TrackName name) {
    if (name == TrackName::LevelOne) {
        // Neighbouring steps of the path share cells; the set keeps each one once, so none is laid
        // twice.
        std::set<Hex> cells;
        for (const Hex cell : levelOnePath()) {
            cells.insert(cell);
            for (const Hex step : kHexSteps) cells.insert(cell + step);
        }
        return layLooseCells(std::vector(cells.begin(), cells.end()));
    }

    const SchoolPlan plan = schoolPlan(name);
    // Created before the track, so it finds no pit yet and gets its position at the end.
    Object& heading = addPitHeading(plan.trackYaw);
    Object& track = createTrack();
    layRacePiece(track, pitPiece(), {}, 0, 0);
    int number = 0;
    for (const Hex cell : plan.pieces) {
        ++number;
        const bool isSector = number == kSectorPieces[0] || number == kSectorPieces[1];
        // The comparison serves as an index: false, or 0, for piece 7 and true, or 1, for piece
        // 13.
        const float yaw = isSector ? plan.sectorYaws[number == kSectorPieces[1]] : 0;
        layRacePiece(track, isSector ? sectorPiece() : lanePiece(), cell, yaw, number);
    }
    const SchoolTrack laid = finish(track, plan.trackYaw);
    // Child 0 is the pit, because it was laid first. This has to follow `finish`, which moves the
    // track.
    heading.setPosition(track.child(0).position());
    return laid;
}

SchoolTrack layLooseCells(std::span<const Hex> cells) {
    Object& track = createTrack();
    Object& road = track.addChild("cells").setPosition(kPitPosition);
    for (const Hex cell : cells) addCell(road, cell);
    // The lambda keeps its own copy of the cells, since the span may point into a temporary vector
    // that is gone when the mesh is drawn.
    const MeshRef surface = lazyMesh([cells = std::vector(cells.begin(), cells.end())](MeshBuilder& mesh) {
        // `drawCell` works in race units, and the road is scaled up for the race later; the
        // inverse scale makes up for that.
        mesh.within({.scale = Vec3(1 / kRaceScale)}, [&] {
            for (const Hex cell : cells) drawCell(mesh, cell, palette::kTarmac);
        });
    });
    show(road, surface, {mattMaterial()}, Shadow::None);
    return finish(track, kRaceYaw);
}

Object& addPitHeading(float trackYaw) {
    // It turns the bots' window for counting a lap onto the headings at which they can leave the gate.
    constexpr float kYawFromTrack = 95;
    Object& heading = createObject("PitHeading").setAngles({0, trackYaw + kYawFromTrack, 0});
    heading.add<TrackPieceSettings>(0);
    heading.add<OnPitPiece>();
    // Searches around a piece start from the bounds of its meshes, so it needs one: a speck under the road.
    const MeshRef speck = sharedMesh("speck", [](MeshBuilder& mesh) { mesh.patch(kUp * -0.01f, Vec2(0.01f)); });
    show(heading, speck, {mattMaterial()}, Shadow::None);
    return heading;
}

Prefab readyMadeTrack(int index) {
    return {fmt::format("Track{}", index + 1), [index](Object& track) {
                track.setPosition(kRoomTrackOrigin);
                const auto lay = [&](const Prefab& prefab, Hex cell) {
                    Object& piece = instantiate(prefab, track).setLocalPosition(piecePosition(cell) - kRoomTrackOrigin);
                    piece.tag = "FixedOld";
                    // The piece is already a child when counted, so here the pit gets number 1 and
                    // the first lane piece 2.
                    piece.add<TrackPieceSettings>(track.childCount());
                };
                lay(pitPiece(), {});
                for (const Hex cell : readyMadePlan(index)) lay(lanePiece(), cell);
            }};
}

}  // namespace vx
