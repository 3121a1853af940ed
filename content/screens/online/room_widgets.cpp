/*
 * Supplies the parts that private and ticket rooms share: racer slots, the room screen, track,
 * team and colour choices, the question before leaving, and the overlays. Each builder writes
 * references to its widgets into the room controller or the RoomScreen, and the clicks go back to
 * methods of those two. Much of the look is not pushed in but read again every frame from the
 * room's properties and the list of racers. Several builders append to lists of the controller or
 * the screen, so each should run once for a given object.
 */
#include "content/screens/online/room_widgets.h"

#include <memory>

#include "content/screens/building_hud.h"
#include "content/screens/online/track_pictures.h"
#include "content/world/tracks.h"
#include "engine/core/format.h"
#include "engine/ui/control.h"
#include "game/app/comunication.h"
#include "game/app/team_sponsors.h"
#include "game/online/car_colors.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/room_screen.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

constexpr int kSlots = 6;
constexpr float kSlotHeight = 88;
// The position is the colour number: colorButton() pairs kColorNames[n] with ColorAt(n), so the
// order must match. More names than kRoomColors do not compile, but fewer would leave null
// pointers at the end.
constexpr const char* kColorNames[kRoomColors] = {"Blue", "Green", "Grey", "Orange", "Red", "White"};

/// The colour, team and role of the racer in that slot. They change after the name has been written.
void showRacer(Object& slot, std::size_t index) {
    // The list is fetched afresh each time, since racers come and go. A slot beyond its end
    // returns early and keeps its last look: with three racers, index 3 is already too high.
    const std::vector<RoomPlayer> players = racers();
    if (index >= players.size()) return;
    const RoomPlayer& racer = players[index];
    // A team number without a sponsor gives null, and the slot then shows no team name.
    const Team* team = app().teamSponsors->GetSponsorWithID(racer.properties.getInt(playerKeys::kTeam));
    slot.child("Team").get<Text>().text = team ? team->t_name : "";
    slot.child("Host").setActive(racer.actor == rooms().room().masterActor);
    // One who has no colour of its own yet is not shown in white, which is a colour that a racer may choose.
    const int color = colorNumberOf(racer);
    slot.child("Color").get<Image>().color = color == kNoColor ? kMuted.withAlpha(0.4f) : ColorAt(color);
}

// A slot stacks two rows: child 0 is the free place, child 1 the racer, and the rule below relies
// on that order. The racer row enters itself in Player_Names, and it starts hidden. The left
// padding of 92 makes way for the hexagon: it starts at 24 and is 44 wide, which leaves 24 before
// the name.
Widget racerSlot(MultiplayerController& room, int index) {
    const Widget taken = row({
                                 label().name("Name").bold().plain().oneLine().flex(),
                                 note().name("Team").plain(),
                                 chip("Host", kGold).name("Host"),
                                 hexagon(kWhite, 44).name("Color").at(Anchor::Left, 24),
                             })
                             .name("Racer")
                             .edit<Layout>([](Layout& layout) { layout.padding = {.left = 92, .right = 24}; })
                             .background(kRaised)
                             .radius(12)
                             .hidden()
                             .everyFrame([index](Object& slot) { showRacer(slot, index); })
                             .with([&room](Object& slot) { room.Player_Names.emplace_back(slot); });
    const Widget free = row({note("Free place")}).padding(92, 0).background(kInk.withAlpha(0.5f)).radius(12);
    return stack({free, taken}).name("Slot").height(kSlotHeight).everyFrame([&room, index](Object& slot) {
        // The free row gives way as soon as the racer row is active, and it stays away from slots
        // that the room does not offer. In a room of four places with one racer, slots 1 to 3 read
        // "Free place" and slots 4 and 5 stay blank.
        slot.child(0).setActive(!slot.child(1).activeSelf() && index < room.places());
    });
}

/// Lit while it is the room's choice.
Widget trackTab(const std::string& text, int choice, Action choose) {
    // The tab remembers no click. It compares its number with the room's property each frame, so
    // it also follows a choice made on another machine, and it lights up once the property has
    // changed.
    return tab(text, std::move(choose)).everyFrame([choice](Object& tab) {
        const bool chosen = rooms().room().properties.getInt(roomKeys::kTrackChoice) == choice;
        tab.get<Image>().color = chosen ? kLine : kClear;
        tab.child(0).get<Text>().color = chosen ? kSelection : kText;
    });
}

