/*
 * Builds the widgets of the private rooms' lobby: the mode choice, the room list with its side
 * panels, the room from within and the dialogs over it. The functions keep no state of their own:
 * they bind widgets to fields of the lobby and the room controller, and hand clicks to methods of
 * those two. Live texts read the lobby or global accessors when they run, so the lobby has to
 * outlive the widgets. The mode choice starts visible, while the room list, its dialogs and the
 * builder card start hidden.
 */
#include "content/screens/online/private_room_screens.h"

#include "content/screens/building_hud.h"
#include "content/screens/menu_screens.h"
#include "content/screens/online/room_widgets.h"
#include "content/screens/online/tournament_screens.h"
#include "content/screens/online/track_pictures.h"
#include "contract/prices.h"
#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/online/rooms/l9_interface.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/room_builder.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Lobby = L9_Interface;

constexpr float kSideWidth = 600;
constexpr int kNameLetters = 24;

Widget modeCard(const std::string& name, const std::string& text, TextureRef art, Action action) {
    return cardButton(name, {picture(std::move(art)).height(440), heading(name).centered(), note(text).centered()},
                      std::move(action))
        .padding(kGapLarge)
        .width(808);
}

// Picture numbers start at 0, so readyMadeTrackPicture(1) is the picture of "Track 2". The way
// back from here leaves multiplayer, whereas that of the room list calls BtnBack.
Widget modeChoice(const std::string& title, MultiplayerController& room, Lobby& lobby) {
    const Widget cards = row({
        modeCard("Rooms", "Open a room for your friends, or join theirs", buildTrackPicture(),
                 call(lobby, &Lobby::BtnRooms)),
        modeCard("Spectate", "Follow a race and bet on a driver", readyMadeTrackPicture(1),
                 call(lobby, &Lobby::BtnSpectate)),
    });
    return screen(title, call(room, &MultiplayerController::LeaveMultiplayer),
                  {Widget(cards).gap(kGapLarge).justify(Align::Center).flex()})
        .bind(lobby.mainButtons);
}

// The table header and the row template both take their columns from here, which keeps cells under
// their titles. roomRow() has to supply its cells in this order: name, free places, button.
TableColumns roomColumns() { return {{"Room", 5}, {"Free places", 2, Align::Center}, {"", 2}}; }

Widget roomRow() {
    const Widget name =
        row({label().name("name").bold().plain().oneLine().flex(), icon("lock", 32, kGold).name("lockIcon")});
    // One row template serves racers and spectators, so the word is worked out live instead of
    // being fixed when the template is made.
    const Widget enter = joinButton().liveText([] { return isSpectatorMode() ? "Watch" : "Join"; });
    return tableRowOf(roomColumns(), {name, label().name("num").centered(), enter}).name("Room row");
}

// The text for an empty list fills the same panel as the table and lets the pointer through, so it
// does not block what lies beneath it.
Widget roomTable(Lobby& lobby) {
    lobby.listItem = roomRow().prefab();
    const Widget empty = label("No rooms right now").textColor(kMuted).centered().fill().passThrough();
    return panel({table(roomColumns(), lobby.roomsListPanel, "").flex(), Widget(empty).bind(lobby.noRoomText)});
}

Widget createForm(Lobby& lobby) {
    // The button and the form's submit share this action, so both ways of sending the form end in
    // BtnCreateRoom.
    const Action create = call(lobby, &Lobby::BtnCreateRoom);
    const Widget name = field("Room name").edit<InputField>([](InputField& field) { field.limit = kNameLetters; });
    return panel({
                     heading("New room"),
                     labelled("Name", Widget(name).bind(lobby.roomNameField)),
                     labelled("Password (optional)", passwordField("Room password").bind(lobby.roomPasswordField)),
                     note("With a password, only those who know it can race, and spectators need a ticket."),
                     spacer(),
                     primaryButton("Create room", create).height(96),
                 })
        .gap(24)
        .onSubmit(create)
        .bind(lobby.roomCreatePanel);
}

// Tickets and balance are live texts: a purchase shows up here without the panel being built
// again.
Widget spectatorNotes(Lobby& lobby) {
    return panel({
                     heading("Spectate"),
                     label("Pick a room. You are let in when its racers start."),
                     note("Open rooms are free to watch. A locked room takes a spectator ticket, and a tournament one "
                          "of its own."),
                     spacer(),
                     statRow("Your tickets").liveText([&lobby] { return toText(lobby.availableTicketsSpectator); }),
                     divider(),
                     statRow("Your balance").liveText([] { return creditsText(app().VorlixCredits); }),
                 })
        .gap(24)
        .bind(lobby.roomSpecatorPanel);
}

