/*
 * Builds the screens that take a player through an online event: the list of events, the ticket,
 * the heats, the offer to rejoin and the wait for a full grid. `eventScreens` lays them in one
 * layer, and only the list does not start hidden. `RaceEvents` is bound to the panels, texts and
 * buttons, and is handed prefabs for an event's row and a heat's card. The heat cards then restyle
 * themselves each frame from the state of their buttons, and the other live texts read the balance
 * and the room.
 */
#include "content/screens/online/event_screens.h"

#include <fmt/format.h>

#include "content/screens/menu_screens.h"
#include "content/screens/online/room_widgets.h"
#include "content/screens/online/track_pictures.h"
#include "game/app/comunication.h"
#include "game/menu/race_events.h"
#include "game/online/rooms/multiplayer_controller.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

constexpr float kSideWidth = 560;

Widget balance() {
    return creditsPlate().liveText([] { return creditsText(app().VorlixCredits); });
}

// The icon is half as wide as the hexagon, 88 in a badge of 176, and is its first child, which
// `showLook` relies on.
Widget badge(const std::string& iconName, Color color, float width) {
    return hexagon(color, width, {icon(iconName, width / 2, kInk).at(Anchor::Center)});
}

Action back(RaceEvents& events) { return call(events, &RaceEvents::BtnBack); }

Widget home(RaceEvents& events) { return iconButton("home", "Home", call(events, &RaceEvents::BtnHome)); }

// Used for the table's head and for its rows, so that they line up. The weights add up to 11, of
// which the title takes 6; the last column has no heading because it holds the button.
TableColumns eventColumns() { return {{"Event", 6}, {"Ends", 2}, {"At", 1}, {"", 2}}; }

// A pattern with empty labels and a button without an action. The names are the handles by which
// its parts can be found once it is copied.
Widget eventRow() {
    const Widget join = button("Join").name("btnJoin").textColor(kInk);
    return tableRowOf(eventColumns(), {label().name("title").bold().plain(), label().name("endDate").plain().oneLine(),
                                       label().name("endTime").plain().oneLine(), join})
        .name("Event")
        .minSize(0, 112);
}

Widget rule(const std::string& iconName, const std::string& name, const std::string& text) {
    return row({badge(iconName, kGold, 72), column({label(name).bold(), note(text)}).gap(4).flex()}).gap(24);
}

Widget eventList(RaceEvents& events) {
    // The pattern is stored on `events`, while the copies belong in `eventsContainer`, which the
    // table below is given.
    events.eventRow = eventRow().prefab();
    const Widget list = table(eventColumns(), events.eventsContainer,
                              "The events have not arrived yet. Check your connection and come back in a moment.");
    const Widget rules = panel({
        heading("How it works"),
        rule("confirmation_number", "One ticket", "It holds for all three heats of its event."),
        rule("route", "A new track each heat", "The racers build it together, and a time trial sets the grid."),
        rule("emoji_events", "Top three go through", "From the quali to the semi-finals, and on to the finals."),
        rule("replay", "A second chance", "After a lost heat you can buy your way back in."),
    });
    const Widget content = row({panel({Widget(list).flex()}).flex(), Widget(rules).gap(40).width(kSideWidth)});
    return screen("Events", back(events), {Widget(content).gap(kGapLarge).align(Align::Stretch).flex()})
        .bind(events.eventsMenu);
}

/// One thing for sale, in the middle of the screen.
Widget offer(RaceEvents& events, const std::string& title, const std::string& iconName, Widgets about, Ref<Text>& price,
             Widget buy) {
    const Widget shortfall = note().textColor(kAccent).centered().liveText([&events]() -> std::string {
        // The balance can hold fractions, and only whole credits count. With a price of 50 and a
        // balance of 49.9 the player lacks 50 - 49 = 1, not 0.1. At 50 or more the result is zero
        // or less and the line stays empty.
        const float lacking = static_cast<float>(events.price()) - std::floor(app().VorlixCredits);
        return lacking > 0 ? "You need " + creditsText(lacking) + " more." : "";
    });
    // `about` goes between the badge and the divider, so each offer brings its own words while
    // price, shortfall and button keep their places.
    const Widget box =
        panel({badge(iconName, kGold, 160).alignSelf(Align::Center)})
            .add(std::move(about))
            .add({divider(), figure("").centered().bind(price), shortfall, buy.size(400, 96).alignSelf(Align::Center)})
            .gap(24)
            .padding(48)
            .width(1100);
    return screen(title, back(events), {row({box}).justify(Align::Center).flex()}, {balance(), home(events)}).hidden();
}

// Differs from `rejoinOffer` in its words and in the fields that it binds. The shortfall in both
// comes from the same `events.price()`, so that has to be the price of the offer on show.
Widget ticketOffer(RaceEvents& events) {
    return offer(events, "Event ticket", "confirmation_number",
                 {heading("").plain().centered().bind(events.ticketHeading),
                  label().fontSize(30).centered().bind(events.ticketDates)},
                 events.ticketPrice, primaryButton("Buy ticket").bind(events.ticketBuy))
        .bind(events.ticketMenu);
}

Widget rejoinOffer(RaceEvents& events) {
    return offer(events, "Rejoin the event", "replay",
                 {heading("Back on the grid").centered(),
                  label("You race this heat again at once, and go on from there.").fontSize(30).centered()},
                 events.rejoinPrice, primaryButton("Buy and race").bind(events.rejoinBuy))
        .bind(events.ticketRejoin);
}

