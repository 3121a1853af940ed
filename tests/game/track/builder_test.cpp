/*
 * Drives the track builder through pointer, buttons and clock, from a single placement to whole
 * tracks that are raced and fetched again. The fixture enters a game against one computer builder
 * and waits for the player's turn; helpers then place a piece and let the computer reply. Turn 1
 * belongs to the player, higher numbers to computer builders. The last suite closes a track in a
 * chosen build area, laps it with one bot in a reduced race scene, and then gets the same track
 * back from the service.
 */
#include <gmock/gmock.h>

#include <set>

#include "content/car/bot_car.h"
#include "content/scenes/race_parts.h"
#include "content/screens/pop_up.h"
#include "content/world/build_site.h"
#include "content/world/pieces.h"
#include "engine/render/mesh_renderer.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/track/candidate_cells.h"
#include "game/track/draggable_piece_script.h"
#include "game/track/layers.h"
#include "game/track/moveable_peice.h"
#include "game/track/piece_geometry.h"
#include "game/track/track_building_controller.h"
#include "game/track/track_pieces.h"
#include "tests/support/seeds.h"
#include "tests/support/track_building.h"

namespace vx {
namespace {

TrackBuildingController& builder() { return *TrackBuildingController::self(); }
int numberOf(const Object& piece) { return piece.get<TrackPieceSettings>().pieceNumber; }

// holdMarkerOver leaves the pointer down, so the release is what places the piece.
void placeOnFirstCell(Driver& game) {
    holdMarkerOver(game, candidateCells().front());
    game.pointerUp();
}

class Builder : public testing::Test {
protected:
    Builder() {
        enterBuilder(game, Mode::TrackBuilding);
        waitForBuildingTurn(game);
    }

    // A round adds two pieces, the player's and the computer's reply. The track starts with two,
    // so one round leaves four and two leave six.
    void playRounds(int rounds) {
        for (int round = 0; round < rounds; ++round) {
            placeOnFirstCell(game);
            waitForBuildingTurn(game);
        }
    }

    Object& track() { return *builder().trackObj; }
    Object& marker() { return builder().PlayerMovePeice->object(); }
    Color markerColor() { return marker().child(0).get<MeshRenderer>().material().color; }

