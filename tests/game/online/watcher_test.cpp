// A spectator in a real room: what it sees of the race, whenever it comes, and what it cannot do to it.
#include <gtest/gtest.h>

#include "contract/endpoints.h"
#include "engine/core/format.h"
#include "engine/render/camera.h"
#include "engine/render/text_3d.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "game/app/scenes.h"
#include "game/online/race/race_keys.h"
#include "game/online/race/race_messages.h"
#include "game/online/watching/l9_billboard_viewer.h"
#include "game/online/watching/l9_watcher_initializer.h"
#include "game/online/watching/watcher_cameras.h"
#include "game/online/watching/watcher_cockpit.h"
#include "game/race/car/online_car.h"
#include "game/race/control/race_setup.h"
#include "tests/support/track_crew.h"
#include "tests/support/watched_room.h"

namespace vx {
namespace {

// Compares on the ground only: both heights are set to 0, so a car that sits a little higher does
// not count as displaced.
float groundDistance(Vec3 a, Vec3 b) { return distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z)); }

// Leaves `game` as the one in use. Callers rely on this when they read CarCore::ins() or send
// messages right afterwards.
int actorOf(Driver& game) {
    game.use();
    return rooms().localActor();
}

/// Every cell and curb, to a tenth of a unit.
std::multiset<std::tuple<std::string, int, int>> trackOn(Driver& game) {
    game.use();
    // A multiset ignores the order in which parts are found but still counts two parts on the same
    // spot twice. Positions are multiplied by 10 and rounded, so 12.31 and 12.34 both become 123
    // and count as equal.
    std::multiset<std::tuple<std::string, int, int>> spots;
    for (const Ref<Object>& part : findObject("Track")->subtree()) {
        // A racer turns the boxes of the others into curbs.
        if (part->findChild("pit") || (part->tag != "wp" && part->tag != "boundry")) continue;
        spots.emplace(part->tag, roundToInt(part->position().x * 10), roundToInt(part->position().z * 10));
    }
    return spots;
}

void expectSameCars(WatchedRoom& room, Driver& spectator) {
    // Gives the spectator's copies time to settle at the last positions they were sent.
    spectator.wait(3);
    for (Driver* racer : room.crew.present()) {
        const int actor = actorOf(*racer);
        // actorOf has just switched to the racer, so this is the racer's own car. The pose is
        // copied before the spectator's view is looked up.
        const Pose own = CarCore::ins()->object().pose();
        const Object& seen = clientOn(spectator).gamePlayers.at(actor)->object();
        EXPECT_LT(groundDistance(seen.position(), own.position), 0.1f) << "racer " << actor;
        EXPECT_LT(angleBetween(seen.rotation(), own.rotation), 10) << "racer " << actor;
    }
}

void race(WatchedRoom& room, float seconds) {
    // Turns seconds into frames, as the crew is driven until a condition holds. With a count of 3
    // the condition says no three times and ends the drive at the fourth asking.
    int frames = roundToInt(seconds / kFrameTime);
    room.crew.driveUntil([&] { return --frames < 0; }, "some racing");
}

std::string resultsOn(Driver& spectator) {
    spectator.wait(1.5f);
    return clientOn(spectator).raceResultText->text;
}

// Builds the line that the spectator's result text should hold for this racer, from the racer's
// own room properties: place, name and time. It has to be called while the racer is still in the
// room.
std::string resultLineOf(Driver& racer) {
    racer.use();
    const RoomPlayer& own = rooms().localPlayer();
    return own.properties.getText(playerKeys::kRacePlace) + "\t: " + own.nickName + "\t:\t" +
           own.properties.getText(playerKeys::kRaceTime) + "\n";
}

/// A spectator who came before the race scene, once every racer's trial is over.
Driver& watchPastTheTrial(WatchedRoom& room) {
    // The order matters: the spectator is let in before the racers change scene, and the trial is
    // skipped only once the cars have arrived.
    Driver& spectator = room.admit();
    room.party.enterRace();
    room.waitForCars(spectator);
    room.skipTimeTrial();
    return spectator;
}