std::string trackCaption() {
    // Negative values mean building together, and ready-made tracks count from 0. kBuildTrack
    // therefore has to stay below zero.
    const bool builds = rooms().room().properties.getInt(roomKeys::kTrackChoice) < 0;
    return builds ? "You build the track together, one piece a turn." : "A ready-made track: straight to the race.";
}

// This is the template for one team. Its parts are named "logo" and "name" so that they can be
// found and filled in each copy.
Widget teamButton() {
    return cardButton("Team",
                      {picture().name("logo").height(130), label().name("name").bold().plain().centered().oneLine()});
}

// Six cards of 168 take 1008 of the 1200 that the colour dialog is wide, which leaves 192 for gaps
// and padding. Wider cards or more colours need a wider dialog.
Widget colorButton(RoomScreen& screen, int color) {
    return cardButton(
               kColorNames[color],
               {hexagon(ColorAt(color), 96).alignSelf(Align::Center), label(kColorNames[color]).bold().centered()},
               call(screen, &RoomScreen::BtnColorSelection, color))
        .width(168)
        .with([&screen](Object& button) { screen.colorButtons.emplace_back(button); });
}

/// The way out of a dialog or overlay. It covers that of the screen beneath, which moves when the building starts.
Widget leaveButton(Action leave) {
    return backButton(std::move(leave)).everyFrame([](Object& button) {
        // Read every frame, because the same button may be on screen when building begins. The y
        // values are negative since they lead down from the top edge.
        const bool overBoard = MultiplayerController::self()->trackBuildingStarted;
        button.get<UiRect>().position = overBoard ? Vec2(kEdgeMargin, -kEdgeMargin) : Vec2(kScreenMargin, -kScreenTop);
    });
}

Widget messagePanel(MultiplayerController& room) {
    return flatDialog("Message",
                      {label().plain().centered().bind(room.messageText),
                       okButton(hide(room.Message_Panel)).width(240).alignSelf(Align::Center).bind(room.messageButton)})
        .hidden()
        .bind(room.Message_Panel);
}

}  // namespace

// The number of slots is fixed, whatever the size of the room. racerSlot() leaves those beyond the
// room's places blank.
Widget racerSlots(MultiplayerController& room) {
    Widget slots = panel({heading("Racers")}).name("Racers");
    for (int index = 0; index < kSlots; ++index) slots.add(racerSlot(room, index));
    return slots;
}

Widget roomLine(MultiplayerController& room) { return roomPlate(room.roomPlayersText); }

Widget roomPlate(Ref<Text>& text) {
    return plate({label().bold().plain().oneLine().bind(text), icon("meeting_room", 32, kMuted)})
        .name("Room line")
        .reversed()
        .minSize(0, kControlHeight);
}

Widget roomView(MultiplayerController& room, RoomScreen& screen, Widgets panels, Widgets extras) {
    // The order of the tests matters. Someone who is not the master gets the first answer,
    // whatever the button's state. The master then learns whether a racer is missing, which is
    // read from the hidden Play button, and last whether colours are.
    const Widget hint = note().flex().liveText([&room]() -> std::string {
        if (!rooms().isMaster()) return "Waiting for the host to start.";
        if (!room.btnPlay->activeSelf()) return "Waiting for another racer.";
        return room.mayStartNow() ? "Press Play when everybody is here."
                                  : "Waiting for every racer to choose a colour.";
    });
    // Two things govern this button: the binding decides whether it is there, and mayStartNow()
    // whether it can be pressed. The hint beside it uses the same two, so a change to one needs a
    // look at the other.
    const Widget play =
        primaryButton("Play", call(room, &MultiplayerController::BtnStartGame))
            .size(360, 96)
            .hidden()
            .everyFrame([&room](Object& button) { button.get<Control>().interactable = room.mayStartNow(); })
            .bind(room.btnPlay);
    return roomFrame(room, screen, std::move(panels), row({hint, play}), std::move(extras));
}

Widget roomFrame(MultiplayerController& room, RoomScreen& screen, Widgets panels, Widget footer, Widgets extras) {
    // A racer's place in the room is given up by leaving, so the back arrow, and Esc with it, asks first. A spectator,
    // or a game that has lost the room, has nothing to give up.
    const auto question = std::make_shared<Ref<Object>>();
    const Action leave = call(screen, &RoomScreen::BtnLeaveRoom);
    // The lambda holds the shared pointer, not the dialog, because the dialog is bound to it only
    // at the end of this function.
    const Action back = [question, leave] {
        if (!rooms().inRoom() || rooms().localPlayer().isSpectator()) return leave();
        showAboveAll(**question);
    };
    // The namespace is spelled out because the parameter `screen` hides the function of that name.
    return kit::screen(
               "Room", back,
               {
                   row({racerSlots(room).flex(2)}).add(std::move(panels)).gap(kGapLarge).align(Align::Stretch).flex(),
                   footer.height(96),
               },
               std::move(extras))
        .add(leaveRoomQuestion(question, leave))
        .hidden()
        .bind(screen.playersInHeat);
}

