/*
 * Leads a spectator through a chain of service calls: the tournaments, the rooms of each, whether
 * a ticket is held, and at last the purchase. One item per tournament fetches its rooms and
 * reports to the panel, and the first to know the room's name settles the tournament and room that
 * the ticket calls then use. `close` ends a search by raising `search_`, and `pass`, `fail`, a
 * refused purchase and giving up all go through it before the player hears anything.
 */
#include "game/online/tournaments/gpe_watcher_ticket_panel.h"

#include <fmt/format.h>

#include <algorithm>

#include "contract/prices.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/service_wait.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/tournaments/tournament_replies.h"

namespace vx {
namespace {

using Panel = GPE_SpectatorTicket_Panel;

// Both go out through the same service call; this number tells asking from buying.
constexpr int kAsk = 0, kBuy = 1;

std::string offerText(const std::string& GPE_tName, const std::string& GPE_rName) {
    return fmt::format(
        "Buy Ticket to watch the Race:\nTournament: <color=lime>{}</color>\nRoom: <color=lime>{}</color>\n"
        "Price: <color=orange>{} VC</color>\nCurrunt Balance: <color=orange>{}</color>",
        escapeTags(GPE_tName), escapeTags(GPE_rName), creditsFigure(prices::kTournamentSpectatorTicket),
        creditsFigure(app().VorlixCredits));
}

}  // namespace

void GPE_SpectatorTorunamentInfo::GetRooms() {
    const auto read = [this](const std::string& response) {
        for (const Json& room : listedIn(response)) {
            const std::string title = room[webFields::events::kTitle].text();
            // The title is the key, so of two rooms with one title the later stays.
            RoomsID[title] = room[webFields::events::kId].asInt();
            RoomsPrizes[title] = {room[webFields::events::kFirstPrize].asInt(),
                                  room[webFields::events::kSecondPrize].asInt(),
                                  room[webFields::events::kThirdPrize].asInt()};
        }
        // Set before the panel is called, because `passIfUnknown` counts this item among those
        // that have answered.
        hasAnswer = true;
        pSrc->roomServiceCall(*this);
    };
    const auto fail = [this](const std::string& response) { pSrc->fail("GPE Rooms Call Fail: " + response); };
    service().GPE_Room_Call(tID, {this, read}, {this, fail});
}

ResponseFunction Panel::inThisSearch(std::function<void(const std::string&)> handler) {
    // The number is copied when the request goes out. A reply to one sent in search 4 is dropped
    // once `close` has made it 5.
    return {this, [this, search = search_, handler](const std::string& response) {
                if (search == search_) handler(response);
            }};
}

void Panel::getGPE_SpectatorTicket(const std::string& roomName) {
    // Ends an earlier search first. It also hides the panel, so it has to come before
    // `setActive(true)`.
    close();
    // Until the room is found, its prizes are none that the spectator knows.
    app().GPE_1st_Prize = app().GPE_2nd_Prize = app().GPE_3rd_Prize = 0;
    checkRoom = roomName;
    infoText->text.clear();
    object().setActive(true);
    waitForService();
    service().GPE_Tournament_Call(inThisSearch([this](const std::string& response) { onTournaments(response); }),
                                  inThisSearch([this](const std::string& r) { fail("Tournament list failed: " + r); }));
}

void Panel::close() {
    ++search_;
    GPE_tID = GPE_rID = 0;
    for (const auto& item : std::exchange(tInfoItems, {})) destroy(*item);
    object().setActive(false);
}

void Panel::onTournaments(const std::string& response) {
    for (const Json& tournament : listedIn(response)) {
        auto& item = object().add<GPE_SpectatorTorunamentInfo>();
        item.pSrc = *this;
        item.tID = tournament[webFields::tournaments::kTournamentId].asInt();
        item.tTitle = tournament[webFields::tournaments::kTournamentTitle].text();
        tInfoItems.emplace_back(item);
        item.GetRooms();
    }
    // Needed for an empty list: no item will report then, and `all_of` over nothing is true, so
    // the player goes on at once.
    passIfUnknown();
}

void Panel::roomServiceCall(const GPE_SpectatorTorunamentInfo& item) {
    // A room id above 0 means that another item has found the room; later answers change nothing.
    if (!object().activeSelf() || GPE_rID > 0) return;
    const auto room = item.RoomsID.find(checkRoom);
    if (room == item.RoomsID.end()) return passIfUnknown();
    GPE_tID = item.tID;
    GPE_rID = room->second;
    const prizes::Podium& podium = item.RoomsPrizes.at(checkRoom);
    app().GPE_1st_Prize = podium[0];
    app().GPE_2nd_Prize = podium[1];
    app().GPE_3rd_Prize = podium[2];
    infoText->text = offerText(item.tTitle, checkRoom);
    requestTicket(kAsk, &Panel::onAsked);
}

void Panel::passIfUnknown() {
    // Only the last answer decides that the room is no tournament's: with three tournaments, two
    // that lack it leave the panel waiting.
    if (std::ranges::all_of(tInfoItems, [](const auto& item) { return item->hasAnswer; })) pass(false);
}

// Giving up ends the search, so that a late reply finds nothing to act on.
void Panel::waitForService() {
    serviceWaitOn(object(), LoadingScreen, [this] {
        close();
        MultiplayerController::self()->Message_UI(ServiceWait::kNoAnswer, true);
    }).begin();
}

void Panel::requestTicket(int BuyStatus, void (Panel::*onReply)(const std::string&)) {
    waitForService();
    service().GPE_SpectatorTicket_Call(
        BuyStatus, GPE_tID, GPE_rID, inThisSearch(std::bind_front(onReply, this)),
        inThisSearch([this](const std::string& error) { fail("GPE Spectator Ticket Check Fail: " + error); }));
}

void Panel::onAsked(const std::string& response) {
    LoadingScreen->setActive(false);
    // To `kAsk` the service answers "failed" when the ticket is already held. Any other status
    // leaves the offer on show for `BuyButton`.
    const bool holdsTicket = Json::parse(response)[webFields::kStatus] == webFields::kFailed;
    logInfo(holdsTicket ? "already have ticket" : "No Ticket. Buy!");
    if (holdsTicket) pass(true);
}

void Panel::BuyButton() {
    logInfo(fmt::format("tID: {}, rID: {}", GPE_tID, GPE_rID));
    // Both ids are 0 before a room is found and after `close`, so a press then buys nothing.
    if (GPE_tID >= 1 && GPE_rID >= 1) requestTicket(kBuy, &Panel::onBought);
}

void Panel::onBought(const std::string& response) {
    const Json reply = Json::parse(response);
    // Here, unlike in `onAsked`, the same status means a refusal.
    if (reply[webFields::kStatus] == webFields::kFailed) {
        logInfo("ticket buy fail: " + reply[webFields::kMessage].text());
        close();
        return MultiplayerController::self()->Message_UI(reasonIn(response), true);
    }
    logInfo("ticket buy success: " + reply[webFields::kMessage].text() +
            ", VC: " + creditsFigure(reply[webFields::tournaments::kAvailableBalance].asInt()));
    // What the spectator's screens show, such as what it has left to bet, is the service's balance.
    app().VorlixCredits = reply[webFields::tournaments::kAvailableBalance].asFloat(app().VorlixCredits);
    pass(true);
}

void Panel::pass(bool holdsTicket) {
    // `close` leaves `checkRoom` as it is, so the name can still be handed on.
    close();
    onCleared(checkRoom, holdsTicket);
}

void Panel::fail(const std::string& logLine) {
    logWarning(logLine);
    close();
    MultiplayerController::self()->Message_UI(ServicesHandler::kNoConnection, true);
}

}  // namespace vx