// The colour is also a key: `showLook` compares it with `kMuted` and `kSelection` to tell the
// states apart, so the four colours that `lookOf` uses have to stay different.
struct HeatLook {
    const char* icon;
    const char* status;
    Color color;
};

// The result of the search is used at once, so the card must hold a button of that name.
bool offers(const Object& card, const char* button) { return card.findDescendant(button)->get<Button>().interactable; }

/// The buttons say it all: a heat is passed when the next one is within reach.
HeatLook lookOf(const Object& card) {
    // Cards are compared by their place among their siblings, so the container must hold nothing
    // but heat cards, in the order of the heats. If the second of three cards offers "Race", the
    // first finds that in its neighbour and reads "Passed", the second reads "Up next" and the
    // third "Locked". The count is checked before `child(next)`, as the last card has no neighbour
    // and is judged by its own buttons alone.
    const Object& cards = *card.parent();
    const int next = card.siblingIndex() + 1;
    if (next < cards.childCount() && (offers(cards.child(next), "btnRace") || offers(cards.child(next), "btnRejoin"))) {
        return {"check", "Passed", kGo};
    }
    if (offers(card, "btnRejoin")) return {"close", "Lost", kAccent};
    if (offers(card, "btnRace")) return {"flag", "Up next", kSelection};
    return {"lock", "Locked", kMuted};
}

// Runs each frame on every card, so whoever changes a heat's state has only to switch its buttons.
void showLook(Object& card) {
    const HeatLook look = lookOf(card);
    // A locked card gets the ordinary line colour for its border, so that only the other states
    // stand out.
    card.get<Image>().borderColor = look.color == kMuted ? kLine : look.color;
    card.child("Badge").get<Image>().color = card.child("Status").get<Text>().color = look.color;
    // An icon is a text that holds the icon's name, so a new text is a new picture.
    card.child("Badge").child(0).get<Text>().text = look.icon;
    card.child("Status").get<Text>().text = look.status;
    card.child("btnRace").get<Image>().color = look.color == kSelection ? kAccent : kRaised;
}

// The names are what `showLook` and `offers` look for; renaming a part here breaks them. Both
// buttons start disabled, so a card reads "Locked" until one of them, or one on the next card, is
// enabled.
Widget heatCard() {
    return panel({
                     spacer(),
                     badge("lock", kMuted, 176).name("Badge").alignSelf(Align::Center),
                     label().name("Status").bold().capitals().centered(),
                     title("").name("name").centered(),
                     spacer(),
                     button("Race").name("btnRace").height(96).disabled(),
                     button("replay", "Rejoin", {}).name("btnRejoin").disabled(),
                 })
        .name("Heat")
        .flex()
        .everyFrame(showLook);
}

Widget heatChoice(RaceEvents& events) {
    events.heatRow = heatCard().prefab();
    return screen("Heats", back(events),
                  {
                      heading("").textColor(kGold).plain().oneLine().bind(events.heatsHeading),
                      row().name("Heat cards").gap(24).align(Align::Stretch).flex().bind(events.heatsContainer),
                      label().fontSize(30).plain().centered().bind(events.Event_Message),
                  },
                  {home(events)})
        .hidden()
        .bind(events.heatsMenu);
}

// Being in a room comes first, as in "3 of 4 racers". Outside one, every state but `Disconnected`
// counts as still looking.
std::string gridStatus() {
    if (rooms().inRoom()) return fmt::format("{} of {} racers", racers().size(), rooms().room().maxPlayers);
    return rooms().state() == RoomClientState::Disconnected ? "Not connected" : "Looking for a room";
}

Widget gridWait(RaceEvents& events, MultiplayerController& room) {
    // `DS_SUB_LVL` counts from 1 and `HeatName` is given one less, so 1 asks for `HeatName(0)`.
    // The spinner goes when the connection is lost, since nothing is being waited for then.
    const Widget wait = panel({
        heading("").liveText([] { return RaceEvents::HeatName(app().DS_SUB_LVL - 1); }),
        label().textColor(kGold).bold().plain().oneLine().bind(events.heatTitle),
        picture(buildTrackPicture()).flex(),
        row({spinner(56), figure("", 56).liveText(gridStatus)})
            .gap(24)
            .justify(Align::Center)
            .everyFrame(
                [](Object& line) { line.child(0).setActive(rooms().state() != RoomClientState::Disconnected); }),
        note("As soon as the grid is full, you build the track together.").centered(),
    });
    // Bound to the room and not to `events`, unlike the other screens here.
    return screen("Waiting for racers", back(events),
                  {row({racerSlots(room).flex(2), Widget(wait).flex(3)}).gap(kGapLarge).align(Align::Stretch).flex()},
                  {roomLine(room), home(events)})
        .hidden()
        .bind(room.PlayerInHeat_Panel);
}

}  // namespace

Widget eventScreens(RaceEvents& events, MultiplayerController& room) {
    // Lets the player out while the loading overlay is up, by the same handler as the home button.
    const Widget leave = backButton(call(events, &RaceEvents::BtnHome)).name("Leave");
    return layer("Event screens",
                 {eventList(events), ticketOffer(events), heatChoice(events), rejoinOffer(events),
                  gridWait(events, room), loadingOverlay().add(leave).hidden().bind(events.loadingPanel)});
}

}  // namespace vx
