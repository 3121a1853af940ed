/*
 * Tells by name how to bring a party of one to three games into a given scene, mostly through the
 * buttons that a player would press. Each row of the table joins a name and a scene to the number
 * of games and the function that leads there. The functions for online play build on each other:
 * meet in a room, build the track, load the race, wait in the pits, start. Each step waits for the
 * state that the next one needs, so their order matters. By convention seat 0 opens the room and
 * presses its buttons, seat 1 races along, and seat 2 mostly watches.
 */
#include "tests/support/scene_visits.h"

#include "engine/core/format.h"
#include "game/app/services_handler.h"
#include "game/menu/loading_screen_manager.h"
#include "game/online/rooms/l9_interface.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/race/control/online_setup.h"
#include "game/race/control/race_display.h"
#include "tests/support/built_track.h"
#include "tests/support/event_heats.h"
#include "tests/support/lessons.h"
#include "tests/support/level6.h"
#include "tests/support/race_crew.h"
#include "tests/support/school_race.h"
#include "tests/support/ticket_room.h"
#include "tests/support/tournament.h"
#include "tests/support/track_building.h"
#include "tests/support/track_crew.h"
#include "tests/support/tutorial.h"

namespace vx {
namespace {

using namespace scenes;

constexpr float kVisitorCredits = 500'000'000;
// The one who makes the private room and the one who joins it must give the same password.
constexpr char kPassword[] = "secret";

// The scene to wait for decides how far the visit goes: the rows "Loading" and "Garage" press the
// same button, but the first stops at the loading scene.
void pressInto(Driver& game, const std::string& button, int scene) {
    game.pressWhenReady(button);
    game.waitForScene(scene);
}

// Alone

void signOut(Party& party) {
    party[0].pressWhenReady("Log out");
    party[0].press("Log out");
}

// Returns only after the autopilot's race, so the visit shows the level's result and not its
// start.
void winLevel3(Party& party) {
    enterSchoolRace(party[0], Mode::WinTheRace);
    Autopilot(party[0]).race();
}

void enterLevel6WithParts(Party& party) {
    using enum StratPiece;
    enterLevel6(party[0], {DOUBLE_TURN, REMOVE_CURB, EXTRA_TURN, TURBO_GEAR, TURBO_SPEED, WEATHER});
}

// Goes no further than the grid, whereas finishHeat() also drives from there.
void enterGrid(Party& party) {
    enterTimeTrial(party[0], Mode::GrandPrix);
    skipToGrid(party[0], 3);
}

void finishHeat(Party& party) {
    enterTimeTrial(party[0], Mode::GrandPrix);
    // This drives the time trial with the lap count as it was; the change below is for the race
    // from the grid.
    Autopilot(party[0]).race();
    // One lap, the least of which a recording is uploaded: the first crossing of the line counts too.
    app().maxLaps = 2;
    skipToGrid(party[0], 1);
    Autopilot(party[0]).race();
    party[0].wait(2);
}

// Drives a whole heat first, so that there is a race to show, then clears the track and loads the
// replay scene directly, without a button.
void watchReplay(Party& party) {
    finishHeat(party);
    DestroyTrack();
    app().ShowDSLVL = 1;
    party[0].loadScene(kReplay);
}

// Games 0 and 1 race, and game 2, if it takes part, watches or is late.

void meetInRoom(Party& party, const std::string& password) {
    // Seat 0 must come first, since it makes the room that seat 1 joins.
    for (const int seat : {0, 1}) {
        seat == 0 ? createRoom(party[seat], Party::kRoom, password) : joinRoom(party[seat], Party::kRoom, password);
        // The two get different values, so they do not compete for one choice: seat 0 passes 0 and
        // 1, seat 1 passes 1 and 2.
        chooseTeamAndColor(party[seat], seat, seat + 1);
    }
    // Both halves are needed: two racers may be listed while one still waits to be admitted.
    party[0].waitUntil([] { return racers().size() == 2 && MultiplayerController::self()->unadmitted.empty(); },
                       "the admission");
}

// Asks the game of seat 1, which did not press "Play", so the start has reached the other side of
// the room too.
void waitForBoard(Party& party) {
    party[1].waitUntil([] { return MultiplayerController::self()->trackBuildingStarted; }, "the board");
}

void play(Party& party) {
    party[0].pressWhenReady("Play");
    waitForBoard(party);
}

// Both games take part in closing the track, but only seat 0 starts the race, and its button is
// waited for.
void closeTrackAndLoad(Party& party) {
    TrackCrew({&party[0], &party[1]}).closeTrack();
    party[0].pressWhenReady("Start race");
}

// Hands the crew back so that a caller can go on to race with it; callers that only want the pits
// drop it.
RaceCrew waitInPits(Party& party) {
    RaceCrew crew({&party[0], &party[1]});
    crew.waitForList();
    return crew;
}

// Cuts the time on the track short instead of driving it. Each game keeps its own time, so it is
// set to 0 in both, and each is stepped on before the crew starts the race.
RaceCrew skipToStart(Party& party) {
    RaceCrew crew = waitInPits(party);
    for (const int seat : {0, 1}) {
        // Must come before OnlineSetup::self(), so that the time of this seat's game is the one
        // that changes.
        party[seat].use();
        OnlineSetup::self()->totalTrackTime = 0;
        party[seat].step(10);
    }
    crew.startRace();
    return crew;
}

// Seat 2 stays outside; enterWatchedTrial() brings it in later.
void enterPrivateRoom(Party& party) {
    for (const int seat : {0, 1}) openRoomList(party[seat]);
    meetInRoom(party, kPassword);
}

void buildInPrivateRoom(Party& party) {
    enterPrivateRoom(party);
    play(party);
}

// Seat 2 buys its ticket after "Play" and is in the room before "Start race", so it is there when
// the others leave for the track.
void enterWatchedTrial(Party& party) {
    enterPrivateRoom(party);
    // Chosen before "Play", this takes the place of the building that closeTrackAndLoad() does in
    // other visits.
    party[0].press("Track 1");
    play(party);
    openRoomList(party[2], true);
    pickRoom(party[2], Party::kRoom);
    party[2].pressWhenReady("Buy ticket");
    party[2].waitUntil([] { return rooms().inRoom(); }, "the room");
    party[0].pressWhenReady("Start race");
    waitInPits(party);
    party[2].waitForScene(kSpectating);
}

// The pits are waited for once more inside skipToStart(), which needs a crew of its own to start
// the race.
void enterWatchedRace(Party& party) {
    enterWatchedTrial(party);
    skipToStart(party);
}

void listHeats(Party& party) { openEvents({&party[0], &party[1]}); }

// Nobody presses "Play" here: once both seats are in, the visit only waits for the board.
void buildHeat(Party& party) {
    listHeats(party);
    for (const int seat : {0, 1}) {
        openHeats(party[seat]);
        // A size of 2 matches the two games that join, and it is set before the heat's button is
        // pressed.
        setRoomSize(party[seat], 2);
        party[seat].press(heatButton(party[seat], 1, "btnRace"));
        // Seat 0 is in its room before seat 1 begins to look for one.
        party[seat].waitUntil([] { return rooms().inRoom(); }, "the room");
    }
    waitForBoard(party);
}

void enterHeatTrial(Party& party) {
    buildHeat(party);
    closeTrackAndLoad(party);
    waitInPits(party);
}

// Seats 0 and 1 gather in the room, while seat 2 only opens the list of ticket rooms.
void enterTicketRoom(Party& party) {
    gatherInTicketRoom(party, 2, 5, 1);
    openTicketRooms(party[2]);
}

// Stops when the race has started and returns the crew, which the row "TicketPodium" uses to drive
// to the end.
RaceCrew startTicketRace(Party& party) {
    gatherInTicketRoom(party, 2, 5, 1);
    play(party);
    closeTrackAndLoad(party);
    return skipToStart(party);
}

void enterBettingRoom(Party& party) {
    // All three lists are open before the room is made. Seats 0 and 1 go in by "Rooms" and seat 2
    // by "Spectate".
    for (const int seat : {0, 1, 2}) {
        party[seat].loadScene(kBettingRooms);
        party[seat].pressWhenReady(seat < 2 ? "Rooms" : "Spectate");
        party[seat].waitUntil([] { return instanceOf<L9_Interface>()->roomsPanel->isActive(); }, "the room list");
    }
    // The empty password makes this an open room, unlike the private one.
    meetInRoom(party, {});
}

/// No button leads there: the betting rooms race in the common scene.
void enterBettingRace(Party& party) {
    enterBettingRoom(party);
    play(party);
    closeTrackAndLoad(party);
    // Both games must be diverted while they are in the loading scene, and only after the service
    // has replied, so that no request is still running when the other scene is loaded.
    for (const int seat : {0, 1}) {
        party[seat].waitForScene(kLoading);
        party[seat].waitUntil([] { return !service().inProgress; }, "the service's reply");
        LoadingScreenManager::LoadScene(kBettingRace);
    }
    waitInPits(party);
}

// Each seat enters with a ticket code bought for its own account, so codes are not shared. The
// seats from 0 to racers - 1 take part.
void enterTournament(Party& party, int racers) {
    for (int seat = 0; seat < racers; ++seat) {
        const std::string code = tournament::buyTicket(party.server(), party.account(seat));
        tournament::enter(party[seat], tournament::kQualification, code, seat);
    }
}

// Two enter and the third looks at the list from outside.
void waitInTournament(Party& party) {
    enterTournament(party, 2);
    tournament::openList(party[2]);
}

void enterTournamentTrial(Party& party) {
    enterTournament(party, 3);
    party[0].press("Track 1");
    // The clock is moved on first, as the next line waits until the start button is ready.
    tournament::hurryClock(party[0]);
    party[0].pressWhenReady("Start race");
    // All three race here, so the crew is made on the spot; waitInPits() would cover only seats 0
    // and 1.
    RaceCrew({&party[0], &party[1], &party[2]}).waitForList();
}

// The number in a row must cover the highest seat that its function uses: 3 for one that touches
// party[2]. The functions capture nothing, as the table is a constant.
constexpr SceneVisit kVisits[] = {
    {"Menu", kMainMenu, 1, [](Party& party) { party[0].wait(1); }},
    {"MenuSignedOut", kMainMenu, 1, signOut, false},
    {"Loading", kLoading, 1, [](Party& party) { pressInto(party[0], "Garage", kLoading); }},
    {"Level1", kLevel1, 1, [](Party& party) { enterLesson(party[0], Mode::DontCrash); }},
    {"Level2", kLevel2, 1, [](Party& party) { enterLesson(party[0], Mode::DriveFast); }},
    {"Level3", kLevel3, 1, [](Party& party) { enterSchoolRace(party[0], Mode::WinTheRace); }},
    {"Level3Result", kLevel3, 1, winLevel3},
    {"Level4", kLevel4, 1, [](Party& party) { enterSchoolRace(party[0], Mode::DriveFar); }},
    {"Level5", kLevel5, 1, [](Party& party) { enterSchoolRace(party[0], Mode::PitStop); }},
    {"Level6Garage", kLevel6Garage, 1, [](Party& party) { party[0].loadScene(kLevel6Garage); }},
    {"Level6", kLevel6, 1, enterLevel6WithParts},
    {"Builder", kTrackBuilding, 1, [](Party& party) { enterBuilder(party[0], Mode::TrackBuilding); }},
    {"HeatScreen", kTrackBuilding, 1, [](Party& party) { enterBuilder(party[0], Mode::GrandPrix); }},
    {"Level7Trial", kBuiltTrackRace, 1, [](Party& party) { enterTimeTrial(party[0], Mode::TrackBuilding); }},
    {"Level8Race", kBuiltTrackRace, 1, enterGrid},
    {"Level8Podium", kBuiltTrackRace, 1, finishHeat},
    {"Replay", kReplay, 1, watchReplay},
    {"Garage", kGarage, 1, [](Party& party) { pressInto(party[0], "Garage", kGarage); }},
    {"Tutorial", kObjectiveTutorial, 1, [](Party& party) { TutorialPupil(party[0]).enter(); }},
    {"HeatList", kHeatBuilding, 2, listHeats},
    {"HeatBuilding", kHeatBuilding, 2, buildHeat},
    {"HeatTrial", kOnlineRace, 2, enterHeatTrial},
    {"PrivateRoom", kPrivateRooms, 2, enterPrivateRoom},
    {"PrivateBuilding", kPrivateRooms, 2, buildInPrivateRoom},
    {"WatchedTrial", kSpectating, 3, enterWatchedTrial},
    {"WatchedRace", kOnlineRace, 3, enterWatchedRace},
    {"TicketRoom", kTicketRooms, 3, enterTicketRoom},
    {"TicketRace", kTicketRace, 2, [](Party& party) { startTicketRace(party); }},
    {"TicketPodium", kTicketRace, 2, [](Party& party) { startTicketRace(party).driveToEnd(); }},
    {"BettingRoom", kBettingRooms, 3, enterBettingRoom},
    {"BettingRace", kBettingRace, 3, enterBettingRace},
    {"TournamentList", kEventLobby, 1, [](Party& party) { tournament::openList(party[0]); }},
    {"Tournament", kEventLobby, 3, waitInTournament, false},
    {"TournamentTrial", kEventRace, 3, enterTournamentTrial, false},
};

}  // namespace

// The span points at a table that lives as long as the program, so it may be kept.
std::span<const SceneVisit> sceneVisits() { return kVisits; }

Driver& addVisitor(Party& party, DriverOptions options) {
    // Replaces any account that the caller put into the options. The name takes the party's size
    // before the newcomer is added, so a party of 2 gets "Visitor2" next.
    options.account = party.server().newAccount("Visitor" + toText(party.size()), kVisitorCredits, kSchoolLevels);
    return party.add(std::move(options));
}

}  // namespace vx
