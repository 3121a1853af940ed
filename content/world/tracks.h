// The fixed tracks, and the build areas in which players make their own.
//
//     const SchoolTrack track = laySchoolTrack(TrackName::StratParts);
//     car.setPosition(track.gridCell(1).position()).setAngles({0, track.carHeading, 0});
//     addScenery();
#pragma once

#include <span>
#include <vector>

#include "contract/track_laps.h"
#include "engine/scene/prefab.h"
#include "game/track/lattice.h"

namespace vx {

enum class TrackName {
    /// Level 1: loose cells without a pit. The car starts on (0, 0).
    LevelOne,
    /// Levels 2 to 4.
    Fast,
    /// Level 5, turned so that the cars pass the pit at heading 240.
    PitLesson,
    /// Level 6.
    StratParts,
};

/// A track that has been laid, bounded and posed for the race.
struct SchoolTrack {
    Ref<Object> track;
    /// The way in which cars start.
    float carHeading = 300;

    /// The world position of a place on the lattice, at the height of the cells.
    Vec3 positionOf(Hex cell) const;
    /// The lane cell there. Throws when there is none.
    Object& cellAt(Hex cell) const;
    /// Grid place 1 to 6.
    Object& gridCell(int place) const;
    /// The object tagged "pit" of box 0 to 5.
    Object& pit(int number) const;
    /// "Block_Pit", which starts shown.
    Object& blockPit() const;
};

/// Makes "Track", and before it "PitHeading" where the track has a pit. Call it before anything else tagged "wp"
/// exists.
SchoolTrack laySchoolTrack(TrackName name);
/// Makes "Track" of single cells, as level 1 has it.
SchoolTrack layLooseCells(std::span<const Hex> cells);

/// The cells that the first lesson's thirty moves pass, in order.
std::vector<Hex> levelOnePath();
inline constexpr Hex kLevelOneHalfWayCell{0, 12};
inline constexpr Hex kLevelOneSectorCell{2, -1};
inline constexpr Hex kLevelOneWinCell{2, -1};

/// "PitHeading", which tells the bots the way round. A scene with bots makes it before any other piece, and it looks
/// for the scene's pit piece itself.
Object& addPitHeading(float trackYaw = kRaceYaw);

inline constexpr int kReadyMadeTracks = trackLaps::kReadyMadeTracks;
/// A closed track 0 to 2 in building order, as a builder leaves it: no sector pieces, no curbs. Made at the world's
/// origin, its root stands at `kRoomTrackOrigin` and its children are the pieces.
Prefab readyMadeTrack(int index);

/// "trackBounds": its ten hidden children each fence one ring corridor with "blockedCell" objects.
enum class Corridor { SinglePlayer, Room };
Object& addBuildAreas(Corridor corridor);
/// "OuterGrid": the ring of "tile" objects around every build area.
Object& addOuterGrid();

}  // namespace vx
