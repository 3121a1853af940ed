/*
 * Builds the lobby of the ticket rooms, in which racers pay for a place in the pot: the list with
 * the rules, the settings for a new room, the offer to join, the stakes and an error panel. Fields
 * of the list belong to the room controller, those of the other panels to the lobby. The settings
 * collect a name, a ticket and a number of laps, and creating the room goes through the
 * controller. The room from within comes from the shared room widgets, with the stakes added
 * beside the track.
 */
#include "content/screens/online/ticket_room_screens.h"

#include "content/screens/menu_screens.h"
#include "content/screens/online/room_widgets.h"
#include "engine/core/format.h"
#include "game/online/tickets/tr_interface.h"
#include "game/online/tickets/tr_multiplayer_controller.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Room = TR_MultiplayerController;

constexpr std::array kPricesInThousands{1, 5, 10, 25, 50, 100, 500, 1000};
// This must be one of the listed prices, and kUsualLaps one of the lap choices. A tile starts
// switched on when its number equals the usual one, so with any other value the group would start
// with none chosen.
constexpr int kUsualPrice = 5;
constexpr std::array kLapChoices{1, 2, 3, 4, 5, 6, 8, 10};
constexpr int kUsualLaps = 3;
constexpr int kNameLetters = 24;

// roomRow() lists its five cells in this same order, so a new column needs a change in both.
TableColumns roomColumns() {
    return {{"Room", 5},
            {"Ticket", 2.5f, Align::End},
            {"Laps", 1.5f, Align::Center},
            {"Free places", 2, Align::Center},
            {"", 2}};
}

Widget roomRow() {
    const Widget name =
        row({label().name("name").bold().plain().oneLine().flex(), chip("Started", kGold).name("started")});
    return tableRowOf(roomColumns(), {name, label().name("ticket").bold().textColor(kGold).textAlign(Align::End),
                                      label().name("laps").centered(), label().name("num").centered(), joinButton()})
        .name("Room row");
}

// The percentages are fixed texts that nothing here works out, so they must be kept in step with
// the payout by hand. By these rules, four racers at 5,000 make a pot of 20,000, of which 19,400
// is shared out as 8,730, 6,790 and 3,880.
Widget potRules(TR_Interface& lobby) {
    return panel({
                     heading("Race for the pot"),
                     label("Every racer pays the room's ticket when the host starts. The best share the pot, less 3 %. "
                           "If nobody finishes, the tickets are refunded."),
                     divider(),
                     caption("Shares by place"),
                     statRow("2 racers", "65 / 35 %"),
                     statRow("3 racers", "50 / 30 / 20 %"),
                     statRow("4 to 6 racers", "45 / 35 / 20 %"),
                     spacer(),
                     primaryButton("New room", call(lobby, &TR_Interface::BtnShowRoomSettings)).height(96),
                 })
        .gap(24)
        .width(520);
}

Widget roomList(Room& room, TR_Interface& lobby) {
    room.listItem = roomRow().prefab();
    // The same label explains an empty list and a lost connection, and its live text picks the
    // reason.
    const Widget empty = label().textColor(kMuted).centered().fill().passThrough().bind(room.noRoomText).liveText([] {
        return rooms().isConnected() ? "No rooms right now" : "Not connected";
    });
    const Widget rows = panel({table(roomColumns(), room.roomsListPanel, "").flex(), empty}).flex();
    return screen("Ticket rooms", call(room, &Room::LeaveMultiplayer),
                  {row({rows, potRules(lobby)}).gap(kGapLarge).align(Align::Stretch).flex()}, {balancePlate()})
        .bind(lobby.roomsPanel);
}

/// A toggle in the shape of a tile: [0 label "Label", 1 the frame that marks it].
Widget optionTile(const std::string& name, const std::string& text, bool on) {
    // The frame starts hidden and lets the pointer through, so clicks reach the tile below it. It
    // must stay the second child, because the toggle takes child(1) as its mark.
    const Widget frame = box(kSelection.withAlpha(0.15f)).border(kSelection).radius(12).fill().passThrough().hidden();
    return row({label(text).name("Label").bold().fontSize(28).centered().flex(), frame})
        .name(name)
        .height(104)
        .flex()
        .background(kRaised)
        .radius(12)
        .with([on](Object& tile) {
            Toggle& control = tile.add<Toggle>();
            // The mark is assigned before the first state is set, so the toggle already has a
            // frame to work on.
            control.mark = tile.child(1);
            control.setOnSilently(on);
        });
}

