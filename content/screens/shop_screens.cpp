// The menu's shop: a tab of tickets and coupons, and a tab of gift cards.
#include <fmt/format.h>

#include <span>

#include "content/screens/gift_card_screen.h"
#include "content/screens/menu_screens.h"
#include "contract/prices.h"
#include "game/menu/gift_cards/shop_api_server.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Menu = MainMenu_Controller;

// Each entry becomes one offer card, in this order. The number serves as the label, the factor in
// the price and the argument of the purchase call, so a new discount needs only a new entry here.
constexpr int kCouponPercents[] = {10, 25, 50};

/// The frame that both tabs share. `open` is what `Shop_Menu_Btn` calls the tab.
Widget shopTab(Menu& menu, std::string_view open, Widgets body) {
    // The comparison of `open` with `name` is by text, since `open` is a string_view. With "shop"
    // the first tab is lit and the second clear; a text that matches neither leaves both clear.
    // The same string goes to `Shop_Menu_Btn`, so the highlight and the navigation can't drift
    // apart.
    const auto tabTo = [&](std::string text, const char* name) {
        return tab(std::move(text), call(menu, &Menu::Shop_Menu_Btn, name))
            .background(open == name ? kOpenTab : kClear);
    };
    // Closing goes through the same handler as the tabs, with "close" as the word that tells it
    // apart.
    return screen("Shop", call(menu, &Menu::Shop_Menu_Btn, "close"),
                  {tabs({tabTo("Tickets and coupons", "shop"), tabTo("Gift cards", "reward")})},
                  {button("open_in_new", "Web site", call(menu, &Menu::Shop_Buy_Btn)), balancePlate()})
        .add(std::move(body));
}

Widget ticketPicture() {
    const Widget face = column({row({logo(56), spacer(), label("ADMIT ONE DRIVER").bold().fontSize(kSmallSize)}),
                                spacer(), title("Grand Prix").fontSize(88), heading("Event ticket").textColor(kGold)})
                            .gap(0)
                            .padding(40)
                            .background(Color::hex(0x2B4C96))
                            .edit<Image>([](Image& image) {
                                image.gradient = Gradient::LeftToRight;
                                image.fade = {0.55f, 0.55f, 0.55f};
                            });
    const Widget stub = column({icon("emoji_events", 128, kInk)})
                            .align(Align::Center)
                            .justify(Align::Center)
                            .background(kGold)
                            .width(220);
    // Both parts are const, so each is copied before it is changed further. The stub keeps its
    // fixed 220 and the face takes the width that is left, with a narrow gap between them like a
    // perforation.
    return row({Widget(face).radius(24).flex(), Widget(stub).radius(24)}).gap(6).align(Align::Stretch);
}

Widget ticketOffer(Menu& menu) {
    // This button buys nothing yet; it leads on to the choice of a room. The price comes from the
    // same constant as the one above the ticket list, so the two pages agree.
    return panel({ticketPicture().flex(),
                  label("A seat in the first stage of a tournament. The top three of each stage win its prizes and go "
                        "through to the next. Enter the ticket's code in the Grand Prix Event lobby."),
                  row({priceTag(prices::kTournamentTicket), spacer(),
                       primaryButton("Choose a room", call(menu, &Menu::Shop_Buy_GP_Event_Ticket))})})
        .gap(kGapLarge)
        .flex(1.2f);
}

// The price grows in step with the percentage: the 50% coupon costs five times as much as the 10%
// one. `percent` is bound into the button's call, which is how one handler can serve every card.
Widget couponOffer(Menu& menu, int percent) {
    const Widget text = column({label(fmt::format("{}% discount", percent)).bold().fontSize(30),
                                priceTag(percent * prices::kCouponPerPercent)});
    return row({hexagon(kSelection, 150, {heading(fmt::format("{}%", percent)).textColor(kInk).centered()}),
                Widget(text).gap(kGapSmall).flex(),
                button("Buy", call(menu, &Menu::Shop_BuyDiscCoupon_Btn, percent)).background(kOpenTab).width(160)})
        .name(fmt::format("Coupon {}", percent))
        .gap(24)
        .padding(24, 0)
        .background(kRaised)
        .radius(kRadius)
        .flex();
}