TEST(Spectator, WhoJoinsDuringBuildingGetsTheTrackOnceItIsSaved) {
    // No ready-made track, so the crew has to build and close one first.
    WatchedRoom room({.readyMadeTrack = -1});
    Driver& spectator = room.admit();
    TrackCrew(room.racerGames).closeTrack();
    // Holds back the saving of the track much longer than the spectator's own request, so the
    // spectator reaches its scene while there is still nothing to fetch and has to wait and ask
    // again.
    room.party[0].line().delay(std::string(endpoints::kPlayerTrack), 400);
    spectator.line().delay(std::string(endpoints::kGetTrack), 30);
    room.party.enterRace();
    spectator.waitForScene(scenes::kSpectating);
    spectator.waitForText("Waiting for the track");

    room.waitForCars(spectator);
    // Without this, two empty tracks would pass as equal.
    EXPECT_GT(trackOn(spectator).size(), 100u);
    EXPECT_EQ(trackOn(spectator), trackOn(room.party[0]));
    expectSameCars(room, spectator);
    EXPECT_EQ(PitAt(1)->child(0).child(0).get<Text3D>().text, "Ben");
}

TEST(Spectator, WhoJoinsInTheTimeTrialOrTheRaceSeesTheCarsAndTheResults) {
    WatchedRoom room;
    room.party.enterRace();
    // Let in after the racers have entered, unlike the spectators of watchPastTheTrial.
    Driver& early = room.admit();
    room.waitForCars(early);
    EXPECT_EQ(trackOn(early), trackOn(room.party[0]));
    // The trial gives no place.
    early.step(5);
    EXPECT_TRUE(early.sees("Pos: -"));
    EXPECT_FALSE(early.sees("Pos: 0"));
    room.skipTimeTrial();
    early.waitForText("(time over)");
    EXPECT_FALSE(early.shows("Bet")) << "an open room takes no bets";
    room.crew.startRace();
    expectSameCars(room, early);

    Driver& late = room.admit();
    room.waitForCars(late);
    // Holds the first racer to third gear so that Ben gets ahead. The places and the winner below
    // depend on it.
    room.crew.drive(room.party[0], {.byKeys = true, .topGear = 3});
    race(room, 12);
    expectSameCars(room, late);
    EXPECT_TRUE(late.sees("Pos: 1") && late.sees("Pos: 2"));
    late.press("Shutter");
    // The rows keep the room's order, so the leader Ben stands second. A private room pays no prize, so no reward is
    // expected.
    EXPECT_TRUE(
        late.textOf("PlayerPosition_R2")
            .ends_with("Ben 1 " + rooms().player(actorOf(room.party[1]))->properties.getText(playerKeys::kFuel) + " -"))
        << late.textOf("PlayerPosition_R2");
    // A place that no racer of the two can have is none.
    room.party[1].use();
    // Only two are racing, so place 3 is impossible and the row must show a dash instead of the
    // figure.
    rooms().setPlayerProperty(playerKeys::kPosition, 3);
    late.wait(1);
    EXPECT_TRUE(late.textOf("PlayerPosition_R2").starts_with("- ")) << late.textOf("PlayerPosition_R2");

    // The winner leaves before the other is in, and keeps his place.
    Driver& winner = room.party[1];
    room.crew.driveUntil([&] { return winner.shows("resultsPanel"); }, "the winner");
    // Read before the connection is cut, since the winner's room properties are needed for it.
    const std::string first = resultLineOf(winner);
    winner.roomLine().cut();
    room.crew.driveToEnd();
    // Results go by finish, so Ben's line comes first although he is second in the room's order.
    // The spectator who came late must have the same text as the early one.
    const std::string expected = first + resultLineOf(room.party[0]);
    EXPECT_TRUE(expected.starts_with("1\t: Ben")) << expected;
    EXPECT_EQ(resultsOn(early), expected);
    EXPECT_EQ(resultsOn(late), expected);
    // Neither placed a bet, so neither has a player who lost.
    EXPECT_FALSE(late.sees("your player") || early.sees("your player"));
    for (const Ref<Object>& board : findAllWithTag("sector_rec_txt")) EXPECT_NE(board->get<Text3D>().text, "00.00");

    // The master is the last racer to go, but the game has ended.
    room.party[0].roomLine().cut();
    early.wait(2);
    // The spectators are now alone in the room. None of them may take that for an abandoned race
    // and ask the service to cancel it.
    EXPECT_TRUE(early.line().sent(endpoints::kCancelGame).empty());
}

