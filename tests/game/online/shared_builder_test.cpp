#include "content/kit/kit.h"
#include "content/scenes/room_building.h"
#include "content/screens/online/room_widgets.h"
#include "content/world/pieces.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_3d.h"
#include "game/online/rooms/multiplayer_rpcs.h"
#include "game/online/rooms/room_messages.h"
#include "game/online/trackbuild/heat_panel.h"
#include "game/race/control/online_setup.h"
#include "game/race/control/race_setup.h"
#include "game/race/online/race_room.h"
#include "game/track/candidate_cells.h"
#include "game/track/track_pieces.h"
#include "tests/game/online/building_fixture.h"

namespace vx {
namespace {

using testing::ElementsAre;

int numberOf(const Object& piece) { return piece.get<TrackPieceSettings>().pieceNumber; }

struct SharedBuilder : testing::Test, BuildingRoom {
    void startWith(int racers) {
        addRacers(racers);
        start();
        crew.waitForBuilder();
    }

    /// Each piece is left where the builder has put it.
    void confirmPieces(int count) {
        for (int i = 0; i < count; ++i) {
            Driver& holder = *crew.waitForBuilder();
            const Ref<Object> piece = builderOf(holder).CurrentPiece;
            holder.waitUntil([&] { return holder.canPress(piece); });
            holder.press(piece);
            // It is placed once the room hands the word back.
            holder.waitUntil([&] { return piece->tag == kFixedTag; }, "the piece to be placed");
        }
        crew.waitForBuilder();
    }
};

TEST_F(SharedBuilder, OnlyTheTurnHolderMovesThePieceAndOnlyACandidateCellTakesIt) {
    startWith(2);
    Driver &first = racer(0), &second = racer(1);
    EXPECT_TRUE(first.sees("Turn: You"));
    ASSERT_EQ(candidateCells().size(), 3u);
    const Vec3 cell = candidateCells().back()->position();
    EXPECT_TRUE(second.sees("Turn: Racer1"));
    EXPECT_TRUE(candidateCells().empty());

    const Vec3 offTheCells = piecePosition({-6, 3});
    carryPieceTo(first, offTheCells);
    first.pointerUp();
    EXPECT_TRUE(first.logged("Please place tile on valid position"));
    EXPECT_TRUE(builderOf(first).CurrentPiece->child("red").activeSelf());
    second.wait(0.5f);
    carryPieceTo(second, cell);
    second.pointerUp();
    EXPECT_TRUE(samePosition(builderOf(second).CurrentPiece->position(), offTheCells + kUp * 0.02f));

    carryPieceTo(first, cell);
    first.pointerUp();
    EXPECT_EQ(crew.waitForBuilder(), &second);
    for (Driver* game : crew.racers) {
        EXPECT_THAT(placedPieces(*game), ElementsAre(Hex{0, 0}, Hex{9, 0}, Hex{-3, -2}));
        EXPECT_EQ(numberOf(*findWithTag(kFixedTag)), 3);
    }
}

// The boxes of the pit are the racers', in the room's order, as the race gives them out: each in its racer's colour
// and under its name.
// The boxes that nobody holds stand empty, in no colour that a racer could drive.
TEST_F(SharedBuilder, ThePitsBoxesWearTheRacersColoursAndNames) {
    startWith(3);
    for (Driver* game : crew.racers) {
        game->step(2);
        for (int box = 0; box < kMostRacersInRoom; ++box) {
            const Ref<Object> pit = PitAt(box);
            ASSERT_TRUE(pit);
            const bool held = box < 3;
            EXPECT_EQ(pit->parent()->parent()->get<MeshRenderer>().material().color,
                      held ? ColorAt(box + 1) : kEmptyPitColor)
                << box;
            EXPECT_EQ(pit->child("sign/name").get<Text3D>().text,
                      held ? "Racer" + std::to_string(box + 1) : "BOX " + std::to_string(box + 1));
        }
    }
}

TEST_F(SharedBuilder, TheOfferedPieceStandsOnItsCellSoAClickPlacesIt) {
    startWith(1);
    confirmPieces(8);
    EXPECT_FALSE(master().logged("Please place tile on valid position"));
}

// The turn is the room's, so a racer who asks whether to leave is told that its clock runs on.
TEST_F(SharedBuilder, OnlyTheHoldersClockEndsATurn) {
    startWith(2);
    racer(0).press("Back");
    EXPECT_TRUE(racer(0).sees("the clock of your turn keeps running"));
    racer(0).tap(Key::Escape);
    EXPECT_FALSE(racer(0).shows("Leave the room?"));
    builderOf(racer(1)).timer = 0.1f;
    racer(1).wait(2);
    EXPECT_TRUE(racer(1).sees("Time to place token : 0 sec"));
    EXPECT_TRUE(racer(0).sees("Time to place token : 8 sec"));
    racer(0).wait(7.5f);
    EXPECT_TRUE(racer(0).sees("Turn: You"));
    racer(0).wait(0.6f);
    EXPECT_TRUE(racer(0).sees("Turn: Racer2"));
    EXPECT_EQ(findAllWithTag(kMoveableTag).size(), 1u);
    EXPECT_TRUE(racer(1).sees("Time to place token : 10 sec"));
}

// The holder of the turn is still bound by the board: a piece off the free cells is dropped on every board, which
// ends that turn alike everywhere, and a holder who neither places nor passes loses that turn, and only that one.
TEST_F(SharedBuilder, AMisfitFromTheHolderIsDroppedAndAHeldTurnRunsOut) {
    for (const Vec3 forged : {Vec3(0.37f, 0.11f, 17), Vec3(0, 0, 0)}) {
        SCOPED_TRACE(forged.x);
        BuildingRoom room;
        room.addRacers(2);
        room.start();
        Driver& holder = *room.crew.waitForBuilder();
        const std::vector<Hex> before = placedPieces(holder);
        holder.use();
        rooms().send(roomMessages::kFixPiece, RoomTarget::All, forged.x, forged.y, forged.z);
        holder.step(5);
        EXPECT_TRUE(room.racer(1).sees("Turn: You"));
        EXPECT_TRUE(holder.sees("Turn: Racer2"));
        for (Driver* game : room.crew.racers) {
            EXPECT_EQ(placedPieces(*game), before);
            EXPECT_TRUE(game->logged("and is dropped"));
        }
        EXPECT_EQ(room.crew.waitForBuilder(), &room.racer(1));
    }

    // One board alone refuses a piece that the holder's own took: there too the turn passes.
    {
        BuildingRoom room;
        room.addRacers(2);
        room.start();
        Driver &holder = *room.crew.waitForBuilder(), &other = room.racer(1);
        holder.use();
        std::vector<Vec3> cells;
        for (const Ref<Object>& cell : candidateCells()) cells.push_back(cell->position());
        other.use();
        for (const Vec3& cell : cells)
            createObject("wall", "blockedCell").setPosition(cell).add<Collider>(Sphere{0.01f});
        const Ref<Object> piece = builderOf(holder).CurrentPiece;
        holder.waitUntil([&] { return holder.canPress(piece); });
        holder.press(piece);
        holder.waitUntil([&] { return piece->tag == kFixedTag; }, "the piece to be placed");
        other.step(5);
        EXPECT_TRUE(other.logged("fits no free cell"));
        EXPECT_TRUE(other.sees("Turn: You"));
        EXPECT_TRUE(holder.sees("Turn: Racer2"));
    }

    startWith(2);
    confirmPieces(1);
    ASSERT_EQ(crew.waitForBuilder(), &racer(1));
    builderOf(racer(1)).timer = 1e6f;
    racer(0).wait(builderOf(racer(0)).rules.MaxTime + 6);
    EXPECT_TRUE(racer(0).sees("Turn: You"));
    EXPECT_TRUE(racer(1).sees("Turn: Racer1"));
    EXPECT_EQ(placedPieces(racer(0)), placedPieces(racer(1)));
    confirmPieces(1);
    EXPECT_EQ(crew.waitForBuilder(), &racer(1));
}

// Undo is for a holder who is stuck: one with a free cell is shown where to place, whatever lies on the track.
TEST_F(SharedBuilder, UndoIsOfferedOnlyAtADeadEnd) {
    startWith(2);
    confirmPieces(3);
    for (Driver* game : crew.racers) {
        game->wait(0.5f);
        EXPECT_FALSE(game->shows("Undo"));
        EXPECT_FALSE(game->shows("Dead end: no cell is free, so a piece has to go"));
    }
    EXPECT_TRUE(crew.waitForBuilder()->sees("Drag the piece to a blue cell, or tap to place it"));
}

TEST_F(SharedBuilder, ADeadEndOffersUndoWhichCostsTheTurn) {
    startWith(2);
    confirmPieces(3);
    // A wall around the latest piece, on the board of the racer who comes next.
    racer(0).use();
    createObject("wall", "blockedCell").setPosition(findWithTag(kFixedTag)->position()).add<Collider>(Sphere{0.05f});
    builderOf(racer(1)).timer = 0;
    racer(0).pressWhenReady("Undo");
    racer(0).wait(0.5f);
    EXPECT_TRUE(racer(0).sees("Cancel"));
    const Object& track = *builderOf(racer(0)).trackObj;
    EXPECT_FALSE(track.child(1).child("green").activeSelf());
    EXPECT_TRUE(track.child(2).child("green").activeSelf());

    racer(0).click(racer(0).pixelOf(track.child(2).position()));
    EXPECT_EQ(crew.waitForBuilder(), &racer(1));
    racer(1).use();
    EXPECT_EQ(candidateCells().size(), 3u);
    confirmPieces(1);
    for (Driver* game : crew.racers) {
        EXPECT_EQ(placedPieces(*game).size(), 3u);
        EXPECT_EQ(numberOf(*findWithTag(kFixedTag)), 3);
    }
}

// The holder's word (a piece, an undo) and the master's pass-over of that turn can cross on their way to the room. The
// room hands the pass-over on first here, so it counts, on every board, the holder's own too: the word comes too late.
TEST(SharedBuilderWords, AWordThatCrossesThePassOverCountsAlikeOnEveryBoard) {
    for (const bool undoes : {false, true}) {
        SCOPED_TRACE(undoes ? "an undo" : "a piece");
        BuildingRoom room;
        room.addRacers(2);
        room.start();
        Driver &master = room.master(), &holder = room.racer(1);
        for (int turn = undoes ? 2 : 3; turn > 0; --turn) {
            Driver& builder = *room.crew.waitForBuilder();
            const Ref<Object> piece = builderOf(builder).CurrentPiece;
            builder.press(piece);
            builder.waitUntil([&] { return piece->tag == kFixedTag; }, "the piece to be placed");
        }
        if (undoes) {
            // Walled in on the holder's board alone; the master lets its own turn run out.
            holder.use();
            createObject("wall", "blockedCell")
                .setPosition(findWithTag(kFixedTag)->position())
                .add<Collider>(Sphere{0.05f});
            builderOf(master).timer = 0;
        }
        holder.waitUntil([&] { return builderOf(holder).CurrentPiece && controllerOf(holder).isMyTurn(); }, "a turn");
        if (undoes) {
            holder.pressWhenReady("Undo");
            holder.wait(0.5f);
            holder.pointerDown(holder.pixelOf(builderOf(holder).trackObj->child(2).position()));
        } else {
            holder.wait(0.5f);
            carryPieceTo(holder, candidateCells().front()->position());
        }
        const std::vector<Hex> before = placedPieces(master);
        // The master's clock gives up on the holder in the very frame in which the holder lets go.
        builderOf(master).timer = 0;
        builderOf(master).overdue = 60;
        holder.pointerUp();
        holder.wait(1);

        EXPECT_EQ(placedPieces(master), before);
        EXPECT_EQ(placedPieces(holder), before);
        EXPECT_TRUE(master.sees("Turn: You"));
        EXPECT_TRUE(holder.sees("Turn: Racer1"));
        for (Driver* game : {&master, &holder}) {
            game->use();
            EXPECT_EQ(findAllWithTag(kMoveableTag).size(), 1u);
        }
    }
}

// Where a cell closes the loop only that one is offered, a moment after the spawn. A piece let go before then on
// another cell is refused on the holder's board as it is on the others'.
TEST_F(SharedBuilder, APieceLetGoAtOnceMeetsTheCellsThatTheOthersCheck) {
    startWith(2);
    confirmPieces(1);
    Driver& holder = racer(1);
    holder.waitUntil([&] { return builderOf(holder).CurrentPiece && !candidateCells().empty(); }, "the spawn");
    const std::vector<Ref<Object>> cells = candidateCells();
    ASSERT_GE(cells.size(), 2u);
    const Vec3 closing = cells.front()->position();
    const Vec3 farthest = std::ranges::max(cells, {}, [&](const Ref<Object>& cell) {
                              return glm::distance(cell->position(), closing);
                          })->position();
    // As if the loop's end lay beside the first cell, on every board.
    for (Driver* game : crew.racers) {
        game->use();
        createObject(kTrackEndTag, kTrackEndTag).setPosition(closing);
    }
    carryPieceTo(holder, farthest);
    holder.pointerUp();
    holder.wait(0.5f);
    EXPECT_EQ(placedPieces(holder), placedPieces(master()));
    EXPECT_TRUE(holder.sees("Turn: You"));
}

// A builder who takes each piece where it is offered. The offer stands on a cell after which the next turn has a free
// cell, where one does: a random walk over the board met "Dead end: no cell is free" within a few dozen pieces.
struct OfferedCells : testing::TestWithParam<int>, BuildingRoom {
    OfferedCells() : BuildingRoom(static_cast<std::uint64_t>(GetParam())) {}
};

TEST_P(OfferedCells, LeadOnWhereAnyCellDoes) {
    addRacers(1);
    start();
    int deadEnds = 0, pieces = 0;
    for (; pieces < 60 && deadEnds == 0; ++pieces) {
        Driver* holder = crew.waitForBuilder();
        if (!holder) break;
        const Ref<Object> piece = builderOf(*holder).CurrentPiece;
        holder->wait(0.2f);
        if (candidateCells().empty()) {
            ++deadEnds;
            break;
        }
        holder->waitUntil([&] { return holder->canPress(piece); });
        holder->press(piece);
    }
    EXPECT_EQ(deadEnds, 0) << "after " << pieces << " pieces";
}

INSTANTIATE_TEST_SUITE_P(Seeds, OfferedCells, testing::Range(1, 21));

TEST_F(SharedBuilder, PlacementsThatArriveInOneFrameEachGetTheirOwnPiece) {
    addRacers(3);
    Driver& slow = racer(2);
    std::erase(server.drivers, &slow);
    crew.racers.pop_back();
    start();
    crew.takeTurn(*crew.waitForBuilder());
    crew.takeTurn(*crew.waitForBuilder());
    server.drivers.push_back(&slow);
    slow.wait(0.5f);
    EXPECT_EQ(placedPieces(slow).size(), 4u);
    EXPECT_EQ(placedPieces(slow), placedPieces(master()));
}

TEST_F(SharedBuilder, AnUndoFromAPeerNeverTouchesThePitOrTheFirstLanePiece) {
    startWith(2);
    confirmPieces(2);
    master().use();
    rooms().send(roomMessages::kUndo, RoomTarget::Others, 1);
    racer(1).wait(0.3f);
    EXPECT_FALSE(findWithTag(kFixedTag));
    EXPECT_THAT(placedPieces(racer(1)), ElementsAre(Hex{0, 0}, Hex{9, 0}));
}

TEST_F(SharedBuilder, TheClosedTrackIsSavedNumberedAndHandedToTheRace) {
    startWith(2);
    crew.closeTrack();
    master().step(2);
    const int count = static_cast<int>(placedPieces(master()).size());
    EXPECT_FALSE(findWithTag(kMoveableTag));
    EXPECT_FALSE(racer(1).shows("Start race"));
    // As on a client that has only just found the loop closed.
    auto& slow = builderOf(racer(1));
    slow.CurrentPiece = spawnLanePiece(*slow.trackObj, lanePiece(), kZero);
    slow.playGame(false);
    master().press("Start race");

    for (Driver* game : crew.racers) {
        game->waitForScene(scenes::kOnlineRace);
        const Object& track = *findObject("Track");
        ASSERT_EQ(track.childCount(), count + 1);
        EXPECT_EQ(track.child(count).name, "bounds");
        EXPECT_EQ(numberOf(track.child(0)), count);
        EXPECT_EQ(numberOf(track.child(1)), count - 1);
        for (int index = 2; index < count; ++index) {
            const Object& piece = track.child(index);
            EXPECT_EQ(numberOf(piece), index - 1);
            EXPECT_EQ(piece.name == kSectorPieceName, index == count / 3 || index == count / 3 * 2 + 1);
            EXPECT_FALSE(piece.find<Collider>());
        }
        EXPECT_NEAR(findWithTag("wp")->position().y, kRaceCellHeight, 0.001f);
        EXPECT_FALSE(findWithTag("blockedCell"));
        EXPECT_EQ(app().maxLaps, 4);
        EXPECT_EQ(game->line().sent("/player_track").size(), 1u);
    }
    master().use();
    EXPECT_GT(app().trackID, 0);
    EXPECT_EQ(rooms().room().properties.getInt(roomKeys::kTrackId), app().trackID);
}

TEST_F(SharedBuilder, AReadyMadeTrackIsRacedWithoutBuildingOrSaving) {
    addRacers(2);
    Driver& spectator = newSpectator();
    master().use();
    instanceOf<L9_Interface>()->BtnSelectTrack(1);
    start();
    watch(spectator);
    spectator.waitUntil([&] { return builderOf(spectator).isTrackCompleted(); });
    EXPECT_GT(placedPieces(spectator).size(), 7u);
    EXPECT_EQ(placedPieces(spectator), placedPieces(master()));

    leave(master());
    master().pressWhenReady("Start race");
    master().waitForScene(scenes::kOnlineRace);
    EXPECT_NEAR(findWithTag("wp")->position().y, kRaceCellHeight, 0.001f);
    EXPECT_TRUE(master().line().sent("/player_track").empty());
}

/// A heat that one racer fills.
template <class Builder>
void buildHeatScene() {
    auto& room = createObject("Room").add<MultiplayerController>();
    room.object().add<MultiplayerRPCs>();
    room.maxPlayersInRoom = 1;
    addRoomBuilder<Builder>(room);
    kit::canvas("Canvas", {roomOverlays(room)});
}

void enterHeat(Driver& game) {
    controllerOf(game).IsTicketPurchased = true;
    controllerOf(game).StartMultiplayerSession();
    game.waitForText("Turn: You");
}

TEST(ModeBuilders, EachHasItsOwnTurnLengthAndRace) {
    const struct {
        void (*scene)();
        const char* clock;
        int race;
    } cases[] = {
        {buildHeatScene<TR_Trackbuilding>, "9 sec", scenes::kTicketRace},
        {buildHeatScene<GPE_MultiplayerTrackBuildingController>, "10 sec", scenes::kEventRace},
        {buildHeatScene<L10_Bet_MultiplayerTrackBuildingController>, "10 sec", scenes::kOnlineRace},
    };
    for (const auto& mode : cases) {
        BuildingRoom room;
        Driver& game = room.newGame(mode.scene);
        enterHeat(game);
        EXPECT_TRUE(game.sees(mode.clock));
        TrackCrew({&game}).closeTrack();
        game.pressWhenReady("Start race");
        game.waitForScene(mode.race);
    }
}

struct HeatState : testing::Test, BuildingRoom {
    Driver& game = newGame(buildHeatScene<MultiplayerTrackBuildingController>);

