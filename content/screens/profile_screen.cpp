/*
 * Lays out the profile screen: a strip of four tabs over four stacked pages for the player,
 * assets, finances and settings. Building it also wires the menu controller, because the widgets
 * bind their texts, panels and toggles to the controller's fields and send presses to its methods.
 * Two of the page builders store a row prefab in the controller as well. The callbacks hold the
 * controller by reference, so it has to outlive the screen.
 */
#include <algorithm>

#include "content/screens/garage_screen.h"
#include "content/screens/menu_screens.h"
#include "contract/prices.h"
#include "engine/render/display.h"
#include "game/menu/display_effects.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Menu = MainMenu_Controller;

// The figures are placeholders until something writes through the three bound texts. The ratio
// starts as a dash, not as 0, so that no races played does not read as no races won.
Widget recordPanel(std::string name, Ref<Text>& played, Ref<Text>& won, Ref<Text>& ratio) {
    return panel({heading(name), grid(3, {statTile("Races", "0").bind(played), statTile("Wins", "0").bind(won),
                                          statTile("Win ratio", "-", kGo).bind(ratio)})})
        .name(name)
        .padding(kGapLarge, 24);
}

// A picture over its title, hidden until its object is switched on. The count comes first among
// the children but is anchored instead of taking a place in the column. It is moved sideways by
// half the picture's size, which is 34 for a badge of 68 and 66 for one of 132, so that it sits
// near the picture's edge.
Widget badge(const StratPieceInfo& part, float size) {
    const Widget count = row({label().bold().fontSize(kSmallSize).textColor(kInk)})
                             .name("Count")
                             .justify(Align::Center)
                             .padding(10, 0)
                             .minSize(36, 36)
                             .background(kGold)
                             .radius(18);
    return column({Widget(count).at(Anchor::Top).offset(size * 0.5f, 0),
                   picture(stratPartIcon(part.piece)).size(size, size),
                   note(part.title).fontSize(size > 100 ? kBodySize : 18).centered()})
        .name(part.title)
        .gap(4)
        .padding(0, kGapSmall)
        .align(Align::Center)
        .hidden();
}

// Badge i always stands for kStratPieces[i], and its object is bound to badges[i]. The two
// therefore have to keep the same order, and badges must not be longer than kStratPieces.
Widget badgePanel(std::string name, Menu::Badges& badges, int columns, float badgeSize, std::string emptyText) {
    Widget shelf = grid(columns).name("Badges").gap(kGapSmall);
    for (std::size_t i = 0; i < badges.size(); ++i) shelf.add(badge(kStratPieces[i], badgeSize).bind(badges[i]));
    // Checked in every frame, so whatever switches badges on or off need not update the text too.
    // Child 1 is the empty text, by its place in the column below; adding a widget before it would
    // hide the wrong one.
    const auto showWhenEmpty = [&badges](Object& page) {
        page.child(1).setActive(
            std::ranges::none_of(badges, [](const Ref<Object>& each) { return each->activeSelf(); }));
    };
    const Widget empty = label(std::move(emptyText)).textColor(kMuted).centered().fill(kGap);
    return panel({heading(name), column({shelf, empty}).everyFrame(showWhenEmpty).flex()}).name(name);
}