TEST(Spectator, SeesADepartedRacerLeaveTheTable) {
    WatchedRoom room({.racers = 3});
    room.party.enterRace();
    Driver& spectator = room.admit();
    room.waitForCars(spectator);
    room.skipTimeTrial();
    room.crew.startRace();
    spectator.press("Shutter");
    EXPECT_TRUE(spectator.textOf("PlayerPosition_R3").find("Cleo") != std::string::npos);
    // The crew must stop driving this game before it is closed.
    room.crew.forget(room.party[2]);
    room.party.quit(2);
    spectator.wait(2);
    EXPECT_TRUE(spectator.sees("Cleo left the room."));
    // The row disappears instead of staying empty, and Ben's row above it keeps its number.
    EXPECT_FALSE(spectator.shows("PlayerPosition_R3"));
    EXPECT_TRUE(spectator.textOf("PlayerPosition_R2").find("Ben") != std::string::npos);
}

TEST(Spectator, ChangesNothingOfTheRaceAndCanRaceAfterwards) {
    WatchedRoom room;
    // Two spectators are needed: the messages go to the others and not back to their sender, so a
    // second one shows what a bystander makes of them.
    Driver& meddler = room.admit();
    Driver& other = room.admit();
    room.party.enterRace();
    room.waitForCars(meddler);
    room.waitForCars(other);
    room.skipTimeTrial();
    room.crew.startRace();
    Autopilot(room.party[0]).waitUntilReady();
    Autopilot(room.party[0]).play("F");
    // The first racer has played, so the turn is elsewhere. Had it still been this racer's turn, a
    // forged turn message could change nothing that the test sees.
    ASSERT_FALSE(raceOn(room.party[0]).IsMyTurn);

    const int ben = actorOf(room.party[1]);
    // Tries the messages once in a racer's name and once in the spectator's own. actorOf(meddler)
    // is evaluated last, which leaves the meddler's game in use, so the messages really are sent
    // from there.
    for (const int name : {ben, actorOf(meddler)}) {
        using namespace raceMessages;
        kPositionUpdate.send(RoomTarget::Others, name, kOne, 0, kOne, 0, "NONE");
        kUpdateTurn.send(RoomTarget::Others, name);
        kRaceComplete.send(RoomTarget::Others, name);
        kOutOfRace.send(RoomTarget::Others, name, kRunDry);
        kGameEnded.send(RoomTarget::Others, name);
        kGameCancelled.send(RoomTarget::Others, name);
    }
    meddler.step(10);
    EXPECT_FALSE(raceOn(room.party[0]).IsMyTurn);
    expectSameCars(room, other);
    EXPECT_EQ(clientOn(other).gamePlayers.size(), 2);
    EXPECT_FALSE(clientOn(other).isOver());
    // The forged finishes must not have entered anybody into the order of arrival.
    EXPECT_TRUE(raceOn(room.party[0]).reachOrder.empty());

    meddler.press("Main menu");
    meddler.waitForScene(scenes::kMainMenu);
    openRoomList(meddler);
    createRoom(meddler, "Mine");
    chooseTeamAndColor(meddler, 0, 1);
    EXPECT_TRUE(onlineSession().isTimeTrial) << "the watched race must not count for the next room";
    meddler.press("Track 1");
    meddler.press("Play");
    meddler.pressWhenReady("Start race");
    meddler.waitForScene(scenes::kOnlineRace);
    // A list with this one racer at index 0 shows that nothing of the watched race's players was
    // carried over.
    RaceCrew({&meddler}).waitForList();
    EXPECT_EQ(raceOn(meddler).myIndex, 0);
}