// The form and the spectator notes share the row, both 600 wide, and the notes start hidden. They
// are bound separately, so code that shows one has to hide the other, or both take their width
// from the table.
Widget roomList(Lobby& lobby) {
    const Widget content = row({roomTable(lobby).flex(), createForm(lobby).width(kSideWidth),
                                spectatorNotes(lobby).width(kSideWidth).hidden()});
    return screen("Room list", call(lobby, &Lobby::BtnBack),
                  {Widget(content).gap(kGapLarge).align(Align::Stretch).flex()})
        .hidden()
        .bind(lobby.roomsPanel);
}

// Cancel does no more than hide the panel. Code that opens it again and wants a blank field and no
// old error has to clear them itself.
Widget passwordPrompt(Lobby& lobby) {
    const Action join = call(lobby, &Lobby::BtnAuthJoinRoom);
    return dialog("Locked room",
                  {
                      label().plain().bind(lobby.authDescription),
                      passwordField("Password").bind(lobby.authPasswordField),
                      note().textColor(kAccent).bind(lobby.authError),
                      actions({cancelButton(hide(lobby.authPanel)), primaryButton("Join room", join)}),
                  })
        .onSubmit(join)
        .hidden()
        .bind(lobby.authPanel);
}

// The price shown is the constant from the price list, so a change there reaches this dialog
// without an edit here.
Widget ticketOffer(Lobby& lobby) {
    return dialog("Spectator ticket",
                  {
                      label("This room is locked. It takes a ticket to watch it."),
                      statRow("Price").liveText([] { return creditsText(prices::kSpectatorTicket); }),
                      statRow("Your balance").liveText([] { return creditsText(app().VorlixCredits); }),
                      actions({cancelButton(hide(lobby.spectatorTicketDialog)),
                               primaryButton("Buy ticket", call(lobby, &Lobby::BuySpectatorTicket))}),
                  })
        .hidden()
        .bind(lobby.spectatorTicketDialog);
}

// The button calls stopWaiting instead of merely hiding the panel, so that the lobby learns that
// the wait is over.
Widget waitPanel(Lobby& lobby) {
    return flatDialog("Spectator wait",
                      {
                          label().plain().bold().centered().fontSize(32).bind(lobby.spectatorWaitText),
                          spinner().alignSelf(Align::Center),
                          note("You are let in when the racers start.").centered(),
                          button("Stop waiting", call(lobby, &Lobby::stopWaiting)).alignSelf(Align::Center),
                      })
        .hidden()
        .bind(lobby.SpectatorRoomWait_Panel);
}

// The left offset of margin, control height and gap keeps the corner clear for the back arrow of
// the building HUD. The white hexagon and the blank name stand there until the bound fields are
// written.
Widget builderCard(Lobby& lobby) {
    return panel({
                     caption("Building now"),
                     row({hexagon(kWhite, 44).bind(lobby.playerColor),
                          heading("").plain().oneLine().flex().bind(lobby.txtPlayerName)}),
                     statRow("Races").bind(lobby.txtTotalGames),
                     statRow("Wins").bind(lobby.txtGamesWon),
                     statRow("Win ratio").bind(lobby.txtWinRatio),
                 })
        .name("Builder card")
        .padding(24)
        .gap(kGapSmall)
        .width(440)
        .at(Anchor::TopLeft, kEdgeMargin + kControlHeight + kGap, kEdgeMargin)
        .hidden()
        .bind(lobby.TrackBuildingSpectator);
}

}  // namespace

Widget privateRoomScreens(const std::string& title, MultiplayerController& room, Lobby& lobby) {
    const Widget racersOnly = chip("You race", kGo).bind(lobby.TrackBuildingPlayer);
    // The builder card has two switches, and both must be on for it to show: this outer layer
    // follows the state of the track, the card itself the binding to TrackBuildingSpectator. With
    // both on one object they would overwrite each other. In roomView the track panel has 3 shares
    // beside the 2 of the racers, so of 1000 free units it gets 600.
    return layer("Lobby", {
                              shownWhile([] { return !RoomBuilder::ins()->isTrackCompleted(); },
                                         layer("Card", {builderCard(lobby)})),
                              modeChoice(title, room, lobby),
                              roomList(lobby),
                              roomView(room, lobby, {trackChoice(lobby).flex(3)}, {racersOnly, roomLine(room)}),
                              teamAndColorChoice(lobby),
                              passwordPrompt(lobby),
                              ticketOffer(lobby),
                              tournamentTicketOffer(lobby.eventTicketPanel),
                              waitPanel(lobby),
                          });
}

}  // namespace vx
