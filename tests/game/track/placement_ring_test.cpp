/*
 * Plays two parts of track building in a simulated game. The first test lays out a controller, a
 * ring of six cells, a marker and a Create button, works them by drags and presses, and reads the
 * outcome from the cells, the new pieces and the camera. The second sets one piece at chosen
 * headings and distances from a fixed piece and asks its script for a verdict each time.
 */
#include "game/track/placement_ring.h"

#include <gtest/gtest.h>

#include "content/kit/kit.h"
#include "content/world/pieces.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/draggable_piece_script.h"
#include "game/track/layers.h"
#include "game/track/piece_geometry.h"
#include "game/track/track_piece_settings.h"
#include "game/track/track_pieces.h"
#include "tests/support/driver.h"

namespace vx {
namespace {

constexpr float kRingRadius = 3;
constexpr Vec3 kEye{0, 12, 0};

void buildRingScene() {
    auto& controller = createObject("Scripts").add<Track_Controller>();
    Object& eye = createObject("Camera", kMainCameraTag).setPosition(kEye).setAngles({90, 0, 0});
    eye.add<Camera>().orthographic = true;
    controller.mainCamera = eye.add<Track_Camera_Follower>();
    controller.NewTrack = createObject("NewTrack");
    controller.TrackPeice = {"piece", [](Object& piece) {
                                 piece.tag = "track_peice";
                                 piece.add<Track_Peice>();
                             }};
    controller.placementRing = createObject("Ring");
    for (int side = 0; side < 6; ++side) {
        Object& cell = controller.placementRing->addChild("check");
        cell.setLocalPosition(headingVector(headingOfStep(side)) * kRingRadius).add<Check_Peice>(controller);
        // The cells lie at height 0 and the marker floats at height 2, so the box is made tall
        // enough to span both.
        cell.add<Collider>(Box{{1, 6, 1}}, kCandidateLayer, kDefaultLayer | kPieceLayer);
    }
    createObject("rock", "blockedCell").setPosition(-kRight * kRingRadius).add<Collider>(Sphere{});
    Object& marker = createObject("Marker", "movable_peice").setPosition(kUp * 2.f);
    marker.addChild("piece").add<MeshRenderer>(MeshRef(), makeMaterial({}));
    marker.add<Collider>(Sphere{0.3f});
    controller.moveablePeice_scr = marker.add<Moveable_Peice>();
    kit::canvas(
        "Canvas",
        {kit::button("Create", kit::call(controller, &Track_Controller::Create_Peice)).at(kit::Anchor::TopLeft)});
}

TEST(PlacementRing, MakesAPieceOnTheChosenCellAndMovesOnToIt) {
    Driver game({.scene = buildRingScene, .bare = true});
    auto& controller = *instanceOf<Track_Controller>();
    Object& marker = controller.moveablePeice_scr->object();
    const auto isFree = [&](int side) { return controller.placementRing->child(side).activeSelf(); };
    const auto buildAt = [&](Vec3 place) {
        // The camera is orthographic and looks straight down, so the marker's height does not
        // shift its pixel, and a drag between two pixels is a move across the ground.
        game.drag(game.pixelOf(marker.position()), game.pixelOf(place));
        game.step(2);
        EXPECT_EQ(marker.child(0).get<MeshRenderer>().material().color, Moveable_Peice::kYellow);
        game.press("Create");
        game.wait(3);
        EXPECT_TRUE(samePosition(controller.CurruntTrackPeice->position(), place));
        EXPECT_LT(glm::distance(Camera::main()->object().position(), place + kEye), 0.01f);
    };
    game.press("Create");
    EXPECT_EQ(controller.NewTrack->childCount(), 0);
    // The ring starts round the origin, which puts side 4 at 3 to the left, where the rock stands.
    EXPECT_FALSE(isFree(4));

    buildAt(kRight * kRingRadius);
    EXPECT_EQ(controller.CurruntTrackPeice->get<TrackPieceSettings>().pieceNumber, 0);
    // Round the piece at 3 to the right, side 4 falls on the empty origin. After the next build
    // the ring lies round 6, and side 4 falls on the first piece at 3.
    EXPECT_TRUE(isFree(4));
    buildAt(kRight * kRingRadius * 2.f);
    EXPECT_FALSE(isFree(4));

    const Vec3 aside{3, 0, -3};
    game.drag(game.pixelOf(controller.PreviousTrackPeice->position()), game.pixelOf(aside));
    EXPECT_LT(glm::distance(controller.PreviousTrackPeice->position(), aside), 0.05f);
}

TEST(DraggablePiece, JudgesItselfByTheLatestPiece) {
    Driver game({.scene = [] {}, .bare = true});
    instantiate(lanePiece()).tag = kFixedTag;
    Object& piece = instantiate(lanePiece());
    auto& script = piece.add<DraggablePieceScript>();
    // Heading and distance must fit together: 30 passes at the straight distance but fails at the
    // bent one. Headings 90 and 71 pass as a lane only.
    const struct {
        float heading, distance;
        bool asLane, asSector;
    } cases[] = {{30, kStraightDistance, true, true}, {90, kStraightDistance, true, false},
                 {49, kBentDistance, true, true},     {71, kBentDistance, true, false},
                 {30, kBentDistance, false, false},   {30, 0.03f, false, false}};
    for (const auto& each : cases) {
        // The fixed piece is at the origin, so a step back against the heading makes it point from
        // this piece to the fixed one.
        piece.setPosition(-headingVector(each.heading) * each.distance);
        EXPECT_EQ(script.validateLanePiece(), each.asLane) << each.heading;
        EXPECT_EQ(script.validateSectorPiece(), each.asSector) << each.heading;
        // Read after the sector check: red shows exactly when that check refuses, even where the
        // lane check accepts, as at 90.
        EXPECT_NE(piece.child("red").activeSelf(), each.asSector);
    }
}

}  // namespace
}  // namespace vx
