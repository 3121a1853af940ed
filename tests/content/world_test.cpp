/*
 * These tests lay the game's tracks, build areas and scenery in a driver without a scene of its
 * own and then question the result through the physics and the object tree. The track tests
 * collect the cell colliders of a track and probe around each, since a car's move is judged by
 * what its waypoint meets. Others drive a collider out through the gate, count fenced cells and
 * measure how far props stand from the road. The objects belong to the running game, so a `Driver`
 * has to be alive for as long as a test holds references to them.
 */
#include <gtest/gtest.h>

#include "content/sounds/sounds.h"
#include "content/world/pieces.h"
#include "content/world/pit_layout.h"
#include "content/world/scenery.h"
#include "content/world/site_plan.h"
#include "content/world/tracks.h"
#include "content/world/trackside.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/create_boundary.h"
#include "game/track/layers.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

std::vector<Vec3> cellsOf(const Object& track) {
    std::vector<Vec3> cells;
    for (const auto& collider : track.findAllBelow<Collider>()) {
        if (collider->layer() == kCellLayer) cells.push_back(collider->center());
    }
    return cells;
}

/// A waypoint one step from any cell must meet exactly one thing, or a move gets no verdict or two.
void expectOneVerdictEverywhere(Object& track) {
    // The pit's block is switched off first, so that it is not counted among the things a waypoint
    // meets.
    if (const auto block = track.findDescendant("Block_Pit")) block->setActive(false);
    for (const Vec3 cell : cellsOf(track)) {
        ASSERT_NEAR(cell.y, kRaceCellHeight, 1e-3f);
        // The six neighbours of a hex cell lie 60 degrees apart. Zero hits means a gap in the
        // boundary and two mean that pieces overlap, so the count has to be exactly one.
        for (float heading = 0; heading < 360; heading += 60) {
            const Vec3 waypoint = cell + headingVector(heading) * kRaceCellPitch;
            ASSERT_EQ(overlapSphere(waypoint, kWaypointRadius, kWaypointWatches).size(), 1u)
                << "from " << cell.x << ", " << cell.z << " at " << heading;
        }
    }
}

TEST(World, SchoolTracksAreClosedAllRound) {
    for (const TrackName name : {TrackName::LevelOne, TrackName::Fast, TrackName::PitLesson, TrackName::StratParts}) {
        SCOPED_TRACE(static_cast<int>(name));
        // `laid` is filled by the scene callback while the driver is being built, so it has to be
        // declared before the driver.
        SchoolTrack laid;
        Driver game({.scene = [&] { laid = laySchoolTrack(name); }, .bare = true});
        EXPECT_EQ(cellsOf(*laid.track).size(), name == TrackName::LevelOne ? 213u : 38u + 24 * 7);
        expectOneVerdictEverywhere(*laid.track);
        // One pitch along the car's heading from the start cell must land on the cell at (-1, 0);
        // otherwise the car would set off facing the wrong way.
        const Vec3 ahead = laid.positionOf({0, 0}) + headingVector(laid.carHeading) * kRaceCellPitch;
        EXPECT_LT(glm::distance(ahead, laid.cellAt({-1, 0}).position()), 0.01f);
        for (const auto& part : laid.track->subtree()) {
            // Parts named "probe" have to stay clear of the track's cells.
            if (part->name == "probe") EXPECT_TRUE(overlapSphere(part->position(), 0.3f, kCellLayer).empty());
        }
        EXPECT_EQ(addBillboards(*laid.track, 11).size(), 11u);
    }
}

TEST(World, ReadyMadeTracksRaceAtTheSameHeightInRooms) {
    for (int index = 0; index < kReadyMadeTracks; ++index) {
        Driver game({.scene = [] {}, .bare = true});
        Object& track = instantiate(readyMadeTrack(index));
        // The boundary is placed round the track before the track is posed for the race. The
        // helper then checks the height of the cells as well as the verdicts.
        createObject("Scripts").add<CreateBoundary>(boundaryTile()).placeBoundaryTiles(track);
        poseForRace(track, kRoomRaceHeight);
        expectOneVerdictEverywhere(track);
    }
}

// Keeps the tags of the lap triggers in the order in which the car leaves them; other triggers are
// passed over.
class ExitLog final : public Component {
public:
    std::vector<std::string> tags;

private:
    void onTriggerExit(Object& other) override {
        if (other.tag.ends_with("lap")) tags.push_back(other.tag);
    }
};

