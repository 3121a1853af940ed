#include <gtest/gtest.h>

#include "content/world/pieces.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/create_boundary.h"
#include "game/track/layers.h"
#include "game/track/track_piece_settings.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

TEST(Boundary, ClosesEachOpenSideOnce) {
    Driver game({.scene = [] {}, .bare = true});
    Object& track = createObject("Track");
    addCell(track, {0, 0});
    addCell(track, {1, 0});
    createObject("board", "bigbill").setPosition(offsetOf({-1, 0})).add<Collider>(Sphere{0.001f});
    auto& boundary = createObject("Scripts").add<CreateBoundary>(boundaryTile());

    boundary.placeBoundaryTiles();
    // Two adjoining six-sided cells have 8 distinct neighbours, since two of those touch both
    // cells. The board takes one, which leaves 7. A second placing must not add to them.
    EXPECT_EQ(track.child("bounds").childCount(), 7);
    boundary.placeBoundaryTiles();
    EXPECT_EQ(track.child("bounds").childCount(), 7);
}

TEST(Boundary, WallsAnOldSectorPieceUnseen) {
    Driver game({.scene = [] {}, .bare = true});
    Object& track = createObject("Circuit");
    track.addChild("sectorPiece2(Clone)", "FixedOld");
    track.addChild("sectorPiece2", "Fixed");
    createObject("Scripts").add<CreateBoundary>(boundaryTile()).placeBoundaryTiles(track);

    const Object& bounds = track.child("bounds");
    // An assertion rather than an expectation, because the lines below read both children by
    // index.
    ASSERT_EQ(bounds.childCount(), 2);
    EXPECT_TRUE(samePosition(bounds.child(0).position(), {0.0358f, -0.0016f, 0}));
    EXPECT_TRUE(samePosition(bounds.child(1).position(), {-0.0358f, -0.0016f, 0}));
    EXPECT_FALSE(bounds.child(0).child("Tarmac").get<MeshRenderer>().enabled());
}

struct NotingBuilder final : Component, UndoingBuilder {
    bool undo = false;
    std::vector<int> undone;

    bool undoMode() const override { return undo; }
    void leaveUndoMode() override { undo = false; }
    // Leaves the mode on: only leaveUndoMode clears it, so the test sees whether the piece calls
    // that too.
    void UndoAt(int trackNum) override { undone.push_back(trackNum); }
};

TEST(TrackPiece, ATapInUndoModeUndoesToAPlacedPiece) {
    Driver game({.scene = [] {}, .bare = true});
    auto& builder = createObject("Scripts").add<NotingBuilder>();
    auto& camera = createObject("Camera", kMainCameraTag).setPosition(kUp).setAngles({90, 0, 0}).add<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 0.25f;
    const auto lay = [](int number, const char* tag) -> Object& {
        // Numbers 2, 3 and 4 land in columns -3, 0 and 3, so piece 3 is under the camera and the
        // gaps keep each tap on one piece.
        Object& piece = instantiate(lanePiece(), offsetOf({3 * number - 9, 0}), kNoRotation);
        piece.tag = tag;
        return piece.add<TrackPieceSettings>(number).object();
    };
    Object& first = lay(2, "FixedOld");
    Object& placed = lay(3, "Fixed");
    Object& moving = lay(4, "Moveable");

    game.click(game.pixelOf(placed.position()));
    builder.undo = true;
    game.step();
    // The highlight is due on the second step after the mode goes on, not on the first.
    EXPECT_FALSE(placed.child("green").activeSelf());
    game.step();
    EXPECT_TRUE(placed.child("green").activeSelf());
    EXPECT_FALSE(first.child("green").activeSelf());

    for (const Object* piece : {&first, &moving, &placed, &placed}) game.click(game.pixelOf(piece->position()));
    // One entry from five taps: the first came before undo mode, two hit pieces with other tags,
    // and the last found the mode already left.
    EXPECT_EQ(builder.undone, std::vector{3});
}

}  // namespace
}  // namespace vx