Widget playerPage(Menu& menu) {
    // Shares a stack with the player's name, so both take the same place. Only its opacity
    // changes: the object stays active, and its check goes on in every frame and follows a sign-in
    // or sign-out while the page is open.
    const Widget guest =
        column({heading("Guest").centered(), note("Sign up or sign in to keep your levels and credits.").centered()})
            .gap(kGapSmall)
            .everyFrame([](Object& object) { object.get<UiRect>().opacity = app().IsSignedIn ? 0 : 1; });
    const Widget coin =
        stack({hexagon(kGold, 72).at(Anchor::Center).with([](Object& object) { object.add<Rotate>(); })})
            .size(72, 72)
            .at(Anchor::Right, 24);
    const Widget driver =
        panel({
                  hexagon(kAccent, 240, {icon("sports_motorsports", 128)}).alignSelf(Align::Center),
                  stack({title("").plain().capitals(false).centered().bind(menu.PPUserName_Txt), guest}),
                  statTile("Vorlix Credits", "0", kGold).bind(menu.txtTotalEarning).add(coin),
              })
            .gap(kGapLarge)
            .justify(Align::Center)
            .width(480);
    const Widget records =
        column({recordPanel("Single player", menu.txtGamesPlayed, menu.txtGamesWon, menu.txtWinRatio),
                recordPanel("Online", menu.Multi_txtGamesPlayed, menu.multi_txtGamesWon, menu.multi_txtWinRatio),
                badgePanel("Most used strat parts", menu.mostUsedBadges, 9, 68, "You have not used a strat part yet.")
                    .padding(kGapLarge, 24)
                    .flex()})
            .flex();
    return row({driver, records}).gap(24).align(Align::Stretch).name("Player page").bind(menu.Player_Panel);
}

// The voucher row is not placed on this page. It is kept in the menu as a prefab, to be copied for
// each order, and its texts are named "token" and "value" so that they can be found by name.
Widget assetsPage(Menu& menu) {
    // The order's code comes first among the children, and shows under its value, which is what a player knows it by.
    menu.voucherRow = cardButton("Voucher", {note("").name("token").oneLine(), label().name("value").bold(),
                                             icon("card_giftcard", 40, kGold).at(Anchor::Left, 24),
                                             icon("open_in_new", 32, kMuted).at(Anchor::Right, 24)})
                          .gap(2)
                          .padding(88, 16)
                          .reversed()
                          .prefab();
    const Widget parts =
        badgePanel("Your strat parts", menu.ownedBadges, 3, 132, "None in stock. The garage sells them.");
    const Widget vouchers =
        panel({heading("Vouchers"),
               list(menu.vouchersContainer, "The gift cards that you order in the shop are listed here.").flex(),
               note("Press an order to open its voucher again.")});
    return row({Widget(parts).width(720), Widget(vouchers).flex()})
        .gap(24)
        .align(Align::Stretch)
        .name("Assets page")
        .bind(menu.Asset_Panel);
}

/// The balance above is short, as "766K": this says it whole, and what its value in dollars means.
std::string balanceNote() {
    // Read from the app at each call, so the sentence follows the balance for as long as the note
    // is live.
    return "Your balance is " + creditsText(app().VorlixCredits) + ", counted at the game's rate of " +
           creditsText(prices::kCreditsPerDollar) +
           " to 1 USD. Credits cannot be exchanged for money: they have no value outside the game.";
}

// The same columns shape both the table and the prefab of its rows, which keeps the cells under
// their headings. The last field of a column names its cell: "income" below finds the text of the
// Earned column. Renaming one there breaks that lookup.
Widget financesPage(Menu& menu) {
    const TableColumns columns{{"Date", 2.3f, Align::Start, "created_at"},
                               {"Description", 4, Align::Start, "description"},
                               {"Spent", 1.3f, Align::End, "consume"},
                               {"Earned", 1.3f, Align::End, "income"}};
    menu.transItemObj = tableRow(columns)
                            .name("Transaction")
                            .textColor(kMuted)
                            .with([](Object& entry) { entry.child("income").get<Text>().color = kGo; })
                            .prefab();
    // The button is mounted inside the transactions panel, and that reference is only filled once
    // the table has been built. Hence this is a callback handed to the table and not a widget made
    // here. It starts hidden.
    const auto addMoreButton = [&menu](Object&) {
        menu.btnTransMore =
            button("More", call(menu, &Menu::BtnMoreTransactions)).name("more").hidden().mount(*menu.transactionsPanel);
    };
    const Widget balance =
        panel({heading("Balance"), statTile("Vorlix Credits", "0", kGold).bind(menu.totalBalance),
               statTile("Value in USD", "0.00").bind(menu.balanceUSD), note().liveText(balanceNote)});
    const Widget transactions =
        panel({heading("Transactions"),
               table(columns, menu.transactionsPanel, "No transactions to show.").with(addMoreButton).flex()});
    return row({Widget(balance).width(400), Widget(transactions).flex()})
        .gap(24)
        .align(Align::Stretch)
        .name("Finances page")
        .bind(menu.Financial_Panel);
}

