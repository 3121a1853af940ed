// The shop's tickets and coupons. The gift cards of its reward tab have a component of their own.
#include <fmt/format.h>

#include "contract/prices.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/services/device.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/build_settings.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/menu/list_rows.h"
#include "game/menu/main_menu_controller.h"

namespace vx {
namespace {

namespace tour = webFields::tournaments;

constexpr char kTicketFailed[] = "GP Event Ticket Buy Fail";

/// The screen names each cell after the field that it shows. Prizes are figures of credits, written as the rest of
/// the game writes them.
std::vector<Cell> ticketCells(const Json& room) {
    std::vector<Cell> cells;
    for (const char* key : {tour::kFormatName, tour::kRoomTitle, tour::kTotalTickets, tour::kEndDate}) {
        // The field's key serves as the cell's name as well, so a new column needs a cell of that
        // name on the row prefab.
        cells.push_back({key, room[key].text()});
    }
    for (const char* key : {tour::kFirstPrice, tour::kSecondPrice, tour::kThirdPrice}) {
        const std::string prize = room[key].text();
        const std::optional<float> figure = parseFloat(prize);
        // Prize text that is no number is shown as it came, so a prize given in words still fills
        // its cell.
        cells.push_back({key, figure ? creditsText(*figure) : prize});
    }
    return cells;
}

std::string ticketMessage(const Json& reply) {
    // Each value is escaped by itself before it goes into the template, because escaping the
    // finished message would also catch the template's own bold and colour tags.
    const auto value = [&](const char* key) { return escapeTags(reply[tour::kData][key].text()); };
    return fmt::format(
        "{}\nTicket Code: <b><color=lime>{}</color></b>\nRoom Title: <b><color=lime>{}</color></b>"
        "\nEvent Format: <b><color=lime>{}</color></b>\nAlso check your email for Ticket Code",
        escapeTags(reply[webFields::kMessages].text()), value(tour::kTicketCode), value(tour::kRoomTitle),
        value(tour::kFormat));
}

}  // namespace

// Opens the panel that matches the name and closes the other; a name that is neither "shop" nor
// "reward" closes both. A message left over from earlier is hidden first.
void MainMenu_Controller::Shop_Menu_Btn(const std::string& name) {
    if (!app().IsSignedIn) return Login_Message_Panel_UI("Please SignIn to your account first ", true);
    Shop_Messege_Panel->setActive(false);
    Shop_Panel->setActive(name == "shop");
    Reward_Panel->setActive(name == "reward");
}

void MainMenu_Controller::Shop_Buy_Btn() { openLink(buildSettings().webSiteUrl()); }

void MainMenu_Controller::Shop_Message_UI(bool isActive, const std::string& title, const std::string& message) {
    shopMessageTitle->text = title;
    shopMessageText->text = message;
    Shop_Messege_Panel->setActive(isActive);
    // Ends the wait of whichever request led to the message, which is why callers that report an
    // outcome through here need not hide the loading panel themselves.
    Loading_UI->setActive(false);
}

void MainMenu_Controller::Shop_Buy_GP_Event_Ticket() {
    if (!app().IsSignedIn) {
        return Shop_Message_UI(true, "Buy GrandPrix Event Ticket", "Please SignIn to your account first. . .");
    }
    Loading_UI->setActive(true);
    // The loading panel stays up until one of these two handlers hides it.
    service().GPE_GetTickets_Call({this, &MainMenu_Controller::GPEC_success}, {this, &MainMenu_Controller::GPEC_fail});
}

void MainMenu_Controller::GPEC_success(const std::string& response) {
    const Json reply = Json::parse(response);
    // A reply that arrives but reports no success takes the same path as a failed request, and the
    // rows of the previous list stay untouched.
    if (reply[webFields::kStatus] != webFields::kSucceeded) return GPEC_fail(reply[webFields::kMessages].text());
    Loading_UI->setActive(false);
    // Rows are added anew for each reply, so without this a second visit would list the rooms
    // twice.
    clearRows(*ticketsContainer);
    for (const Json& room : reply[tour::kData]) {
        const std::optional<int> roomID = parseInt(room[tour::kRoomId].text());
        // A room needs a numeric id to be bought and at least one ticket to sell: id "12" with a
        // total of 0 gets no row.
        if (!roomID || room[tour::kTotalTickets].asInt() < 1) continue;
        Object& row = addRow(GPET_Row_Item, *ticketsContainer, ticketCells(room));
        // The id is copied into the handler, since the parsed value ends with this turn of the
        // loop while the button lives on.
        row.child("Buy").get<Button>().onClick.add([this, id = *roomID] { buyTicket(id); });
    }
    ticketHeadings->setActive(ticketsContainer->childCount() > 0);
    Shop_Buy_GPET_Panel->setActive(true);
}

void MainMenu_Controller::GPEC_fail(const std::string& resp) {
    Loading_UI->setActive(false);
    logWarning("Get Tickets Error: " + resp);
}

void MainMenu_Controller::buyTicket(int roomID) {
    logInfo("Buy Ticket Button Pressed");
    // Checked against the credits held here, so no request is sent for a ticket that cannot be
    // paid for. Credits equal to the price are enough.
    if (app().VorlixCredits < prices::kTournamentTicket) {
        return Shop_Message_UI(true, kTicketFailed, "\nNot Enough Vorlix Credits to Buy GP Event Ticket");
    }
    Loading_UI->setActive(true);
    const auto answered = [this, roomID](const std::string& reply) { takeTicket(roomID, Json::parse(reply)); };
    // An empty error is shown as the text for a missing connection. The message gets the escaped
    // error, the log the raw one.
    const auto failed = [this](const std::string& error) {
        Shop_Message_UI(true, kTicketFailed,
                        "\n" + (error.empty() ? ServicesHandler::kNoConnection : escapeTags(error)));
        logWarning("Buy Ticket Error: " + error);
    };
    // Nothing is deducted at this point; takeTicket does that once the reply reports success.
    service().AfterPayment_Buy_GPET(prices::kTournamentTicket, toText(roomID), {this, answered}, {this, failed});
}

void MainMenu_Controller::takeTicket(int roomID, const Json& reply) {
    // Hidden before the status is looked at, because the return below would otherwise leave the
    // panel up.
    Loading_UI->setActive(false);
    // The rest of the reply holds the ticket's code.
    logInfo(fmt::format("Ticket for room {}: {}", roomID, reply[webFields::kStatus].text()));
    if (reply[webFields::kStatus] != webFields::kSucceeded) return;
    Shop_Message_UI(true, "GP Event Ticket Buy Success", ticketMessage(reply));
    // Takes off the same constant that buyTicket checked and sent, so the three must keep using
    // one price. Save follows, or the new figure would not be stored here.
    app().VorlixCredits -= prices::kTournamentTicket;
    app().Save();
}

void MainMenu_Controller::Shop_BuyDiscCoupon_Btn(int discNo) {
    Loading_UI->setActive(true);
    service().GPEvent_Buy_DiscountCoupon_Call(discNo, {this, &MainMenu_Controller::gpd_success},
                                              {this, &MainMenu_Controller::gpd_fail});
}

void MainMenu_Controller::gpd_success(const std::string& response) {
    const Json reply = Json::parse(response);
    const bool bought = reply[webFields::kStatus] == webFields::kSucceeded;
    // Shown for both outcomes with the service's own wording, and it also hides the loading panel
    // that Shop_BuyDiscCoupon_Btn raised.
    Shop_Message_UI(true, bought ? "success" : "Error", escapeTags(reply[webFields::kMessages].text()));
    if (!bought) return;
    app().CouponCodes.push_back(reply[webFields::createCoupon::kCouponCode].text());
    // The balance is replaced by the one in the reply rather than reduced by a price, as no coupon
    // price is known here. The current credits are the fallback if the reply gives no usable
    // figure.
    app().VorlixCredits = reply[webFields::createCoupon::kTotalBalance].asFloat(app().VorlixCredits);
    app().Save();
}

void MainMenu_Controller::gpd_fail(const std::string& response) {
    logWarning("Coupon Error: " + response);
    Loading_UI->setActive(false);
}

}  // namespace vx