Widget ticketsAndCoupons(Menu& menu) {
    // Not const, because the loop below appends the offers after the heading and the note.
    Widget coupons = panel({heading("Discount coupons"), note("A coupon's code is also sent to you by e-mail.")});
    for (const int percent : kCouponPercents) coupons.add(couponOffer(menu, percent));
    return shopTab(menu, "shop", {row({ticketOffer(menu), coupons.flex()}).gap(24).align(Align::Stretch).flex()})
        .hidden()
        .bind(menu.Shop_Panel);
}

Widget ticketList(Menu& menu) {
    // The last text of a column is the name its cell gets in a row. The button column has neither
    // a heading nor a cell name, and has to stay last because the loop below leaves out exactly
    // that one.
    const TableColumns columns{
        {"Format", 1.5f, Align::Start, "format_name"},  {"Room", 3.4f, Align::Start, "room_title"},
        {"1st prize", 1.3f, Align::End, "first_price"}, {"2nd prize", 1.3f, Align::End, "second_price"},
        {"3rd prize", 1.3f, Align::End, "third_price"}, {"Left", 0.9f, Align::End, "total_tickets"},
        {"Ends", 1.5f, Align::End, "end_date"},         {"", 1.2f}};
    Widgets cells;
    for (const TableColumn& each : std::span(columns).first(columns.size() - 1)) {
        cells.push_back(label().name(each.cell).fontSize(24).textAlign(each.align).oneLine());
    }
    // Seven labels and this button make eight cells, one for each column.
    cells.push_back(primaryButton("Buy"));
    // The row is kept as a prefab and isn't placed in the table, which starts without tickets. Its
    // cells carry the names from `columns`, so a renamed key must also be changed wherever the
    // cells are looked up.
    menu.GPET_Row_Item = tableRowOf(columns, cells).name("Ticket").prefab();
    // The headings are taken to be the table's first child. If the table's layout changes,
    // `ticketHeadings` would point at something else.
    const Widget rooms = table(columns, menu.ticketsContainer, "No room has tickets on sale at the moment.")
                             .with([&menu](Object& object) { menu.ticketHeadings = object.child(0); });
    return screen("Event tickets", hide(menu.Shop_Buy_GPET_Panel),
                  {row({label("Each ticket costs").textColor(kMuted), priceTag(prices::kTournamentTicket)}),
                   panel({Widget(rooms).flex()}).flex()},
                  {balancePlate()})
        .hidden()
        .bind(menu.Shop_Buy_GPET_Panel);
}

Widget rewardTab(Menu& menu) {
    // The shop lives on the tab, so that it starts when the tab is first opened.
    const auto build = [&menu](Object& tab) {
        // Added before anything else on the tab, since the shelf, the dialogs and the message box
        // below all take references to this component or its fields.
        auto& shop = tab.add<ShopAPIServer>();
        shopTab(menu, "reward",
                {giftCardShelf(shop), note("Vouchers are issued by your Vorlix server, and have no value elsewhere.")})
            .mount(tab);
        giftCardDialogs(shop).mount(tab);
        // The gift cards have a message box of their own, bound to fields of the shop component.
        // `messageDialog` below is bound to the menu controller instead.
        dialog("Shop", {label().bind(shop.messageText), actions({okButton(hide(shop.messagePanel))})})
            .hidden()
            .bind(shop.messagePanel)
            .mount(tab);
    };
    return layer("Rewards").hidden().with(build).bind(menu.Reward_Panel);
}

Widget messageDialog(Menu& menu) {
    // Three things are bound: the label for the message, the dialog's title and the dialog itself.
    // As the title is bound too, "Shop message" is just the text it starts with.
    return dialog("Shop message",
                  {label().bind(menu.shopMessageText), actions({okButton(hide(menu.Shop_Messege_Panel))})})
        .hidden()
        .bind(menu.shopMessageTitle)
        .bind(menu.Shop_Messege_Panel);
}

}  // namespace

Widget shopScreens(Menu& menu) {
    // All four pages start hidden, so the layer shows nothing until one of them is switched on
    // through its bound field.
    return layer("Shop pages", {ticketsAndCoupons(menu), rewardTab(menu), ticketList(menu), messageDialog(menu)});
}

}  // namespace vx