TEST(Spectator, SeesThePoleSitterLeadOffTheGrid) {
    WatchedRoom room;
    Driver& spectator = room.admit();
    room.party.enterRace();
    room.crew.driveTimeTrial();
    room.crew.startRace();
    // Ben stands still while the first racer makes one move, so the lead is certain and the two
    // places must read 1 and 2.
    room.crew.idle(room.party[1]);
    Autopilot(room.party[0]).raceMoves(1);
    spectator.step(10);
    EXPECT_EQ(clientOn(spectator).gamePlayers.entries().at(0).second->Pos_3, 1);
    EXPECT_EQ(clientOn(spectator).gamePlayers.entries().at(1).second->Pos_3, 2);
}

TEST(Spectator, ReadsEveryInfoBoxOfABunchAndTheRightLapAfterADropOut) {
    WatchedRoom room({.racers = 4});
    Driver& spectator = watchPastTheTrial(room);
    room.crew.startRace();
    spectator.choose("Camera", "Follow");
    spectator.wait(3);
    // Nothing is drawn in a test, so the boxes are laid out where they stand now, not where they stood when last used.
    spectator.use().get<Ui>().layOut();
    const Object& tags = *clientOn(spectator).infoLayer;
    for (int i = 0; i < tags.childCount(); ++i) {
        // Starting below `i` compares each pair once: four boxes make six pairs.
        for (int k = 0; k < i; ++k) {
            const Placement &a = tags.child(i).get<UiRect>().placement, &b = tags.child(k).get<UiRect>().placement;
            const Vec2 apart = abs(a.box().center() - b.box().center());
            // Two boxes are clear of each other when their centres are at least half the summed
            // sizes apart on one axis. Widths of 100 and 60 need 80 sideways, or the same rule
            // must hold vertically.
            const Vec2 touching = (a.box().size() + b.box().size()) / 2.f;
            EXPECT_TRUE(apart.x >= touching.x || apart.y >= touching.y) << i << " and " << k;
        }
    }

    // One racer drops out in the first lap. The session must go on showing lap 1 for those who
    // still drive.
    raceOn(room.party[3]).OutOfRace(kRunDry);
    spectator.waitForText("Run Dry");
    EXPECT_TRUE(spectator.textOf("Session").find("Lap 1") != std::string::npos) << spectator.textOf("Session");
}

// In the pit lane the car in the box behind stands between the following camera and the followed car.
TEST(Spectator, SeesNoBoxOfACarBetweenTheCameraAndTheFollowedOne) {
    WatchedRoom room({.racers = 4});
    Driver& spectator = room.admit();
    room.party.enterRace();
    room.waitForCars(spectator);
    spectator.choose("Camera", "Follow");
    // Counts the cars that really stood nearer than the followed one; with none, the opacity
    // checks would prove nothing.
    int nearer = 0;
    for (int turn = 0; turn < 4; ++turn) {
        spectator.wait(3);
        const Vec3 eye = Camera::main()->object().position();
        const auto& cars = clientOn(spectator).gamePlayers.entries();
        const MultiplayerOpponent& followed = *instanceOf<SpectatorCameras>()->selectedCar();
        for (const auto& [actor, car] : cars) {
            // The followed car is never nearer than itself, so its own box is expected at full
            // opacity.
            const bool isNearer = distance(eye, car->object().position()) < distance(eye, followed.object().position());
            nearer += isNearer;
            const float opacity = car->infoBox()->get<UiRect>().opacity;
            EXPECT_EQ(opacity, isNearer ? 0 : 1) << "racer " << actor << " on turn " << turn;
        }
        // The follow view has no buttons for it.
        instanceOf<SpectatorCameras>()->BtnNext();
    }
    EXPECT_GT(nearer, 0) << "no car stood between";
}

