/*
 * Builds the widget trees of the tournament lobby and of the spectator's ticket offer, and ties
 * them to the objects that run them. `bind` points the lobby's references at the built objects,
 * `call` routes presses to its methods, and the list builders also store row prefabs in it.
 * tournamentScreens therefore has to run before the lobby uses those references or prefabs. What
 * changes later, such as the stage or the room's size, is read afresh through `liveText` or
 * `everyFrame`.
 */
#include "content/screens/online/tournament_screens.h"

#include <fmt/format.h>

#include "content/screens/menu_screens.h"
#include "content/screens/online/room_widgets.h"
#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/tournaments/gpe_interface.h"
#include "game/online/tournaments/gpe_multiplayer_controller.h"
#include "game/online/tournaments/gpe_timmer.h"
#include "game/online/tournaments/gpe_tournament_obj.h"
#include "game/online/tournaments/gpe_watcher_ticket_panel.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Lobby = GPE_Interface;

Widget modeChoice(MultiplayerController& room, Lobby& lobby) {
    const auto choice = [&lobby](const char* name, const char* symbol, Color color, const char* text, auto method) {
        return cardButton(name,
                          {spacer(), icon(symbol, 200, color).alignSelf(Align::Center), spacer(),
                           heading(name).centered(), note(text).centered()},
                          call(lobby, method))
            .padding(kGapLarge)
            .height(520)
            .flex();
    };
    const Widget cards = row({
        choice("Rooms", "emoji_events", kGold, "Race a tournament, stage by stage", &Lobby::BtnRooms),
        choice("Spectate", "visibility", kSelection, "Watch a tournament race", &Lobby::BtnSpectate),
        choice("Shop", "confirmation_number", kGo, "Buy the ticket for a first stage", &Lobby::ShopBtn),
    });
    return screen("Grand Prix Event", call(room, &MultiplayerController::LeaveMultiplayer),
                  {Widget(cards).gap(kGapLarge).flex()}, {balancePlate()})
        .bind(lobby.mainButtons);
}

Widget nameCell() { return label().name("name").bold().plain().oneLine(); }

Widget infoButton() { return button("INFO").background(kLine); }

// Header and rows both take their columns from here, which keeps them in line. The four entries
// must match the four cells of tournamentRow in number and order.
TableColumns tournamentColumns() { return {{"Tournament", 4.5f}, {"Start", 4}, {"", 1.6f}, {"", 1.9f}}; }

Widget tournamentRow() {
    return tableRowOf(tournamentColumns(),
                      {nameCell(), note().name("start").plain().oneLine(), infoButton(), joinButton("Enter")})
        .name("Tournament row")
        .with([](Object& row) {
            // The component sits on the row itself, so a press acts on that row's tournament. The
            // cells above are counted from 0: name 0, start 1, INFO 2, Enter 3. Moving a cell
            // without changing the indices would wire the wrong button.
            auto& tournament = row.add<GPE_Tournament_Obj>();
            row.child(2).get<Button>().onClick.add(call(tournament, &GPE_Tournament_Obj::InfoButton));
            row.child(3).get<Button>().onClick.add(call(tournament, &GPE_Tournament_Obj::EnterButton));
        });
}

TableColumns roomColumns() {
    return {{"Room", 4.5f}, {"Start", 2.6f}, {"", 1.6f}, {"Places", 1.3f, Align::Center}, {"", 1.9f}};
}

// The five cells follow roomColumns in order. Unlike tournamentRow, this adds no component and no
// click handlers; name, start and places carry names by which they can be found.
Widget roomRow(const std::string& name, const Widget& enter) {
    return tableRowOf(roomColumns(), {nameCell(), note().name("start").plain().oneLine(), infoButton(),
                                      label().name("places").bold().centered(), enter})
        .name(name);
}

Widget stageRooms(Lobby& lobby) {
    lobby.listRoomCreateObj = roomRow("roomCreate_Obj_new", joinButton("Enter")).prefab();
    // Racers are waiting in such a room.
    lobby.listRoomJoinObj =
        roomRow("roomJoin_Obj_new", joinButton("Join").background(kGo).textColor(kInk)).border(kGo).prefab();
    const Widget rooms =
        panel({heading("").liveText([] { return "Stage " + toText(app().GPE_SUB_LVL); }),
               table(roomColumns(), lobby.roomsListPanel, "This tournament has no further stage").flex()})
            .hidden()
            .bind(lobby.roomsPanel);
    const Widget hint = panel({note("Enter a tournament to see the rooms of your stage.").centered()});
    // The hint is child 0 and the rooms panel child 1, and the hint shows exactly while the panel
    // is switched off. Code that shows or hides lobby.roomsPanel need not know about the hint.
    return stack({Widget(hint).justify(Align::Center), rooms}).everyFrame([](Object& pages) {
        pages.child(0).setActive(!pages.child(1).activeSelf());
    });
}

