/*
 * Plays the network console and the matchmaking component in bare scenes, with several games on
 * one server. Each scene builder creates the component first and then binds buttons and labels to
 * its methods and fields, so a test presses a button and reads the result from the screen or the
 * log. The order in which games join matters, as each finds the rooms left by those before it.
 */
#include "game/online/rooms/network_console.h"

#include "content/kit/kit.h"
#include "tests/game/online/room_fixture.h"

namespace vx {
namespace {

using namespace kit;
using NetworkConsole = RoomTest;

void buildConsoleScene() {
    using Console = Network_Controller;
    auto& console = createObject("Console").add<Console>();
    const Widget logger =
        column({label().bind(console.LogTxt).bind(console.logView), button("Clear", call(console, &Console::Clear_Btn)),
                button("Hide", call(console, &Console::Show_Hide_Btn)).name("Toggle").bind(console.showHideLabel)});
    const Widget lobby = column({button("Check", call(console, &Console::Check_Room_Btn)),
                                 button("Create", call(console, &Console::CreateRoom))});
    canvas("Canvas", {row({button("Connect", call(console, &Console::Connect_Btn)).bind(console.Connect_BTN),
                           Widget(lobby).bind(console.InLobby_Panel), Widget(logger).bind(console.GO_Logger)})});
}

void buildMatchScene() {
    auto& match = createObject("Match").add<FindMatch>();
    canvas("Canvas",
           {row({button("Find", call(match, &FindMatch::MultiplayerGameFindMatch)),
                 button("List", call(match, &FindMatch::getRoomsList)), label().name("Count").bind(match.text)})});
}

TEST_F(NetworkConsole, TheFirstMakesTheRoomAndTheSecondFindsIt) {
    Driver& first = party.add({.scene = buildConsoleScene});
    first.pressWhenReady("Connect");
    first.waitForText("No Rooms available at this time\nLeft from lobby\nRoom Joined: TeamCup");

    Driver& second = party.add({.scene = buildConsoleScene});
    second.pressWhenReady("Connect");
    second.waitForText("In Lobby :)\nChecking for Rooms !\nFound Room: Room: 'TeamCup' open 1/6 players");
    second.press("Create");
    second.waitForText("Unable to create Room!");
    second.press("Clear");
    second.roomLine().cut();
    second.waitForText("You'r NOT Conected :)");
    // The log was cleared before the cut; otherwise its earlier "In Lobby :)" would still match.
    EXPECT_FALSE(second.sees("Lobby"));
    // Pressed by its widget name, since its label changes between "Hide" and "Show".
    second.press("Toggle");
    EXPECT_EQ(second.textOf("Toggle"), "Show");
    EXPECT_FALSE(second.sees("Conected"));
}

TEST_F(NetworkConsole, MatchmakingPrefersTheFullestRoom) {
    for (int i = 0; i < 4; ++i) party.add({.scene = buildMatchScene}).step(10);
    party[0].press("Find");
    party[0].step(10);
    EXPECT_EQ(rooms().room().name, "room2");
    // Indexing alone puts this game in use, so the `rooms()` call that follows acts for it.
    party[1];
    rooms().createRoom("newer", {});
    party[2].step(5);
    rooms().joinRoom("newer");
    party[3].step(30);
    party[3].press("List");
    EXPECT_TRUE(party[3].logged("room2 1 4"));
    party[3].press("Find");
    party[3].step(5);
    // "newer" held games 1 and 2 and "room2" just game 0, so joining the fuller one makes 3; the
    // other would give 2.
    EXPECT_EQ(party[3].textOf("Count"), "3");
}

}  // namespace
}  // namespace vx