// The rows stay in the room's order whatever the places.
TEST(Spectator, ReadsTheLapThatEachRacerIsInOrEndedIn) {
    WatchedRoom room;
    Driver& spectator = watchPastTheTrial(room);
    room.crew.startRace();
    Driver& ada = room.party[0];
    room.crew.driveUntil(
        [&] {
            // The crew moves between games while driving, so Ada's has to be chosen again before
            // her lap is read.
            ada.use();
            return OnlineCar::ins()->MyCurrentLap >= 2;
        },
        "Ada's second lap");
    raceOn(ada).OutOfRace(kRunDry);
    // Ada is out of the race, so the crew must no longer try to drive her car.
    room.crew.forget(ada);
    spectator.press("Shutter");
    spectator.wait(1);
    // The row reads place, team, name and lap: Ada is second and stays at lap 2, where she dropped
    // out.
    EXPECT_TRUE(spectator.textOf("PlayerPosition_R1").starts_with("2 Emberline Ada 2 "))
        << spectator.textOf("PlayerPosition_R1");
    room.crew.driveToEnd();
    spectator.wait(2);
    // Ben has finished, and his row keeps lap 3, the one he ended in, without counting on to a
    // fourth.
    EXPECT_TRUE(spectator.textOf("PlayerPosition_R2").starts_with("1 Nordvolt Ben 3 "))
        << spectator.textOf("PlayerPosition_R2");
}

TEST(Spectator, SeesNoBetButtonInAnOpenRoomOfSix) {
    WatchedRoom room({.racers = 6});
    Driver& spectator = watchPastTheTrial(room);
    spectator.waitForText("(time over)");
    // Allows time for a button that comes late, so that its absence means something.
    spectator.wait(1.5f);
    EXPECT_TRUE(spectator.sees("Bets are taken in the rooms with a password"));
    EXPECT_FALSE(spectator.shows("Bet"));
}

struct SpectatorViews : testing::Test {
    // `game` is set from room.admit(), which works only because `room` is declared before it:
    // members are built in the order of declaration.
    SpectatorViews() : game(room.admit()) {
        room.party.enterRace();
        room.waitForCars(game);
    }

    // Four seconds let the camera travel to its new place. The result is a reference, so a test
    // that keeps it goes on reading the camera's present position after later changes.
    Object& view(const std::string& camera) {
        game.choose("Camera", camera);
        game.wait(4);
        return Camera::main()->object();
    }

    // `index` is the place in the client's list, not an actor number; `at` stops the test if there
    // is no such car.
    MultiplayerOpponent& car(int index) { return *clientOn(game).gamePlayers.entries().at(index).second; }

    WatchedRoom room;
    Driver& game;
};

TEST_F(SpectatorViews, EachCameraFindsItsPlace) {
    const Vec3 between = (car(0).object().position() + car(1).object().position()) / 2.f;
    Object& eye = view("Full track");
    // The overall view hangs above the midpoint of the two cars and, as the next check says, looks
    // straight down.
    EXPECT_LT(distance(eye.position(), Vec3(between.x, 3.7f, between.z)), 0.02f);
    EXPECT_LT(eye.forward().y, -0.999f);

    // Moves the choice from the first car to the second, hence car(1) below.
    game.press("Next");
    view("Three leaders");
    EXPECT_FALSE(game.shows("Next"));
    EXPECT_LT(distance(eye.position(), car(1).object().child(1).position()), 0.02f) << "in the trial it follows";

    room.skipTimeTrial();
    room.crew.startRace();
    game.wait(4);
    const Vec3 grid = (gridCell(1)->position() + gridCell(2)->position()) / 2.f;
    // Once the race is on, the same camera leaves the single car and hangs above the middle of the
    // first two grid cells, where the cars still stand.
    EXPECT_LT(distance(eye.position(), Vec3(grid.x, 3.8f, grid.z)), 0.02f);

    const Vec3 behind = view("Follow").position();
    input().feedButton(MouseButton::Secondary, true);
    // The first call only places the pointer; the second is the drag of 20 to the right that turns
    // the view.
    game.pointerTo({600, 300});
    game.pointerTo({620, 300});
    game.wait(1);
    EXPECT_GT(distance(eye.position(), behind), 1);
    EXPECT_NEAR(eye.angles().x, 60, 0.5f);
    input().feedButton(MouseButton::Secondary, false);
    game.wait(1);
    // Letting go of the button brings the camera back to where it was before the drag.
    EXPECT_LT(distance(eye.position(), behind), 0.02f);
}