Widget tournamentList(Lobby& lobby) {
    lobby.Tournament_CreateObj = tournamentRow().prefab();
    const Widget tournaments =
        panel({table(tournamentColumns(), lobby.tournamentListPanel, "No tournament is running").flex()}).height(296);
    const Widget text = label("Press INFO for a tournament's stages and prizes.").fontSize(24);
    const Widget details =
        panel({heading("Details"), scroll(column({Widget(text).bind(lobby.GPE_RoomDescription_Txt)})).flex()});
    const Widget content =
        row({column({tournaments, stageRooms(lobby).flex()}).gap(24).flex(), Widget(details).width(540)});
    // Passes true to open the rules; the OK button in `rules` passes false to the same method.
    const Widget help = button("help_outline", "How it works", call(lobby, &Lobby::Btn_GPE_RoomCheck, true));
    return screen("Tournaments", call(lobby, &Lobby::BtnBack), {Widget(content).gap(24).align(Align::Stretch).flex()},
                  {Widget(help).bind(lobby.GPE_Check_Btn)})
        .hidden()
        .bind(lobby.tournamentsPanel);
}

Widget rules(Lobby& lobby) {
    const auto rule = [](const char* symbol, const char* text) {
        return row({icon(symbol, 48, kGold), label(text).flex()}).gap(24);
    };
    // The numbers in these sentences are written out by hand, unlike those of roomStartHint, which
    // come from the room and GPE_Timmer. A change to the room's rules has to be repeated here.
    return dialog("How it works",
                  {
                      rule("confirmation_number", "Buy a ticket in the shop. Its code opens one room of stage 1."),
                      rule("groups", "A room starts with six racers, or after two minutes with at least three."),
                      rule("emoji_events", "The top three win the room's prizes and a coupon."),
                      rule("timer", "They have three minutes to enter the next stage, with their e-mail address."),
                      actions({okButton(call(lobby, &Lobby::Btn_GPE_RoomCheck, false))}),
                  })
        .hidden()
        .bind(lobby.Check_GPE_Panel);
}

// Serves both the ticket code and the e-mail address. The button and the dialog's submit run the
// same action, which does not say which prompt it came from, so BtnAuthJoinRoom has to learn that
// from the lobby's state.
Widget entryPrompt(Lobby& lobby, const std::string& title, Ref<Object>& panel, Ref<Text>& prompt, const Widget& input,
                   Ref<Text>& error) {
    const Action join = call(lobby, &Lobby::BtnAuthJoinRoom);
    return dialog(title, {label().bind(prompt), input, note().textColor(kAccent).bind(error),
                          actions({cancelButton(hide(panel)), primaryButton("Join room", join)})})
        .onSubmit(join)
        .hidden()
        .bind(panel);
}

/// Of the room that the player is in: its own size, not this window's.
std::string roomStartHint() {
    const Ref<GPE_MultiplayerController> room = GPE_MultiplayerController::self();
    if (!room) return "";
    const int places = room->places();
    // A room no larger than the least number is full by the time it may start, so there is no
    // early start to mention. If kLeastPlayers were 3, a room of 3 would get the first sentence
    // and a room of 6 the second.
    if (places <= GPE_Timmer::kLeastPlayers) return fmt::format("The room starts with {} racers.", places);
    return fmt::format("The room starts with {} racers, or with {} when the host's clock has run down.", places,
                       GPE_Timmer::kLeastPlayers);
}

Widget roomClock(Lobby& lobby) {
    // Handed over as a function, not as a string, because the room is not yet known when the
    // screens are built.
    const Widget hint = note("").liveText(roomStartHint);
    return row({Widget(hint).flex(), icon("timer", 56, kGold), figure("", 56).name("Clock")})
        .bind(lobby.GPE_TimmerPanel)
        .with([&lobby](Object& panel) {
            // The clock gets its lobby and its text here, on the panel that lobby.GPE_TimmerPanel
            // is bound to. The lookup relies on the figure above being named "Clock".
            auto& clock = panel.add<GPE_Timmer>();
            clock.ParentScr = lobby;
            clock.TimmerText = panel.child("Clock").get<Text>();
        });
}

}  // namespace

Widget tournamentScreens(MultiplayerController& room, Lobby& lobby) {
    return layer(
        "Lobby",
        {
            modeChoice(room, lobby),
            tournamentList(lobby),
            roomFrame(room, lobby, {trackChoice(lobby).flex(3)}, roomClock(lobby), {roomPlate(lobby.roomHeading)}),
            teamAndColorChoice(lobby),
            rules(lobby),
            entryPrompt(lobby, "Your ticket", lobby.authPanel_password, lobby.authDescription,
                        field("Ticket code").bind(lobby.authPasswordField), lobby.authError),
            entryPrompt(lobby, "Next stage", lobby.authPanel_email, lobby.authDescription_email,
                        field("E-mail address").bind(lobby.authPasswordField_email), lobby.authError_email),
        });
}

Widget tournamentTicketOffer(Ref<GPE_SpectatorTicket_Panel>& panel) {
    const Widget offer = label().name("Offer").fontSize(30).minSize(0, 200);
    // The lambdas hold `panel` by reference because it gets its component only further down. The
    // caller's reference must live as long as the dialog.
    return dialog("Tournament ticket",
                  {offer, actions({cancelButton([&panel] { panel->close(); }),
                                   primaryButton("Buy ticket", [&panel] { panel->BuyButton(); })})})
        .add(loadingOverlay().name("Busy").add(backButton([&panel] { panel->close(); })))
        .hidden()
        .with([&panel](Object& object) {
            // "Busy" was added to the dialog itself and is a direct child, while "Offer" lies
            // deeper among its contents, hence the two kinds of lookup.
            panel = object.add<GPE_SpectatorTicket_Panel>();
            panel->infoText = object.findDescendant("Offer")->get<Text>();
            panel->LoadingScreen = object.child("Busy");
        });
}

}  // namespace vx
