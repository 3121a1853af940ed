/*
 * Presses through the lobby's screens to bring several games into one room and on into the race.
 * The free functions act on one game each, and most of them wait for the state that shows the
 * outcome. Party joins them in a fixed order: gather, then startBuilding, then enterRace. The last
 * two wait only for the games that gather counted. Calls such as rooms() and lobby() answer for
 * the current game, so use() has to come before them.
 */
#include "tests/support/private_room.h"

#include "engine/core/format.h"
#include "game/app/scenes.h"
#include "game/online/car_colors.h"
#include "game/online/rooms/l9_interface.h"
#include "game/online/rooms/multiplayer_controller.h"

namespace vx {
namespace {

// Party::add takes the name by the number of games so far, so it can make accounts for the first
// ten games; a later one must bring its own.
constexpr const char* kNames[] = {"Ada", "Ben", "Cleo", "Dev", "Eli", "Fay", "Gus", "Hana", "Ivo", "Jo"};

L9_Interface& lobby() { return *instanceOf<L9_Interface>(); }

}  // namespace

// Hidden rows are passed over, and of two rows with the same name the first counts. Every active
// row needs a descendant called "name".
Ref<Object> buttonInRow(const Object& list, const std::string& name, const std::string& button) {
    for (const Ref<Object>& row : list.children()) {
        if (row->isActive() && row->findDescendant("name")->get<Text>().text == name)
            return row->findDescendant(button);
    }
    return {};
}

Ref<Object> roomListRow(const std::string& name) { return buttonInRow(*lobby().roomsListPanel, name, "btnJoin"); }

namespace {

void waitForRoom(Driver& game) {
    game.waitUntil([] { return rooms().inRoom(); }, "the room");
}

}  // namespace

void openRoomList(Driver& game, bool toWatch) {
    game.pressWhenReady(toWatch ? "Watch a match" : "Private rooms");
    game.waitForScene(scenes::kPrivateRooms);
    // A spectator's scene shows the list without this press.
    if (!toWatch) game.pressWhenReady("Rooms");
    game.waitUntil(
        [] { return lobby().roomsPanel->isActive() && !MultiplayerController::self()->loadingScreen->isActive(); },
        "the room list");
}

void createRoom(Driver& game, const std::string& name, const std::string& password) {
    game.fill("Room name", name);
    if (!password.empty()) game.fill("Room password", password);
    game.press("Create room");
    waitForRoom(game);
}

void pickRoom(Driver& game, const std::string& name) {
    game.use();
    pressInRow(game, *lobby().roomsListPanel, name, "btnJoin");
}

void pressInRow(Driver& game, const Object& list, const std::string& name, const std::string& buttonName) {
    // The rows are made anew with each change of the list, and a press on the old one is lost.
    Ref<Object> button;
    int steadyFrames = 0;
    // The count grows while the check before had found a button, and otherwise returns to 0. For a
    // row listed from the start, the twelfth check brings it to 11 and ends the wait. Each check
    // looks the button up anew, so the press goes to the latest one.
    game.waitUntil(
        [&] {
            steadyFrames = button ? steadyFrames + 1 : 0;
            button = buttonInRow(list, name, buttonName);
            return steadyFrames > 10;
        },
        "the row of " + name);
    game.press(button);
}

void joinRoom(Driver& game, const std::string& name, const std::string& password) {
    pickRoom(game, name);
    if (!password.empty()) {
        game.fill("Password", password);
        game.press("Join room");
    }
    waitForRoom(game);
}

void chooseTeamAndColor(Driver& game, int team, int color) {
    game.use();
    // The room may start while the choice is still open: it closes the choice then, or leaves for the race with the
    // screen.
    const Ref<RoomScreen> screen = instanceOf<RoomScreen>();
    const auto isOpen = [&] {
        const Ref<MultiplayerController> room = MultiplayerController::self();
        return screen && !game.use().sceneChangePending() && !(room && room->trackBuildingStarted);
    };
    // Both waits here also end when the choice closes, or they would run on for buttons that no
    // longer come.
    game.waitUntil([&] { return !isOpen() || screen->teamButtons->childCount() > 0; }, "the teams");
    if (!isOpen()) return;
    const Object& teams = *screen->teamButtons;
    // The team wraps round: with 4 teams, team 5 is the button at place 1. The colour does not
    // wrap, so it must be a number the screen has a button for.
    game.press(teams.child(team % teams.childCount()));
    // Over a network the buttons come a moment after the room.
    Ref<Object> button;
    game.waitUntil(
        [&] {
            if (!isOpen()) return true;
            button = std::ssize(screen->colorButtons) > color ? screen->colorButtons[color] : nullptr;
            return button && game.canPress(button);
        },
        "the colour");
    if (isOpen()) game.press(button);
}

void watchRoom(Driver& game, const std::string& name) {
    openRoomList(game, true);
    pickRoom(game, name);
    waitForRoom(game);
}

Party::Party(TestServer& server, int players, DriverOptions first) : server_(server) {
    for (int i = 0; i < players; ++i) add(i == 0 ? first : DriverOptions{});
}

Driver& Party::add(DriverOptions options) {
    // The account goes in before the game, so size() is still the new game's number, and both
    // lists keep the same order.
    accounts_.push_back(options.account ? *options.account : server_.newAccount(kNames[size()], kCredits));
    options.server = &server_;
    options.account = accounts_.back();
    // Games given the same seed s run with s, s + 1000, s + 2000 and so on, and so differ from
    // each other but repeat from run to run.
    options.seed += games_.size() * 1000;
    // Each game has its own allocation, so a reference to it stays valid while the list grows.
    return *games_.emplace_back(std::make_unique<Driver>(std::move(options)));
}

std::vector<Driver*> Party::games() const {
    std::vector<Driver*> running;
    // A game that quit leaves a null in its place, which keeps the numbers of the others.
    for (const auto& game : games_) {
        if (game) running.push_back(game.get());
    }
    return running;
}

Driver& Party::operator[](int index) {
    Driver& game = *games_.at(index);
    game.use();
    return game;
}

void Party::gather(const std::string& password) {
    // Together, since a frame of one game is a frame of all.
    for (int i = 0; i < size(); ++i) (*this)[i].pressWhenReady("Private rooms");
    for (int i = 0; i < size(); ++i) (*this)[i].waitForScene(scenes::kPrivateRooms);
    for (int i = 0; i < size(); ++i) (*this)[i].pressWhenReady("Rooms");
    // One after the other, since the first game creates the room that the rest look for in the
    // list.
    for (int i = 0; i < size(); ++i) {
        Driver& game = (*this)[i];
        game.waitUntil([] { return lobby().roomsPanel->isActive(); }, "the room list");
        i == 0 ? createRoom(game, kRoom, password) : joinRoom(game, kRoom, password);
        // Game 0 takes colour 1, and game kRoomColors - 1 wraps to colour 0.
        chooseTeamAndColor(game, i, (i + 1) % kRoomColors);
    }
    gathered_ = size();
    (*this)[0].waitUntil(
        [this] { return std::ssize(racers()) == size() && MultiplayerController::self()->unadmitted.empty(); },
        "everybody's admission");
}

void Party::startBuilding(int readyMadeTrack) {
    // The buttons count from 1, so track 0 presses "Track 1". A negative number presses none and
    // leaves the board empty.
    if (readyMadeTrack >= 0) (*this)[0].press("Track " + toText(readyMadeTrack + 1));
    // Play waits until the host has heard every racer's colour.
    (*this)[0].pressWhenReady("Play");
    for (int i = 0; i < gathered_; ++i) {
        if (games_[i])
            games_[i]->waitUntil([] { return MultiplayerController::self()->trackBuildingStarted; }, "the start");
    }
}

void Party::enterRace() {
    (*this)[0].pressWhenReady("Start race");
    for (int i = 0; i < gathered_; ++i) {
        if (games_[i]) games_[i]->waitForScene(scenes::kOnlineRace);
    }
}

void Party::startRace(int readyMadeTrack) {
    startBuilding(readyMadeTrack);
    enterRace();
}

}  // namespace vx