    Driver game;
};

TEST_F(Builder, TheMarkerPlacesAPieceOnlyOnACell) {
    EXPECT_TRUE(game.sees("Turn: You"));
    EXPECT_TRUE(game.sees("Time to place token : 10 sec"));
    EXPECT_EQ(track().child(0).tag, kFixedOldTag);
    ASSERT_EQ(candidateCells().size(), 3u);

    const Vec3 place = candidateCells()[1]->position();
    holdMarkerOver(game, candidateCells()[1]);
    EXPECT_EQ(markerColor(), Moveable_Peice::kYellow);
    EXPECT_FALSE(game.sees("Drag the red piece"));
    // Dragged off to the pit, the marker must give up the cell it was over, so that letting go
    // places nothing and the turn goes on.
    game.pointerTo(game.pixelOf(kPitPosition));
    game.step(2);
    game.pointerUp();
    EXPECT_EQ(markerColor(), Moveable_Peice::kRed);
    EXPECT_TRUE(game.sees("Drag the red piece"));
    EXPECT_TRUE(builder().isPlayerTurn());

    holdMarkerOver(game, candidateCells()[1]);
    game.pointerUp();
    EXPECT_TRUE(samePosition(track().child(2).position(), place));
    EXPECT_EQ(numberOf(track().child(2)), 3);
    EXPECT_TRUE(game.sees("Turn: AI"));
    EXPECT_FALSE(marker().isActive());

    game.wait(1);
    EXPECT_FALSE(builder().isPlayerTurn());
    game.wait(2.3f);
    EXPECT_TRUE(builder().isPlayerTurn());
    EXPECT_EQ(numberOf(*findWithTag(kFixedTag)), 4);
    EXPECT_EQ(markerColor(), Moveable_Peice::kRed);
}

TEST_F(Builder, ATurnThatRunsOutPlacesNothingEvenIfTheMarkerIsLetGoLater) {
    holdMarkerOver(game, candidateCells().front());
    // 9.4 seconds lie within the ten of a turn, and the next 0.8 pass its end. The pointer is
    // released only then, which must not place the piece during the computer's turn: no object
    // carries kFixedTag.
    game.wait(9.4f);
    EXPECT_TRUE(builder().isPlayerTurn());
    game.wait(0.8f);
    game.pointerUp();
    EXPECT_EQ(builder().turn, 2);
    EXPECT_EQ(track().childCount(), 3);
    EXPECT_FALSE(findWithTag(kFixedTag));
}

TEST_F(Builder, AnUndoRemovesThePiecesFromTheTappedOneOnAndCostsTheTurn) {
    EXPECT_FALSE(game.canPress("Undo"));
    playRounds(2);
    // After two rounds there are six pieces. Tapping piece 5 removes 5 and 6 and leaves four, and
    // the turn passes to the computer, whose reply is number 5 again. Tapping 3 then leaves two,
    // with 3 as the reply.
    for (const int tapped : {5, 3}) {
        game.press("Undo");
        game.wait(0.6f);
        EXPECT_TRUE(game.sees("Cancel"));
        game.click(game.pixelOf(track().child(tapped - 1).position()));
        game.step();
        EXPECT_EQ(track().childCount(), tapped - 1);
        EXPECT_EQ(builder().turn, 2);
        ASSERT_TRUE(waitForBuildingTurn(game));
        EXPECT_EQ(numberOf(*findWithTag(kFixedTag)), tapped);
    }
}

// With every place blocked that lies two pieces on, each free cell of the latest piece is a dead end.
TEST_F(Builder, TheComputerBacksOutOfAPieceAllOfWhoseCellsAreDeadEnds) {
    playRounds(1);
    // A Ref turns false once its object is destroyed, which is how the test notices further down
    // that this piece has gone.
    const Ref<Object> doomed = findWithTag(kFixedTag);
    const Vec3 onlyWay = candidateCells().front()->position();
    const Vec3 ahead = glm::normalize(onlyWay - doomed->position());
    for (int heading = 0; heading < 360; heading += 15) {
        const Vec3 outwards = headingVector(static_cast<float>(heading));
        // A dot product below -0.5 means more than 120 degrees away from ahead. Those directions
        // lead back to the doomed piece and stay without a wall; the rest of the ring, 0.04 from
        // the cell, is closed.
        if (glm::dot(outwards, ahead) < -0.5f) continue;
        createObject("wall", "blockedCell").setPosition(onlyWay + outwards * 0.04f).add<Collider>(Sphere{0.005f});
    }
    placeOnFirstCell(game);

    setTimeScale(10);
    game.waitUntil([] { return builder().isPlayerTurn(); });
    EXPECT_TRUE(game.sees("Dead end"));
    EXPECT_TRUE(builder().CurrentPiece->child("red").isActive());
    game.waitUntil([] { return !candidateCells().empty(); });
    // The piece just placed, number 5, has been taken back, so number 4 is the latest once more.
    // Its cells lead nowhere either, so it goes as well and number 3 becomes the latest.
    EXPECT_EQ(findWithTag(kFixedTag), doomed);
    game.waitUntil([&] { return !doomed; }, "the piece before the dead end to go");
    EXPECT_EQ(numberOf(*findWithTag(kFixedTag)), 3);
}

TEST_F(Builder, TheHiddenButtonsNudgeAndTurnThePiece) {
    playRounds(1);
    Object& piece = builder().CurrentPiece->setPosition({0.1f, 0, 0.1f});
    builder().UI_MoveBtns(2);
    EXPECT_TRUE(samePosition(piece.position(), {0, 0, 7 * kSnapRowStep}));
    builder().RotateLeft();
    EXPECT_EQ(piece.yaw(), 300);
    EXPECT_EQ(findObject("gridTiles")->yaw(), 300);
}

TEST_F(Builder, ADraggablePieceSnapsAndShowsWhetherItIsOnACell) {
    Object& piece = instantiate(lanePiece(), piecePosition({-1, 4}), kNoRotation);
    piece.add<DraggablePieceScript>();
    const Vec3 cell = candidateCells().front()->position();
    game.drag(game.pixelOf(piece.position()), game.pixelOf(cell + Vec3(0.004f, 0, -0.003f)));
    // The drop is 0.004 and 0.003 off the cell; snapping takes that out and leaves the piece 0.02
    // above it.
    EXPECT_TRUE(samePosition(piece.position(), cell + Vec3(0, 0.02f, -0.0001f)));
    EXPECT_TRUE(piece.child("yellow").activeSelf());
    game.drag(game.pixelOf(piece.position()), game.pixelOf(piecePosition({-6, 4})));
    EXPECT_TRUE(piece.child("red").activeSelf());
    EXPECT_FALSE(piece.child("yellow").activeSelf());

    // The name is looked at when the drag happens, so renaming the piece is enough to pin it.
    piece.name = kPitPieceName;
    const Vec3 before = piece.position();
    game.drag(game.pixelOf(before), game.pixelOf(cell));
    EXPECT_EQ(piece.position(), before);
}

TEST(GrandPrixBuilding, FiveComputerBuildersFollowThePlayer) {
    Driver game;
    enterBuilder(game, Mode::GrandPrix);
    game.pressWhenReady("Restart");
    waitForBuildingTurn(game);
    placeOnFirstCell(game);
    std::vector<int> turns{builder().turn};
    setTimeScale(10);
    game.waitUntil([&] {
        // The condition doubles as a recorder: it is evaluated repeatedly during the wait and
        // notes each change of turn.
        if (builder().turn != turns.back()) turns.push_back(builder().turn);
        return builder().isPlayerTurn();
    });
    EXPECT_EQ(turns, (std::vector{2, 3, 4, 5, 6, 1}));
    EXPECT_EQ(OPPONENTS_COUNT(), 5);
}

// Around a track cell each of the six sides must hold exactly one thing, the next cell or a curb.
// None would be a gap in the boundary, two a curb on the track. Children of Block_Pit are left out
// of the count.
void expectOneCurbOnEachFreeSide() {
    for (const Ref<Object>& cell : findAllWithTag("wp")) {
        for (int heading = 0; heading < 360; heading += 60) {
            const Vec3 side = cell->position() + headingVector(static_cast<float>(heading)) * kRaceCellPitch;
            std::vector<Ref<Object>> there = overlapSphere(side, 0.1f, kCellLayer | kCurbLayer);
            std::erase_if(there, [](const Ref<Object>& thing) { return thing->parent()->name == "Block_Pit"; });
            ASSERT_EQ(there.size(), 1u) << "at " << heading << " from " << cell->path();
        }
    }
}

/// Stands in for the race: one bot on the kept track.
void buildLoneBotScene() {
    const SchoolTrack kept{findObject("Track")};
    addPitHeading();
    addNodeGraph();
    addBot(kept.gridCell(2), kept.carHeading, kept.pit(1));
    buildInformationPopUp();
}

void expectALoneBotToLapForwards(Driver& game) {
    BotController& bot = *instanceOf<BotController>();
    std::set<int> piecesSeen;
    setTimeScale(2);
    for (int move = 0; move < 90 && bot.MyCurrentLap < 2; ++move) {
        bot.ButtonCall();
        // Gives the bot time to start; without these steps the wait could end before the move
        // began.
        game.step(2);
        game.waitUntil([&] { return !bot.IsMoving; }, "the bot's move");
        piecesSeen.insert(bot.currentNode->ParentNumber);
    }
    EXPECT_EQ(bot.MyCurrentLap, 2);
    // Counting laps is not enough: the bot must have stood on over a third of the pieces, at least
    // 7 of 20, so going back and forth at the line does not pass.
    EXPECT_GT(std::ssize(piecesSeen), AIController::self()->totalPieces / 3);
}

constexpr int kBuildAreas = 10;

/// The seeds take the areas in turn.
class EveryBuildArea : public testing::TestWithParam<int> {};

TEST_P(EveryBuildArea, ItsTrackClosesIsBoundedIsLappedAndComesBackFromTheService) {
    TestServer server;
    Driver game({.server = &server, .account = server.newAccount("Ada", 0, 8), .seed = 40u + GetParam()});
    game.use().defineScene(scenes::kBuiltTrackRace, {"lone bot", buildLoneBotScene});
    enterBuilder(game, Mode::GrandPrix);
    // One area is left active, by the remainder of the parameter: 13 picks area 3 and seeds the
    // game with 53.
    for (const Ref<Object>& area : builder().trackBounds->children())
        area->setActive(area->siblingIndex() == GetParam() % kBuildAreas);
    game.pressWhenReady("Next heat");
    buildTrack(game);
    EXPECT_FALSE(findWithTag(kMoveableTag) || findWithTag(kCandidateTag) || game.sees("Time to place"));
    game.press("Play");
    game.waitForScene(scenes::kBuiltTrackRace);
    game.step(2);

    const Ref<Object> track = findObject("Track");
    // The track has one child besides its pieces, and it comes last.
    const int pieces = track->childCount() - 1;
    std::vector<Vec3> raced;
    for (int i = 0; i < pieces; ++i) {
        EXPECT_EQ(numberOf(track->child(i)), i + 1);
        EXPECT_FALSE(track->child(i).find<Collider>());
        raced.push_back(track->child(i).position());
    }
    EXPECT_TRUE(track->child(pieces - 1).findChild(kTrackEndTag));
    EXPECT_FALSE(findWithTag("blockedCell"));
    expectOneCurbOnEachFreeSide();
    expectALoneBotToLapForwards(game);

    // The id is taken out of the app and the track destroyed, so on the second visit the pieces
    // have to come from the service, and the id must return with them.
    const int trackId = std::exchange(app().trackID, 0);
    EXPECT_GT(trackId, 0);
    destroyNow(track);
    game.line().answerWith("sublevel", 200, R"({"mySublevel":2})");
    enterBuilder(game, Mode::GrandPrix);
    game.pressWhenReady("Next heat");
    game.pressWhenReady("Play");
    ASSERT_EQ(findObject("Track")->childCount(), pieces + 1);
    for (int i = 0; i < pieces; ++i)
        EXPECT_LT(glm::distance(findObject("Track")->child(i).position(), raced[i]), 1e-4f);
    EXPECT_EQ(app().trackID, trackId);
    // One upload in all: the fetched track is not sent again.
    EXPECT_EQ(game.line().sent("player_track").size(), 1u);
}

const auto kSeeds = seedRange(kBuildAreas);
INSTANTIATE_TEST_SUITE_P(Seed, EveryBuildArea, testing::Range(kSeeds.first, kSeeds.second + 1),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace vx