Widget roomSettings(Room& room, TR_Interface& lobby) {
    Widgets prices, laps;
    for (const int price : kPricesInThousands) {
        // The object's name and the text shown differ: price 25 makes a tile named "25K" that
        // shows 25 followed by the lobby's suffix. Renaming one does not change the other.
        prices.push_back(optionTile(toText(price) + "K", toText(price) + lobby.kPriceSuffix, price == kUsualPrice));
    }
    for (const int count : kLapChoices) {
        laps.push_back(optionTile("Laps " + toText(count), toText(count), count == kUsualLaps).height(kControlHeight));
    }
    // CreateRoom gets just the name field. The ticket and the laps are held in the two toggle
    // groups bound to raceTicket and numLaps. The field is looked up when the action runs, since
    // it is not bound yet when the lambda is made.
    const Action create = [&room, &lobby] { room.CreateRoom(*lobby.roomNameField); };
    const Widget name = field("Room name").edit<InputField>([](InputField& field) { field.limit = kNameLetters; });
    return dialog("New ticket room",
                  {
                      labelled("Name", Widget(name).bind(lobby.roomNameField)),
                      labelled("Ticket", toggleGroup(prices).gap(kGapSmall).bind(lobby.raceTicket)),
                      labelled("Laps", toggleGroup(laps).gap(kGapSmall).bind(lobby.numLaps)),
                      actions({cancelButton(hide(lobby.roomSettings)), primaryButton("Create room", create)}),
                  },
                  1120)
        .onSubmit(create)
        .hidden()
        .bind(lobby.roomSettings);
}

// For texts of several lines, hence the wider line spacing. Offer, pot and prizes share it and so
// look alike.
Widget lines(Ref<Text>& text) {
    return label().plain().bold().fontSize(30).bind(text).edit<Text>([](Text& shown) { shown.lineSpacing = 1.3f; });
}

Widget roomOffer(TR_Interface& lobby) {
    return dialog("Ticket room",
                  {
                      card({lines(lobby.roomInfoText)}),
                      note("The ticket is paid when the host starts."),
                      row({label().bold().textColor(kGold).flex().bind(lobby.balanceText),
                           cancelButton(hide(lobby.roomInfoPanel)), primaryButton("Join room").bind(lobby.joinButton)}),
                  })
        .hidden()
        .bind(lobby.roomInfoPanel);
}

// The prize card is bound apart from the text inside it: writing expectedRewardsText does not show
// the card, which starts hidden.
Widget stakes(TR_Interface& lobby) {
    const Widget prizes = card({caption("Expected prizes"), lines(lobby.expectedRewardsText).textColor(kGold)})
                              .hidden()
                              .bind(lobby.expectedRewardsPanel);
    return panel({heading("Pot"), lines(lobby.roomInfo), prizes, spacer(),
                  note("The prizes grow with every racer. Alone, you pay and win nothing.")})
        .name("Stakes");
}

Widget errorPanel(TR_Interface& lobby) {
    return flatDialog("Error",
                      {icon("error_outline", 72, kAccent).alignSelf(Align::Center),
                       heading("").centered().bind(lobby.errorTitle), label().plain().centered().bind(lobby.errorText),
                       okButton(hide(lobby.errorMessagePanel)).width(240).alignSelf(Align::Center)})
        .hidden()
        .bind(lobby.errorMessagePanel);
}

}  // namespace

// Racers, track and stakes share the room's width as 2, 2.6 and 1.4, six in all, so the racers get
// a third. The header plate is bound to the lobby's own roomHeading, not to the controller's text
// that roomLine() uses.
Widget ticketRoomScreens(Room& room, TR_Interface& lobby) {
    return layer("Lobby", {
                              roomList(room, lobby),
                              roomView(room, lobby, {trackChoice(lobby).flex(2.6f), stakes(lobby).flex(1.4f)},
                                       {roomPlate(lobby.roomHeading)}),
                              teamAndColorChoice(lobby),
                              roomSettings(room, lobby),
                              roomOffer(lobby),
                              errorPanel(lobby),
                          });
}

}  // namespace vx