TEST_F(SpectatorViews, TheCockpitShowsTheChosenRacersGauges) {
    game.press("Toggle cockpit");
    // From the first of two cars, going back wraps round to the second, which is the one that the
    // test then changes.
    game.press("Previous");
    room.party[1].use();
    rooms().setPlayerProperties({{"gear", 0}, {"fuel", 41}, {"speed", 120}, {"motor", 2}});
    const Vec3 spot = CarCore::ins()->object().position();
    // Both positions are the car's present spot, so the message changes its state without moving
    // it.
    raceMessages::kPositionUpdate.send(RoomTarget::Others, rooms().localActor(), spot, 0, spot, 0, "TURBO_SPEED");
    game.wait(1);
    const SpectatorCockpit& cockpit = *instanceOf<SpectatorCockpit>();
    // Gear 0 is shown as R; fuel and speed appear as they were set.
    EXPECT_EQ(cockpit.GearText->text + " " + cockpit.FuelText->text + " " + cockpit.SpeedText->text, "R 41 120");
    EXPECT_TRUE(cockpit.Gear_Box->child(1).isActive() && !cockpit.Gear_Box->child(2).isActive());
    EXPECT_TRUE(game.shows("Strat part"));
    // The body of the car that the spectator sits in is hidden so that it does not block the view;
    // the other car keeps its own.
    EXPECT_FALSE(car(1).object().child("CarBody").isActive());
    EXPECT_TRUE(car(0).object().child("CarBody").isActive());

    game.pointerDown(game.pixelOf(game.find("leftMirror")));
    game.wait(1.5f);
    // deltaAngle gives the short way round, so a yaw of 330 counts as -30. Holding the mirror
    // turns the view only until the pointer is released.
    EXPECT_NEAR(deltaAngle(0, Camera::main()->object().yaw()), -30, 0.5f);
    EXPECT_FALSE(game.shows("Strat part"));
    game.pointerUp();
    game.wait(1);
    EXPECT_NEAR(deltaAngle(0, Camera::main()->object().yaw()), 0, 0.5f);

    game.press("Toggle cockpit");
    game.step(2);
    EXPECT_TRUE(car(1).object().child("CarBody").isActive());
    EXPECT_FALSE(cockpit.object().isActive());
}

TEST_F(SpectatorViews, ABillboardComesToTheCameraWhileItIsHeld) {
    race(room, 10);
    const Object& eye = view("Full track");
    const auto& boards = instanceOf<L9_SpectatorInitializer>()->billBoards;
    // Not every board can be reached from this view, so the first that can be pressed is taken.
    const auto board = std::ranges::find_if(boards, [&](const Ref<Object>& each) { return game.canPress(each); });
    ASSERT_NE(board, boards.end());
    const Object& banner = (*board)->child(0);
    // A copy, as the banner is about to move and has to be compared with its old place.
    const Vec3 home = banner.position();
    game.pointerDown(game.pixelOf(*board));
    game.wait(1);
    // While held, the banner hangs one unit in front of the camera, wherever the camera is at that
    // moment.
    EXPECT_LT(distance(banner.position(), eye.position() + eye.forward()), 0.02f);
    game.pointerUp();
    game.wait(2);
    EXPECT_LT(distance(banner.position(), home), 0.05f);
    // Being back in place is not enough: the viewer must also have ended its movement.
    EXPECT_FALSE((*board)->get<L9_BillboardViewer>().isMoving);
}

}  // namespace
}  // namespace vx