// The pictures go into spriteTrack in the order of the track numbers, so spriteTrack[i] belongs to
// choice i if the list was empty before. The label counts from 1: index 2 reads "Track 3" and
// sends 2.
Widget trackChoice(RoomScreen& screen) {
    screen.spriteBuildTrack = buildTrackPicture();
    Widgets choices{trackTab("Build together", roomKeys::kBuildTrack, call(screen, &RoomScreen::BtnSelectTrackBuilding))
                        .flex(1.5f)};
    for (int index = 0; index < kReadyMadeTracks; ++index) {
        screen.spriteTrack.push_back(readyMadeTrackPicture(index));
        choices.push_back(
            trackTab("Track " + toText(index + 1), index, call(screen, &RoomScreen::BtnSelectTrack, index)));
    }
    return panel({
                     heading("Track"),
                     picture(screen.spriteBuildTrack).flex().bind(screen.trackImgArea),
                     note().centered().liveText(trackCaption),
                     tabs(choices).bind(screen.trackBtns),
                 })
        .name("Track choice");
}

// The team and colour dialogs share one question and the same back button, so leaving works alike
// from both.
Widget teamAndColorChoice(RoomScreen& screen) {
    screen.SingleTeam = teamButton().prefab();
    Widget colors = row().name("Colors").justify(Align::Center);
    for (int color = 0; color < kRoomColors; ++color) colors.add(colorButton(screen, color));
    // Leaving gives up the place in the room, so the back arrow, and Esc with it, asks first.
    const auto question = std::make_shared<Ref<Object>>();
    const Widget leave = leaveButton([question] { showAboveAll(**question); });
    return layer(
        "Choices",
        {
            dialog("Choose your team", {scroll(grid(3).name("Teams").bind(screen.teamButtons)).height(500)}, 1200)
                .add(leave)
                .hidden()
                .bind(screen.Team_Selection_Panel),
            dialog("Choose your colour", {colors}, 1200).add(leave).hidden().bind(screen.colorSelectionPanel),
            leaveRoomQuestion(question, call(screen, &RoomScreen::BtnLeaveRoom)),
        });
}

// "Stay" answers Enter as well as Esc, so a hasty key press keeps the place in the room. The
// dialog is bound into the object that `question` points to, and the buttons hold that pointer
// too, which keeps it alive as long as they are.
Widget leaveRoomQuestion(std::shared_ptr<Ref<Object>> question, Action leave, const std::string& more) {
    const std::string cost = "You give up your place here, and the others are told that you have left.";
    return dialog(
               "Leave the room?",
               {note(more.empty() ? cost : cost + " " + more),
                actions({button("Stay", [question] { (*question)->setActive(false); }).answersEscape().answersEnter(),
                         primaryButton("Leave",
                                       [question, leave] {
                                           (*question)->setActive(false);
                                           // The question is closed first, so it is not still open
                                           // when the room screen is next shown.
                                           leave();
                                       })})},
               760)
        .name("Leave_Room_Panel")
        .hidden()
        .bind(*question);
}

// The way out of the busy overlay leaves at once, without the question that the dialogs ask. The
// ping lets the pointer through, so it does not block controls beneath it.
Widget roomOverlays(MultiplayerController& room) {
    const Widget ping = row({note("0").bind(room.Ping_Txt), note("ms"), icon("network_ping", 24, kMuted)})
                            .name("Ping")
                            .gap(kGapSmall)
                            .padding(12, 0)
                            .background(kInk)
                            .radius(kGapSmall)
                            .passThrough()
                            .at(Anchor::BottomRight, kEdgeMargin, 2);
    const Widget leave = leaveButton(call(room, &MultiplayerController::LeaveMultiplayer)).name("Leave");
    return layer("Overlays", {shownWhile([] { return rooms().isConnected(); }, ping),
                              loadingOverlay().add(leave).hidden().bind(room.loadingScreen), messagePanel(room)});
}

// The rows of private and ticket rooms both use this button, so a new name here affects both
// lists.
Widget joinButton(std::string text) { return button(std::move(text)).name("btnJoin").background(kAccent); }

}  // namespace vx