// The control has a fixed width while the words take the rest, so the controls line up from row to
// row.
Widget setting(std::string iconName, std::string name, Widget remark, Widget control) {
    return row({icon(std::move(iconName), 48, kSelection),
                column({label(std::move(name)).bold(), remark}).gap(4).flex(), control.width(560)})
        .gap(24)
        .padding(0, kGapSmall);
}

Widget settingsPage(Menu& menu) {
    // All three toggles share one handler and are told apart only by the short code passed to it,
    // so a code changed here must change in Toggle_Value too.
    const auto applying = [&](const char* toggleName) { return call(menu, &Menu::Toggle_Value, toggleName); };
    const Widget frameRate = row({note("Shadows and smooth edges. Frames a second:"),
                                  note().with([](Object& text) { text.add<FPScount>(); })})
                                 .gap(kGapSmall);
    const Widget settings = panel({
        setting("volume_up", "Volume", note("Effects, voices and videos"),
                slider("Volume").bind(menu.VolumeScroll).onChange(call(menu, &Menu::Volume_Bg_Update))),
        divider(),
        setting("high_quality", "Quality", frameRate,
                dropdown("Quality", {kQualityNames.begin(), kQualityNames.end()})
                    .bind(menu.qualityDropdown)
                    .onChange(call(menu, &Menu::ChangeQualitySetting))),
        divider(),
        setting("language", "Language", note("Of the garage video, and how numbers are written"),
                toggleGroup({toggle("English").bind(menu.English_Toggle).onChange(applying("En")),
                             toggle("Danish").bind(menu.Danish_Toggle).onChange(applying("Dn"))})),
        divider(),
        setting("notifications", "Notifications", note("News of events and races"),
                toggle("Show notifications").bind(menu.PushNotification_Toggle).onChange(applying("Pn"))),
    });
    // Both links go to one handler: true stands for the terms of use, false for the privacy
    // policy.
    const Widget links = row({linkButton("Terms of use", call(menu, &Menu::PrivacyPolicy_Btn, true)),
                              linkButton("Privacy policy", call(menu, &Menu::PrivacyPolicy_Btn, false))});
    return column({settings, links}).name("Settings page").bind(menu.Setting_Panel);
}

// The number is what PlayerProfile_UI receives on a press, so it has to agree with the page that
// the method shows for it. The tint is captured by value, as the edit may run after this function
// has returned.
Widget profileTab(Menu& menu, std::string name, int number) {
    // Turns the grey of the open tab into the theme's blue.
    constexpr Color kGreyToBlue{0.9f, 1.4f, 2.2f};
    return tab(std::move(name), call(menu, &Menu::PlayerProfile_UI, number)).edit<Image>([=](Image& image) {
        image.tint = kGreyToBlue;
    });
}

}  // namespace

// The tabs are numbered 0 to 3 in the order of the pages in the stack, which all fill the same
// area. The panel's reference is passed to hide before the bind at the end names it, so hide has
// to look at it when pressed, not when the screen is built.
Widget profileScreen(Menu& menu) {
    const Widget strip = tabs({
        profileTab(menu, "Player", 0).bind(menu.Player_IMG),
        profileTab(menu, "Assets", 1).bind(menu.Asset_IMG),
        profileTab(menu, "Finances", 2).bind(menu.Financial_IMG),
        profileTab(menu, "Settings", 3).bind(menu.Setting_IMG),
    });
    return screen("Profile", hide(menu.PlayerProfile_Panel),
                  {strip, stack({playerPage(menu), assetsPage(menu), financesPage(menu), settingsPage(menu)}).flex()})
        .hidden()
        .bind(menu.PlayerProfile_Panel);
}

}  // namespace vx
