/*
 * Leads the player from a list of events to a race through a chain of service calls, where each
 * reply decides which panel opens next. Joining an event asks for its ticket: with one the heats
 * open, without one the ticket panel does, and a purchase leads on to the heats. The state of the
 * heats then sets which buttons work, and raceHeat passes the chosen heat to the room controller.
 * Most requests go through awaitReply, which drops late replies. Panels change through open, which
 * hides the others first.
 */
#include "game/menu/race_events.h"

#include <array>

#include "contract/prices.h"
#include "contract/room_state.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/service_wait.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/room_screen.h"

namespace vx {
namespace {

// Third place still passes a heat; fourth loses it.
constexpr int kWorstPassingPosition = 3;

// The result is dereferenced unchecked, so the controller has to exist before anything here uses
// it.
MultiplayerController& room() { return *MultiplayerController::self(); }

template <class Part>
Part& partOf(const Object& row, const char* name) {
    // The name must match a descendant of the row prefab that carries the part asked for.
    return row.findDescendant(name)->get<Part>();
}

void setAction(Button& button, std::function<void()> action) {
    // The buy buttons outlive a single event. Without the clearing, opening the panel for a second
    // event would leave the first one's purchase on the button, and one press would buy both.
    button.onClick.clear();
    button.onClick.add(std::move(action));
}

bool succeeded(const Json& reply) { return reply[webFields::kStatus] == webFields::kSucceeded; }

int idOf(const Json& eventData) { return eventData[webFields::events::kId].asInt(); }

std::string headingOf(const Json& eventData) {
    return "eSports event | " + eventData[webFields::events::kTitle].dump();
}

/// The first heat that the player finished outside the first three; 0 for none.
int lostHeat(const Json& results) {
    // Goes by the order of the reply: with positions 2 and 5 for heats 1 and 2, the answer is 2.
    for (const Json& result : results) {
        const int position = result[webFields::events::kPositionInRace].asInt();
        logInfo("Pos: " + toText(position));
        if (position > kWorstPassingPosition) return result[webFields::events::kSubLevel].asInt();
    }
    return 0;
}

/// The results of an event with prizes of its own would otherwise show those of the last tournament room.
void takePrizes(const Json& eventData) {
    app().GPE_1st_Prize = eventData[webFields::events::kFirstPrize].asInt();
    app().GPE_2nd_Prize = eventData[webFields::events::kSecondPrize].asInt();
    app().GPE_3rd_Prize = eventData[webFields::events::kThirdPrize].asInt();
}

}  // namespace

std::string RaceEvents::HeatName(int num) {
    constexpr std::array<const char*, kHeats> kNames{"Quali", "Semi-Finals", "Finals"};
    // Heats are numbered from 1 elsewhere in this class, so callers pass the heat less one: heat 3
    // becomes 2, "Finals".
    return num >= 0 && num < kHeats ? kNames[num] : "";
}

std::string RaceEvents::FormatNumber(float num) { return creditsFigure(num); }

void RaceEvents::onStart() {
    open(eventsMenu);
    service().UpcomingEvents(app().Heat_Name, {this, &RaceEvents::FetchEvents});
}

// A reply that comes after the screen has given up on it is dropped: the player has been told, and may be elsewhere.
ResponseFunction RaceEvents::awaitReply(std::function<void(const Json&)> handler) {
    ServiceWait& wait = serviceWaitOn(object(), loadingPanel, [] { room().Message_UI(ServiceWait::kNoAnswer, true); });
    // The wait's number is taken as the handler is built, which is when the request goes out. The
    // reply is compared with that number, so an answer to an earlier wait cannot pass for the
    // current one.
    return {this, [this, &wait, number = wait.begin(), handler = std::move(handler)](const std::string& response) {
                if (!wait.isCurrent(number)) return;
                // Hidden before the handler runs, because the handler may start a wait of its own:
                // after a ticket check, OpenHeatsMenu asks for the heats' state, and hiding
                // afterwards would take away that wait's panel.
                loadingPanel->setActive(false);
                handler(Json::parse(response));
            }};
}

// For requests whose failure changes nothing else: the panel that was open stays, and the player
// can press again.
ResponseFunction RaceEvents::endLoading() {
    return {this, [this](const std::string&) { loadingPanel->setActive(false); }};
}

void RaceEvents::FetchEvents(const std::string& jsonString) {
    logInfo(jsonString);
    RoomScreen::clearRows(*eventsContainer);
    const Json events = Json::parse(jsonString);
    for (const Json& event : events) {
        const std::string location = event[webFields::events::kLocation].text();
        const Object& row =
            addEventRow(event[webFields::events::kTitle].text() + (location.empty() ? "" : " | " + location), event);
        offerToJoin(*row.findDescendant("btnJoin"), event);
    }
    // An empty list still gets one row, which carries the notice and has its join button hidden.
    if (events.size() == 0) {
        addEventRow("No event going on at this time!", {}).findDescendant("btnJoin")->setActive(false);
    }
}

Object& RaceEvents::addEventRow(const std::string& title, const Json& eventData) {
    Object& row = instantiate(eventRow, eventsContainer);
    partOf<Text>(row, "title").text = title;
    partOf<Text>(row, "endDate").text = eventData[webFields::events::kEndDate].text();
    partOf<Text>(row, "endTime").text = eventData[webFields::events::kEndTime].text();
    return row;
}

void RaceEvents::offerToJoin(Object& button, const Json& eventData) {
    const bool canJoin = eventData[webFields::events::kCanJoin] == webFields::events::kCanJoinYes;
    button.get<Image>().color = canJoin ? kWhite : kGrey;
    // The field holds either the value that allows joining or the words to show in its place, so a
    // refusal brings its own label.
    button.child("Label").get<Text>().text = canJoin ? "Join" : eventData[webFields::events::kCanJoin].text();
    // The event is copied, as the parsed list is gone once FetchEvents returns. A refused event
    // gets no handler, so its grey button does nothing.
    if (canJoin) button.get<Button>().onClick.add([this, eventData] { checkTicket(eventData); });
}

void RaceEvents::checkTicket(const Json& eventData) {
    // Success means that the player already has a ticket for the event and goes straight to the
    // heats; other answers lead to the ticket panel.
    const auto goOn = [this, eventData](const Json& reply) {
        succeeded(reply) ? OpenHeatsMenu(eventData) : OpenTicketMenu(eventData);
    };
    service().LoadAvailableTickets(awaitReply(goOn), endLoading(), idOf(eventData));
}

void RaceEvents::OpenTicketMenu(const Json& eventData) {
    open(ticketMenu);
    logInfo("Event ID: " + toText(idOf(eventData)));
    price_ = prices::kEventTicket;
    ticketHeading->text = headingOf(eventData);
    ticketDates->text = "The warm-up for this tournament starts on\n<color=#00ff00>" +
                        eventData[webFields::events::kStartDate].text() + "</color> and ends on <color=#00ff00>" +
                        eventData[webFields::events::kEndDate].text() + "</color>";
    ticketPrice->text = "Price: " + FormatNumber(static_cast<float>(price_));
    const auto goOn = [this, eventData](const Json& reply) {
        // A refused purchase leaves the ticket panel open, with its button ready for another
        // attempt.
        if (succeeded(reply)) OpenHeatsMenu(eventData);
    };
    setAction(*ticketBuy, [this, goOn, id = idOf(eventData)] {
        service().BuyTicket(id, kRacerType, awaitReply(goOn), endLoading());
    });
}

void RaceEvents::OpenHeatsMenu(const Json& eventData) {
    room().IsTicketPurchased = true;
    // Without the heats' state the menu is of no use. BtnBack finds neither the events nor the
    // rejoin panel open, and so returns to the list of events.
    const auto giveUp = [this](const std::string&) {
        loadingPanel->setActive(false);
        BtnBack();
    };
    // The menu has chosen the heat's mode for the scenes that follow.
    service().GetSubLevel(app().DS_LVL, idOf(eventData),
                          awaitReply([this](const Json& state) { showHeatState(state); }), {this, giveUp});
    open(heatsMenu);
    app().eventID = idOf(eventData);
    takePrizes(eventData);
    heatsHeading->text = headingOf(eventData);
    Event_Message->text = eventData[webFields::events::kMessage].text();
    RoomScreen::clearRows(*heatsContainer);
    // Must go together with the rows themselves. With three old entries left in, showHeatState
    // would number the first new row 4.
    heatRows.clear();
    for (int heat = 1; heat <= kHeats; ++heat) addHeatRow(eventData, heat);
}

void RaceEvents::addHeatRow(const Json& eventData, int heat) {
    const Object& row = *heatRows.emplace_back(instantiate(heatRow, heatsContainer));
    const int id = idOf(eventData);
    partOf<Text>(row, "name").text = HeatName(heat - 1);
    setAction(partOf<Button>(row, "btnRejoin"), [this, id, heat] { BtnRejoin(id, heat); });
    setAction(partOf<Button>(row, "btnRace"),
              [this, id, heat, title = eventData[webFields::events::kTitle].dump()] { raceHeat(id, heat, title); });
}

// Having reached heat 2 with no loss, the player may race heats 1 and 2 and rejoin none. A loss in
// heat 2 shuts all race buttons and opens rejoining for heats 1 and 2. If the state could not be
// had, only heat 1 can be raced.
void RaceEvents::showHeatState(const Json& state) {
    const int reached = succeeded(state) ? state[webFields::events::kMySublevel].asInt() : 1;
    // A player still in the first heat has no earlier results to judge, so the list is not read.
    const int lost = reached > 1 ? lostHeat(state[webFields::events::kPervious]) : 0;
    int heat = 0;
    for (const Ref<Object>& row : heatRows) {
        ++heat;
        partOf<Button>(*row, "btnRace").interactable = lost == 0 && heat <= reached;
        partOf<Button>(*row, "btnRejoin").interactable = heat <= lost;
    }
}

void RaceEvents::BtnRejoin(int eventID, int heat) {
    open(ticketRejoin);
    // The price grows with the heat: the second costs twice kRejoinPerHeat, the third three times.
    price_ = heat * prices::kRejoinPerHeat;
    rejoinPrice->text = "Price: " + FormatNumber(static_cast<float>(price_)) + " VC";
    const auto goOn = [this, eventID, heat](const Json& reply) { onRejoinReply(reply, eventID, heat); };
    const auto fail = [this](const std::string& error) {
        loadingPanel->setActive(false);
        logError(error);
    };
    // Everything is captured by copy, since the button is pressed long after this method has
    // returned.
    setAction(*rejoinBuy, [=, this] { service().ReBuyTicket(eventID, heat, awaitReply(goOn), {this, fail}); });
}

void RaceEvents::onRejoinReply(const Json& reply, int eventID, int heat) {
    if (reply[webFields::kStatus] == webFields::kFailed) return logError("Error: " + reply[webFields::kMessage].text());
    if (!succeeded(reply)) return;
    raceHeat(eventID, heat, "");
    // The balance comes from the reply, with the current credits as the fallback, and is not
    // worked out from price_.
    app().VorlixCredits = reply[webFields::events::kRemainingBalance].asFloat(app().VorlixCredits);
}

void RaceEvents::raceHeat(int eventID, int heat, const std::string& title) {
    OffAllMenus();
    // Heats count from 1 here. The lobby's name below is made from the event alone, so this number
    // is what tells its heats apart.
    app().DS_SUB_LVL = heat;
    heatTitle->text = title;
    // They may still name the racers of a room that the player backed out of.
    for (const Ref<Object>& slot : room().Player_Names) slot->setActive(false);
    room().lobbyName = eventLobbyName(eventID);
    // Comes last, after the heat, the title, the slots and the lobby's name have been set for the
    // new session.
    room().StartMultiplayerSession();
}

// One step back: from the rejoin panel to the heats, from the others to the list of events. On the
// list itself it leaves online play, and from a room's panel it disconnects first.
void RaceEvents::BtnBack() {
    if (eventsMenu->activeSelf()) BtnHome();
    if (room().PlayerInHeat_Panel->activeSelf()) rooms().disconnect();
    // The rejoin panel is looked at before open runs, which hides it along with the others.
    open(ticketRejoin->activeSelf() ? heatsMenu : eventsMenu);
}

void RaceEvents::BtnHome() { room().LeaveMultiplayer(); }

void RaceEvents::OffAllMenus() {
    for (const Ref<Object>& menu : {eventsMenu, ticketMenu, heatsMenu, ticketRejoin, room().PlayerInHeat_Panel}) {
        menu->setActive(false);
    }
}

void RaceEvents::open(const Ref<Object>& menu) {
    OffAllMenus();
    menu->setActive(true);
}

}  // namespace vx
