// The private rooms' screens: lists, passwords and spectators.
#include "contract/prices.h"
#include "engine/core/format.h"
#include "game/app/build_settings.h"
#include "game/app/comunication.h"
#include "game/online/car_colors.h"
#include "game/online/rooms/l9_interface.h"
#include "game/online/rooms/room_messages.h"
#include "tests/game/online/room_fixture.h"

namespace vx {
namespace {

using PrivateRooms = RoomTest;
using Order = std::vector<int>;

// A refusal must not strand the player: it is told in words, and OK leads back to a lobby where
// another room can be tried.
void waitForRefusal(Driver& game) {
    game.waitForText("did not let you in");
    game.press("OK");
    game.waitUntil([] { return rooms().state() == RoomClientState::InLobby; }, "the lobby");
    EXPECT_TRUE(game.canPress("Create room"));
}

void openBareRoom(const std::string& name, RoomProperties properties) {
    RoomOptions options{.properties = std::move(properties)};
    // Names every property for the lobby, so that the room list can show them. The loop reads
    // options.properties because the parameter has been moved from.
    for (const auto& [key, value] : options.properties) options.lobbyKeys.push_back(key);
    rooms().createRoom(name, options);
}

TEST_F(PrivateRooms, RacersChooseTeamsColoursAndATrackAndStartTogether) {
    gather(2);
    Driver& late = party.add();
    openRoomList(late);
    // Two racers are in, which leaves 6 - 2 = 4 places.
    EXPECT_EQ(late.textOf("num"), "4 of 6");
    joinRoom(late, Party::kRoom);
    late.press("Team(Clone)");
    // The first two racers hold these colours, so they are not offered to the third.
    EXPECT_FALSE(late.canPress("Green") || late.canPress("Grey"));
    late.press("Red");
    EXPECT_FALSE(late.shows("Play") || late.shows("Track 1"));

    party[0].press("Track 2");
    late.step(5);
    const auto lobby = instanceOf<L9_Interface>();
    // Checked in the late racer's window, where the host's choice has to arrive. Sprites count
    // from 0, so Track 2 is entry 1.
    EXPECT_EQ(lobby->trackImgArea->texture, lobby->spriteTrack[1]);
    EXPECT_TRUE(late.sees("Paddock : 0"));
    EXPECT_EQ(rooms().room().properties.getText("C8"), "1,2,3");
    EXPECT_GT(rooms().room().properties.getInt("C7"), 0);
    // The bare call puts the host's window in use, so the choices of actor 3 are read as they
    // arrived there and not where they were made.
    party[0];
    EXPECT_EQ(rooms().player(3)->properties.getInt("color"), 4);
    EXPECT_GT(rooms().player(3)->properties.getInt("team"), 0);

    party[0].press("Play");
    late.step(5);
    for (int i = 0; i < party.size(); ++i) {
        EXPECT_EQ(roomOf(i).playerIDs, (Order{1, 2, 3}));
        EXPECT_TRUE(RoomBuilder::ins()->isTrackCompleted());
        // Every game builds the track, but only the host, index 0, may start the race.
        EXPECT_EQ(party[i].canPress("Start race"), i == 0);
        EXPECT_TRUE(party[i].canPress("Back"));
    }
}

// The team chosen in the room before is no choice made in this one, and no window shows it before the racer chooses.
TEST_F(PrivateRooms, ATeamFromTheRoomBeforeIsNotShownUntilChosenAgain) {
    gather(2);
    Driver& ben = party[1];
    // Ben needs a team from the first room, or there would be nothing left over that the second
    // could wrongly show.
    ASSERT_GT(rooms().localPlayer().properties.getInt(playerKeys::kTeam), 0);
    ben.press("Back");
    ben.press("Leave");
    ben.waitUntil([] { return rooms().state() == RoomClientState::InLobby; }, "the lobby");
    Driver& cleo = party.add();
    openRoomList(cleo);
    createRoom(cleo, "Second");
    joinRoom(ben, "Second");
    ben.waitForText("Choose your team");
    cleo.step(5);
    // Looks at the other racer from the window in use. That is Cleo's both times, because
    // cleo.step() comes just before each look.
    const auto teamOfBen = [] {
        for (const RoomPlayer& racer : racers()) {
            if (racer.actor != rooms().localActor()) return racer.properties.getInt(playerKeys::kTeam);
        }
        return 0;
    };
    EXPECT_EQ(teamOfBen(), playerKeys::kNoTeam);
    ben.press("Team(Clone)");
    ben.press("Red");
    cleo.step(5);
    EXPECT_GT(teamOfBen(), 0);
}

// Leaving gives up the place, so the room's back arrow asks first, as Esc does; and the news of who left that room
// stays in it, off the list of one who leaves after.
TEST_F(PrivateRooms, TheRoomsBackArrowAsksAndItsNewsStaysInTheRoom) {
    gather(3);
    Driver& ben = party[1];
    ben.press("Room/Header/Back");
    ASSERT_TRUE(ben.sees("Leave the room?"));
    ben.press("Stay");
    // Gives a leave that should not happen the time to take effect before the room is checked.
    ben.step(5);
    EXPECT_TRUE(rooms().inRoom());
    EXPECT_FALSE(ben.sees("Leave the room?"));
    ben.tap(Key::Escape);
    ASSERT_TRUE(ben.sees("Leave the room?"));
    ben.press("Leave");
    ben.waitUntil([] { return rooms().state() == RoomClientState::InLobby; }, "the lobby");

    Driver& ada = party[0];
    ada.step(5);
    // Ada must have seen the news in the room first, or its absence from the room list would show
    // nothing.
    ASSERT_TRUE(ada.sees("Ben left the room."));
    ada.press("Room/Header/Back");
    ada.press("Leave");
    ada.waitUntil([] { return rooms().state() == RoomClientState::InLobby; }, "the lobby");
    ada.step(30);
    EXPECT_TRUE(ada.canPress("Create room"));
    EXPECT_FALSE(ada.sees("Ben left the room."));
}

TEST_F(PrivateRooms, AColourTakenByAnotherStaysInPlaceAndNobodyHoldsOneBeforeChoosing) {
    for (int i = 0; i < 3; ++i) party.add();
    openRoomList(party[0]);
    createRoom(party[0], Party::kRoom);
    // These two join but choose nothing, so no colour may count as taken by them.
    for (int i = 1; i < 3; ++i) {
        openRoomList(party[i]);
        joinRoom(party[i], Party::kRoom);
    }
    Driver& ben = party[1];
    const RoomScreen& screen = *instanceOf<RoomScreen>();
    ben.press(screen.teamButtons->child(0));
    // Lets the row of colours come to rest before its pixels are noted. It gets the same time
    // again before they are compared.
    ben.step(70);
    std::vector<Vec2> places;
    for (const Ref<Object>& button : screen.colorButtons) {
        EXPECT_TRUE(ben.canPress(button)) << button->name << " is held by a racer who has not chosen";
        places.push_back(ben.pixelOf(button));
    }

    chooseTeamAndColor(party[0], 0, 2);
    party[2].step(5);
    EXPECT_EQ(rooms().player(1)->properties.getInt("color"), 2);
    ben.step(70);
    EXPECT_FALSE(ben.canPress("Grey"));
    for (std::size_t color = 0; color < places.size(); ++color) {
        if (color != 2) EXPECT_EQ(ben.pixelOf(screen.colorButtons[color]), places[color]) << color;
    }
    // Clicks where colour 3 stood before Ada took colour 2. Had the row closed up, the click would
    // miss it.
    ben.click(places[3]);
    ben.step(3);
    EXPECT_EQ(app().Color_No, 3);
    EXPECT_EQ(rooms().localPlayer().properties.getInt("color"), 3);
}

// Two who take one colour at the same moment: the one who came first into the room keeps it in every window, and the
// other chooses again; the host is told to wait for it.
TEST_F(PrivateRooms, AColourGoesToWhoCameFirstAndNobodyStartsWithoutOne) {
    gather(3);
    // Actor 3 asks first and actor 2 second, the reverse of how they joined. A colour given to
    // whoever asked first would therefore end up with the wrong one.
    for (int i : {2, 1}) {
        party[i];
        rooms().setPlayerProperty(playerKeys::kColor, 4);
    }
    party[0].step(70);
    for (int i : {0, 1, 2}) {
        party[i];
        EXPECT_EQ(colorNumberOf(*rooms().player(2)), 4) << i;
        EXPECT_EQ(colorNumberOf(*rooms().player(3)), kNoColor) << i;
    }
    EXPECT_TRUE(party[2].sees("Choose your colour"));
    EXPECT_FALSE(party[2].canPress(instanceOf<RoomScreen>()->colorButtons[4]));

    EXPECT_TRUE(party[0].sees("Waiting for every racer to choose a colour."));
    EXPECT_FALSE(party[0].canPress("Play"));
    // party[2] is evaluated before the argument, so instanceOf finds the screen of that window and
    // not the host's.
    party[2].press(instanceOf<RoomScreen>()->colorButtons[5]);
    party.startBuilding();
    for (int i : {0, 1, 2}) {
        party[i];
        EXPECT_EQ(colorNumberOf(*rooms().player(3)), 5) << i;
    }
}

// One who is still on the team panel holds the start: Play does nothing until that racer has a colour of its own.
TEST_F(PrivateRooms, TheHostCannotStartWhileARacerIsStillChoosing) {
    gather(2);
    Driver& late = party.add();
    openRoomList(late);
    joinRoom(late, Party::kRoom);
    late.waitForText("Choose your team");
    Driver& host = party[0];
    // The host must know of the third racer before Play is looked at; until then only two are
    // there, both with a colour, and nothing would hold the start.
    host.waitUntil([] { return std::ssize(racers()) == 3; }, "the third racer");
    host.step(5);
    EXPECT_TRUE(host.shows("Play"));
    EXPECT_FALSE(host.canPress("Play"));
    EXPECT_TRUE(host.sees("Waiting for every racer to choose a colour."));
    // A press that reached the button in its last frame of use starts nothing either.
    MultiplayerController::self()->BtnStartGame();
    late.step(10);
    // Read in the late racer's window, ten frames on, where a start would have arrived by now.
    EXPECT_FALSE(MultiplayerController::self()->trackBuildingStarted);
    EXPECT_TRUE(late.sees("Choose your team"));

    chooseTeamAndColor(late, 1, 3);
    party.startBuilding();
    for (int i : {0, 1, 2}) {
        party[i];
        for (const RoomPlayer& racer : racers()) {
            EXPECT_NE(colorNumberOf(racer), kNoColor) << i << " " << racer.nickName;
            EXPECT_GT(racer.properties.getInt("team"), 0) << i << " " << racer.nickName;
        }
        EXPECT_EQ(colorNumberOf(*rooms().player(3)), 3) << i;
    }
}

TEST_F(PrivateRooms, OnlyTheRightPasswordAdmitsAndNobodyElseLearnsIt) {
    // The blanks around the password are dropped both here and where a guest types it, but the
    // case of its letters counts: "Open sesame" is refused below.
    gather(1, " open sesame ");
    Driver& guest = party.add();
    openRoomList(guest);
    EXPECT_TRUE(guest.shows("lockIcon"));
    // The list can be read from the lobby without joining, so it may tell that a password is
    // wanted but not which one.
    EXPECT_EQ(rooms().roomList().at(0).properties.getText("C6"), "1");
    joinRoom(guest, Party::kRoom, "Open sesame");
    waitForRefusal(guest);
    // Creating a room under the name of one that exists must not lead into it either, as no
    // password was given.
    createRoom(guest, Party::kRoom);
    waitForRefusal(guest);

    joinRoom(guest, Party::kRoom, "open sesame  ");
    // Outlasts the time that a newcomer has for the password, to show that one who gave the right
    // word is not put out when that time ends.
    guest.wait(L9_Interface::kPasswordSeconds + 1);
    EXPECT_TRUE(rooms().inRoom());
    EXPECT_FALSE(party[0].logged("sesame") || guest.logged("sesame"));

    // The password went with its creator.
    party[0].press("Back");
    party[0].press("Leave");
    pickRoom(party[0], Party::kRoom);
    party[0].fill("Password", "open sesame");
    party[0].tap(Key::Enter);
    waitForRefusal(party[0]);
}

TEST_F(PrivateRooms, NoWayRoundThePasswordLeadsIntoTheOrder) {
    gather(2, "secret");
    Driver& silent = addRogue();
    intrude(silent);
    // Half a second before the limit nothing may have happened yet; half a second after it the
    // intruder must have been told to go.
    silent.wait(L9_Interface::kPasswordSeconds - 0.5f);
    EXPECT_FALSE(silent.logged("KickPlayer"));
    silent.wait(1);
    EXPECT_TRUE(silent.logged("KickPlayer"));

    intrude(addRogue());
    // A wrong guess uses up the only try, so the right word sent straight after it must not earn a
    // place.
    rooms().send(roomMessages::kCheckPassword, RoomTarget::Master, std::string("guess"));
    rooms().send(roomMessages::kCheckPassword, RoomTarget::Master, std::string("secret"));
    // Joins as a spectator and only then calls itself a racer; the change must not earn a place in
    // the order.
    intrude(addRogue(kSpectatorType));
    rooms().setPlayerProperty(kPlayerTypeKey, kRacerType);
    // This one is still within its time for the password when the host starts, so the start itself
    // has to leave it out.
    intrude(addRogue());

    party.startBuilding();
    EXPECT_EQ(roomOf(0).playerIDs, (Order{1, 2}));
    EXPECT_EQ(roomOf(1).playerIDs, (Order{1, 2}));
}

TEST_F(PrivateRooms, ARacerIsOfferedOnlyRoomsThatWouldTakeOne) {
    Driver& game = party.add();
    // Apart from Waiting and Event, each room has its own reason not to be offered to a racer: it
    // has started, is full, counts this player already or is of another kind.
    const std::pair<const char*, RoomProperties> others[] = {
        {"Waiting", {{"C2", 0}, {"C8", "11,21"}}},
        {"Started", {{"C2", -1}, {"C8", "11"}}},
        {"Full", {{"C2", 0}, {"C8", "11,12,13,14,15,16"}}},
        {"Mine", {{"C2", 0}, {"C8", "11,1"}}},
        {"Heat", {{"C0", 1}, {"C8", "11"}}},
        {"Event", {{"C2", 0}, {"C6", "AB,CD"}, {"C8", ""}}},
    };
    for (const auto& [name, properties] : others) {
        // A client can be in one room at a time, so each room needs one of its own to keep it
        // open.
        addRogue();
        openBareRoom(name, properties);
    }
    openRoomList(game);
    // Waiting has two racers, so 6 - 2 = 4 places are left. Event, whose list is empty, still
    // counts one place as taken.
    EXPECT_TRUE(game.textOf("Rows").starts_with("Waiting 4 of 6 Join Event 5 of 6 Join"));
    EXPECT_FALSE(game.sees("Started") || game.sees("Full") || game.sees("Mine") || game.sees("Heat"));

    // Typing the name of a room that exists is no way into it: each try must end in a message and
    // not in the room.
    for (const char* name : {"Started", "Full", "Heat", "Event"}) {
        game.fill("Room name", name);
        game.press("Create room");
        game.step(5);
        EXPECT_FALSE(rooms().inRoom()) << name;
        game.press("OK");
    }
    pickRoom(game, "Event");
    // The comma is part of the password, so "AB" is only a piece of it and must not do for the
    // whole.
    game.fill("Password", "AB");
    game.press("Join room");
    EXPECT_TRUE(game.sees("Invalid password!"));
    game.fill("Password", "AB,CD");
    game.press("Join room");
    game.waitForText("Event : ");

    // The team panel asks before it gives up the place.
    game.tap(Key::Escape);
    ASSERT_TRUE(game.sees("Leave the room?"));
    // A second Escape closes the question and stays in the room; leaving takes the button.
    game.tap(Key::Escape);
    EXPECT_TRUE(rooms().inRoom());
    game.press("Back");
    game.press("Leave");
    game.pressWhenReady("Room list/Header/Back");
    game.press("Spectate");
    game.step(5);
    // A spectator may watch a started or full room as well as a waiting one, and spectators'
    // places have no limit. Heat and Mine stay off this list too.
    EXPECT_EQ(game.textOf("Rows"), "Waiting ∞ Watch Started ∞ Watch Full ∞ Watch Event ∞ Watch");
}

// Friends who started their games with different numbers of racers still find each other's rooms, each with the
// places that it has.
TEST_F(PrivateRooms, EveryWindowListsEveryRoomWithAPlaceByTheRoomsOwnSize) {
    // With one racer the small room has 2 - 1 = 1 place left, and with three the big one has 6 - 3
    // = 3.
    const std::pair<int, const char*> made[] = {{2, "11"}, {6, "11,12,13"}};
    for (const auto& [size, racers] : made) {
        addRogue();
        rooms().createRoom(toText(size) + "s",
                           {.maxPlayers = size, .properties = {{"C2", 0}, {"C8", racers}}, .lobbyKeys = {"C2", "C8"}});
    }
    for (const int own : {2, 6}) {
        // The viewer's own setting is 2 in one game and 6 in the other, and the rows must read the
        // same in both.
        Driver& game = party.add({.prepare = [own](Runtime&) { buildSettings().maxPlayersInRoom = own; }});
        openRoomList(game);
        EXPECT_EQ(game.textOf("Rows"), "2s 1 of 2 Join 6s 3 of 6 Join") << own;
    }
}

// A room made on the screen leaves its maximum of members open for spectators: its size travels with it, and every
// window counts the free places by that, whatever its own setting.
TEST_F(PrivateRooms, ARoomMadeOnTheScreenIsListedByItsCreatorsSizeInEveryWindow) {
    const auto sized = [](int own) {
        // The size is captured by value because the callback outlives this call, in which own is a
        // parameter.
        return DriverOptions{.prepare = [own](Runtime&) { buildSettings().maxPlayersInRoom = own; }};
    };
    Driver& small = party.add(sized(3));
    openRoomList(small);
    createRoom(small, "Three");
    Driver& big = party.add(sized(6));
    openRoomList(big);
    createRoom(big, "Six");
    for (const int own : {2, 5}) {
        Driver& viewer = party.add(sized(own));
        openRoomList(viewer);
        viewer.waitUntil([] { return rooms().roomList().size() == 2; }, "both rooms");
        viewer.step(5);
        // Each room holds only its creator, which leaves 3 - 1 = 2 and 6 - 1 = 5 places, whether
        // the viewer's own setting is 2 or 5.
        EXPECT_EQ(viewer.textOf("Rows"), "Three 2 of 3 Join Six 5 of 6 Join") << own;
    }
}

TEST_F(PrivateRooms, ARoomsNameTakesOneShortLineOfItsRow) {
    addRogue();
    // The 200 line breaks in front would push the name out of its row. They are dropped, the tab
    // and the line break inside become one space each, and the rest is cut to 31 characters and an
    // ellipsis.
    openBareRoom(std::string(200, '\n') + "Den\tof\r\nthieves and a name far too long to show",
                 {{"C2", 0}, {"C8", "11"}});
    Driver& game = party.add();
    openRoomList(game);
    EXPECT_EQ(game.textOf("Rows"), "Den of thieves and a name far t… 5 of 6 Join");
}

TEST_F(PrivateRooms, TheMasterRefusesASeventhASecondSelfAndALatecomer) {
    gather(2);
    // A second game on Ben's account, so the same person would stand in the order twice.
    Driver& twin = addRogue(kRacerType, {.account = party.account(1)});
    intrude(twin);
    EXPECT_TRUE(twin.logged("KickPlayer"));
    // Gone again, so that the next part starts with just the two racers in the room.
    rooms().leaveRoom();

    // The room's own size, which its creator gave it, decides: the master's setting does not.
    party[0];
    rooms().setRoomProperty(roomKeys::kPlaces, 2);
    // The two numbers are set against each other: by the room's 2 it is full, while by the
    // master's own 6 a third racer would get in.
    roomOf(0).maxPlayersInRoom = 6;
    Driver& extra = party.add();
    openRoomList(extra);
    EXPECT_FALSE(roomListRow(Party::kRoom)) << "a full room is not offered";
    // One whose list was a moment behind.
    rooms().joinRoom(Party::kRoom);
    waitForRefusal(extra);

    party[0];
    // With places free again, only the start of the building is left as a reason to refuse the
    // next one.
    rooms().setRoomProperty(roomKeys::kPlaces, 6);
    party.startBuilding();
    Driver& late = addRogue();
    intrude(late);
    EXPECT_TRUE(late.logged("KickPlayer"));
    EXPECT_EQ(roomOf(0).playerIDs, (Order{1, 2}));
}

TEST_F(PrivateRooms, AFailedJoinLeavesThePlayerInTheLobby) {
    addRogue();
    // Closed but still listed, so the choice gets as far as the join itself and fails there.
    rooms().createRoom("Shut", {.open = false, .properties = {{"C2", 0}}, .lobbyKeys = {"C2"}});
    Driver& game = party.add();
    openRoomList(game);
    pickRoom(game, "Shut");
    game.waitForText("Error joining room!");
    game.press("OK");
    // A name of blanks counts as none, and the room is given one of five characters instead.
    createRoom(game, "  ");
    EXPECT_EQ(rooms().room().name.size(), 5u);
}

TEST_F(PrivateRooms, ASpectatorWaitsForTheStartAndPaysForALockedRoom) {
    // The first player's game is running and in use before the figures are set, so they are that
    // player's: 3 won of 10 is what the spectator later reads as 30.00%.
    party.add().wait(1);
    app().Games_Played = 10;
    app().Games_Won = 3;
    party.gather("secret");
    Driver& fan = party.add();
    openRoomList(fan, true);
    pickRoom(fan, Party::kRoom);
    fan.waitForText("1\nPlayers Joined the ROOM: \nPaddock");
    fan.press("Stop waiting");
    party.startBuilding();
    // Long enough for another update to go out if the spectator's waiting had not really stopped;
    // there must be exactly one.
    fan.wait(2.5f);
    EXPECT_EQ(fan.line().sent("spectator_update").size(), 1u);

    pickRoom(fan, Party::kRoom);
    fan.waitForText("Buy ticket");
    // Until the ticket is bought the spectator is not let into the room, and its price is taken
    // from the credits once.
    EXPECT_FALSE(rooms().inRoom());
    fan.press("Buy ticket");
    fan.waitForText("Building now");
    fan.step(3);
    EXPECT_EQ(app().VorlixCredits, Party::kCredits - prices::kSpectatorTicket);
    EXPECT_TRUE(fan.sees("30.00%"));
    EXPECT_EQ(rooms().room().properties.getText("C8"), "1");

    // With the last racer gone there is nothing to watch, and the board is cleared for the next room.
    party[0].press("Back");
    party[0].press("Leave");
    fan.waitForScene(scenes::kLoading);
    fan.waitForText("No rooms");
    EXPECT_EQ(findObject("Track")->childCount(), 0);
    // The ticket was used up by this visit, so none is left over for another room.
    EXPECT_EQ(instanceOf<L9_Interface>()->availableTicketsSpectator, 0);
}

TEST_F(PrivateRooms, LosingTheServerLeavesAWayBackFromEveryScreen) {
    gather(2);
    party.startBuilding();
    // The connection is going to be lost in three situations at once: two games that have built
    // the track, one racer still choosing a team, and one spectator waiting for a start.
    Driver& choosing = party.add();
    openRoomList(choosing);
    createRoom(choosing, "Other");
    Driver& waiting = party.add();
    openRoomList(waiting, true);
    pickRoom(waiting, "Other");

    server.rooms().cutAll();
    for (int i = 0; i < party.size(); ++i) {
        party[i].waitForText("Disconnected from multiplayer server!");
        party[i].press("OK");
    }
    // Each is back at the list of rooms, connected anew, with no room's track left over.
    for (int i = 0; i < party.size(); ++i) {
        party[i].waitForScene(scenes::kPrivateRooms);
        party[i].waitUntil([] { return rooms().state() == RoomClientState::InLobby; }, "the lobby again");
        EXPECT_EQ(findObject("Track")->childCount(), 0);
    }

    // Where the server cannot be reached again, the list says so, and a later try finds it.
    Driver& game = party[0];
    // After a cut alone the game connects anew, as it did above. With the line dead as well, the
    // attempt that follows OK has to fail.
    game.roomLine().setDead(true);
    game.roomLine().cut();
    game.waitForText("Disconnected from multiplayer server!");
    game.press("OK");
    game.waitForText("Cannot connect");
    game.press("OK");
    // Once the line works again, pressing Rooms must be enough to connect, without going back
    // through the menu.
    game.roomLine().setDead(false);
    game.press("Rooms");
    game.waitForText("No rooms");
}

}  // namespace
}  // namespace vx