    void reopenAsHeat() {
        game.use();
        app().DS_LVL = Mode::HeatOQ;
        app().DS_SUB_LVL = 3;
        game.loadScene(Driver::kCustomScene);
    }
};

TEST_F(HeatState, AFailedHeatZeroesTheLaterOnesAndOffersARestart) {
    using namespace kit;
    game.line().answerWith("/sublevel", 200, R"({"mySublevel":"2","pervious":[
        {"sub_level":"2","position_in_race":"4","on_complete_level_reward":"500"}]})");
    reopenAsHeat();
    HeatPanel& heats = *instanceOf<HeatPanel>();
    const Widget heat = row({label().name("position"), label().name("prize")}).hidden();
    const Object& rows = canvas("Heats", {heat, heat, heat});
    heats.heats = rows.children();
    heats.btnRestartHeat = createObject("Restart").setActive(false);
    game.step(3);
    EXPECT_EQ(app().DS_SUB_LVL, 2);
    EXPECT_TRUE(controllerOf(game).IsTicketPurchased);
    EXPECT_EQ(game.textOf("Heats"), "4 500 0 0");
    EXPECT_TRUE(heats.btnRestartHeat->activeSelf());
}

TEST_F(HeatState, ALateAnswerLeavesARunningHeatAlone) {
    game.line().delay("/sublevel", 60);
    for (const int status : {500, 200}) {
        game.line().answerWith("/sublevel", status, R"({"mySublevel":"1"})");
        reopenAsHeat();
        enterHeat(game);
        game.wait(1.6f);
        EXPECT_EQ(app().DS_SUB_LVL, 3);
        EXPECT_TRUE(game.sees("8 sec"));
        rooms().disconnect();
        game.step();
    }
}

}  // namespace
}  // namespace vx