TEST(World, LeavingTheGateArmsTheLapBeforeItCounts) {
    SchoolTrack laid;
    Driver game({.scene = [&] { laid = laySchoolTrack(TrackName::Fast); }, .bare = true});
    // Both ways out of the gate are driven, towards two different cells, and each must leave the
    // triggers in the same order.
    for (const Hex pastLine : {Hex{-3, 0}, Hex{-2, -1}}) {
        Object& car = createObject("Player").setPosition(laid.positionOf(kGateCell));
        car.add<Collider>(Sphere{kCarRadius}, kPlayerLayer, kPlayerWatches);
        const auto& exits = car.add<ExitLog>();
        // The car first has to rest inside the triggers for a while, since leaving one requires
        // having been in it.
        game.step(2);
        for (int frame = 0; frame < 20; ++frame) {
            car.setPosition(moveTowards(car.position(), laid.positionOf(pastLine), 5 * kFrameTime));
            game.step();
        }
        EXPECT_EQ(exits.tags, (std::vector<std::string>{"allowlap", "upgradelap"}));
        // The car goes at once, so the next one starts at the gate alone.
        destroyNow(car);
    }
    EXPECT_EQ(laid.pit(3).parent()->parent()->parent()->name, "Pit_3");
    // The angles are compared as plain numbers, so the yaw plus 180 must match the heading without
    // any wrap at 360.
    EXPECT_NEAR(laid.pit(0).yaw() + 180, laid.carHeading, 0.01f);
    EXPECT_NEAR(laid.pit(1).yaw() + 180, laid.carHeading, 0.01f);
}

TEST(World, OnlyTheShownBuildAreaIsFenced) {
    Driver game({.scene = [] {}, .bare = true});
    Object& areas = addBuildAreas(Corridor::SinglePlayer);
    // The areas start out hidden, and the search by tag passes over hidden objects, so no cell is
    // found until one area is shown.
    EXPECT_TRUE(findAllWithTag("blockedCell").empty());
    areas.child(0).setActive(true);
    EXPECT_EQ(findAllWithTag("blockedCell").size(), 100u);
    // Without this the 100 cells of the first area would be counted along with the 127 of the
    // next.
    destroyNow(areas);
    addBuildAreas(Corridor::Room).child(9).setActive(true);
    EXPECT_EQ(findAllWithTag("blockedCell").size(), 127u);
}

TEST(World, SceneryKeepsOffTheRoadAndLeavesTheDiceAlone) {
    SchoolTrack laid;
    Driver game({.scene = [&] { laid = laySchoolTrack(TrackName::LevelOne); }, .bare = true});
    // A copy of the generator taken before the scenery is built. If both give the same next number
    // at the end, the scenery has drawn none from the shared one.
    Random untouched = rng();
    Object& scenery = addScenery();
    game.step();
    const std::vector<Vec3> cells = cellsOf(*laid.track);
    std::size_t checked = 0;
    for (const auto& props : scenery.findAllBelow<MeshRenderer>()) {
        if (props->object().name != "Props") continue;
        const std::vector<Vertex>& vertices = props->mesh->geometry().vertices;
        // Every fortieth vertex is enough of a sample; `checked` proves below that the loops did
        // not pass for want of props.
        for (std::size_t i = 0; i < vertices.size(); i += 40, ++checked) {
            const auto distance = [&](Vec3 cell) {
                return std::hypot(cell.x - vertices[i].position.x, cell.z - vertices[i].position.z);
            };
            // The distance is measured on the ground plane to the nearest cell, with 0.4 allowed
            // below the nominal clearance.
            ASSERT_GT(distance(std::ranges::min(cells, {}, distance)), kPropClearance - 0.4f);
        }
    }
    EXPECT_GT(checked, 100u);
    EXPECT_EQ(rng().next(), untouched.next());
}

TEST(World, EverySoundIsAudibleAndNoneClips) {
    Driver game({.scene = [] {}, .bare = true});
    // The loop covers the values from 0 up to `Sound::Click`, so these must be contiguous.
    for (int sound = 0; sound <= static_cast<int>(Sound::Click); ++sound) {
        const ClipRef clip = soundClip(static_cast<Sound>(sound));
        const float peak = std::ranges::max(clip->synthesise());
        EXPECT_GT(peak, 0.1f) << clip->name();
        EXPECT_LT(peak, 0.99f) << clip->name();
    }
}

}  // namespace
}  // namespace vx
