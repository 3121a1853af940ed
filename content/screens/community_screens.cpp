// The community: the way to the hall of fame, and four pages to read.
#include "content/screens/menu_screens.h"
#include "contract/prices.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Menu = MainMenu_Controller;

Action backToCommunity(Menu& menu) {
    // Clears the open page first and then goes to the community's screen. The action keeps a
    // reference to the menu, which must outlive the buttons that use it.
    return [&menu] {
        menu.eSport_pannels("");
        menu.ChangeScreenUI("SC");
    };
}

// `page` is the key that the card hands to `eSport_pannels`, so it must be one that the menu
// knows. The name serves both as the button's name and as its heading, and the spacer pushes the
// heading and summary to the bottom of the card.
Widget pageCard(Menu& menu, const char* page, std::string iconName, std::string name, std::string summary) {
    return cardButton(name,
                      {hexagon(kLine, 136, {icon(std::move(iconName), 68, kSelection)}).alignSelf(Align::Start),
                       spacer(), heading(name), note(std::move(summary)).fontSize(kBodySize)},
                      call(menu, &Menu::eSport_pannels, page))
        .padding(40);
}

Widget frontPage(Menu& menu) {
    // One press makes two calls: the first opens the page under the key "hof", the second picks
    // tab 0, so that the hall does not open on a tab chosen earlier.
    const Widget hallOfFame = cardButton("Hall of Fame",
                                         {hexagon(kGold, 340, {icon("emoji_events", 180, kInk)}), title("Hall of Fame"),
                                          note("The best drivers of today and of all time").fontSize(kBodySize)},
                                         call(menu, &Menu::eSport_pannels, "hof"))
                                  .onClick(call(menu, &Menu::HallOfFame_Tab, 0))
                                  .gap(24)
                                  .align(Align::Center)
                                  .justify(Align::Center)
                                  .width(680);
    // Four cards in two columns make two rows. The grid takes the width that the hall of fame's
    // fixed 680 leaves.
    const Widget pages = grid(2, {pageCard(menu, "news", "article", "Paddock News", "What is on in Vorlix"),
                                  pageCard(menu, "vs", "show_chart", "Vorlix Stock", "What a credit is worth"),
                                  pageCard(menu, "pa", "inventory_2", "Player Assets", "What a driver can own"),
                                  pageCard(menu, "yr", "tune", "Yield Regulator", "What a race pays, and why")})
                             .gap(24)
                             .justify(Align::Stretch)
                             .flex();
    // The way back differs from that of the pages: they return to this screen, while this one
    // leaves it with the key "back". It is hidden at first, and the menu reaches it through the
    // bound panel.
    return screen("Community", call(menu, &Menu::eSport_pannels, "back"),
                  {row({hallOfFame, pages}).gap(24).align(Align::Stretch).flex()})
        .hidden()
        .bind(menu.eSport_Comunity_Panel);
}

// The numbers in these texts, such as six series, three heats and the top three, are written out
// by hand. They do not follow the game's rules by themselves.
Widget newsPage(Menu& menu) {
    return articleScreen(
               "Paddock News", backToCommunity(menu), "The season is under way, and there are three ways to join it:",
               {topic("flag", "Heats",
                      "Six series run events of three heats. The top three of a heat go through to the next."),
                topic("confirmation_number", "Ticket rooms",
                      "Every driver pays the room's ticket into a pot, and the first across the line share it."),
                topic("emoji_events", "Grand prix",
                      "Tournaments run stage by stage, day and night. Tickets for the first stage are in the shop.")},
               {button("open_in_new", "Latest news", call(menu, &Menu::Vorlix_News_Btn))})
        .bind(menu.News_Panel);
}

// Unlike the other topics on this page, the one on fixed rates gets a function in place of a
// finished text.
Widget stockPage(Menu& menu) {
    return articleScreen("Vorlix Stock", backToCommunity(menu), "Vorlix Credits (VC) are the paddock's only currency.",
                         {topic("sports_score", "Earned",
                                "Credits cannot be bought. Lessons, heats, prize pots and good bets pay them."),
                          topic("currency_exchange", "Fixed rates",
                                [] {
                                    // Takes both rates from `prices`, so the sentence follows a
                                    // change of those constants and needs no edit here.
                                    // `creditsText` supplies the amounts as text, which is joined
                                    // to the words around it.
                                    return "The rates never move. A gift card costs " +
                                           creditsText(prices::kGiftCardPerDkk) + " a krone, and your finances count " +
                                           creditsText(prices::kCreditsPerDollar) + " to the dollar.";
                                }),
                          topic("videogame_asset", "In the game",
                                "Credits, and the coupons and vouchers that they buy, have no value outside Vorlix.")})
        .bind(menu.Vorlix_Stock_Panel);
}

// Only explains what a player can own. It reads nothing from the account, so it looks the same for
// each player.
Widget assetsPage(Menu& menu) {
    return articleScreen(
               "Player Assets", backToCommunity(menu), "What you buy stays with your account until you use it.",
               {topic("extension", "Strat parts",
                      "Bought in the garage and used up in online races. Your profile counts them under Assets."),
                topic(
                    "confirmation_number", "Tickets",
                    "A ticket holds your seat in an event. A grand prix ticket's code is also sent to you by e-mail."),
                topic("card_giftcard", "Vouchers",
                      "Every gift card from the shop is listed in your profile, where you can open it again.")})
        .bind(menu.Player_Assets_Panel);
}

// Here the three percent taken from a pot is part of the sentence and not read from `prices`, so a
// change of that share needs a new text. By this rule, four drivers with tickets of 100 fill a pot
// of 400, of which 388 are paid out.
Widget yieldPage(Menu& menu) {
    return articleScreen(
               "Yield Regulator", backToCommunity(menu), "Three rules keep the winnings fair:",
               {topic("table_chart", "Fixed prizes",
                      "Lessons, heats and tournaments pay by a table that is the same for everyone."),
                topic("savings", "Shared pots", "A ticket room pays out what its drivers paid in, less three percent."),
                topic("casino", "Known odds",
                      "A bet's reward is fixed when you place it. If the race is cancelled, you get your stake back.")})
        .bind(menu.Yeild_Regulator_Panel);
}

}  // namespace

// Puts the front page and all that it leads to into one layer. Each page built here binds its root
// to a panel field of the menu, which lets the controller switch between them. The hall of fame
// comes from another function but gets the same way back as the four pages, so a new page should
// be given `backToCommunity` too.
Widget communityScreens(Menu& menu) {
    return layer("Community pages", {frontPage(menu), newsPage(menu), stockPage(menu), assetsPage(menu),
                                     yieldPage(menu), hallOfFameScreen(menu, backToCommunity(menu))});
}

}  // namespace vx
