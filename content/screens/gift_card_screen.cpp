/*
 * Builds the shelf and the dialogs of a gift-card shop, with one table of offers behind the shelf.
 * A press on a card hands its value to the shop, and the dialogs' texts, buttons and panels are
 * bound to the shop's fields for it to fill and show. The dialogs and the loading overlay start
 * hidden.
 */
#include "content/screens/gift_card_screen.h"

#include <fmt/format.h>

#include "content/screens/menu_screens.h"
#include "contract/prices.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

struct Offer {
    int dkk;
    Color color;
};
// Each row becomes one card, in this order; the six fill two rows of the shelf's three-column
// grid.
constexpr Offer kOffers[] = {{10, Color::hex(0x1F9D5C)},  {25, Color::hex(0x1493B8)},  {50, Color::hex(0x3563E0)},
                             {100, Color::hex(0x8347D9)}, {250, Color::hex(0xE0362C)}, {500, Color::hex(0xCF8F0A)}};

// The face lies inside the card's button, so it lets presses through to it.
Widget cardFace(const Offer& offer) {
    return column({row({label("SuperGiftCard").bold(), spacer(), icon("card_giftcard", 48)}), spacer(),
                   title(fmt::format("{} DKK", offer.dkk)).fontSize(80)})
        .gap(0)
        .padding(kGapLarge, 24)
        .background(offer.color)
        .radius(kRadius)
        .edit<Image>([](Image& image) {
            image.gradient = Gradient::LeftToRight;
            image.fade = {0.5f, 0.5f, 0.62f};
        })
        .passThrough()
        .flex();
}

// The value also identifies the offer: the card of 50 DKK passes 50 to BtnProductDetails, and its
// price is 50 times kGiftCardPerDkk.
Widget offerCard(GiftCardShop& shop, const Offer& offer) {
    return cardButton(fmt::format("{} DKK", offer.dkk),
                      {cardFace(offer), row({priceTag(offer.dkk * prices::kGiftCardPerDkk), spacer(),
                                             icon("chevron_right", 44, kMuted)})},
                      call(shop, &GiftCardShop::BtnProductDetails, offer.dkk))
        .gap(kGap)
        .padding(kGap);
}

Widget detailsDialog(GiftCardShop& shop) {
    const Widget product =
        row({hexagon(kAccent, 150, {icon("card_giftcard", 76)}), label().fontSize(30).flex().bind(shop.productText)});
    // The title is found by the name "Heading" and kept in the shop, so the lookup depends on the
    // name that the dialog gives that part. The Order button gets no action here, only its
    // binding.
    return dialog("Gift card",
                  {Widget(product).gap(kGapLarge), divider(), label().bold().textColor(kGold).bind(shop.balanceText),
                   toggle("I agree to Kortiva's terms").bind(shop.termsToggle),
                   actions(
                       {cancelButton(hide(shop.productsDetailsPanel)), primaryButton("Order").bind(shop.orderButton)})})
        .with([&shop](Object& panel) { shop.detailsTitle = panel.findDescendant("Heading")->get<Text>(); })
        .hidden()
        .bind(shop.productsDetailsPanel);
}

Widget voucherDialog(GiftCardShop& shop) {
    return dialog("Your voucher", {label().fontSize(30).centered().bind(shop.purchaseText),
                                   card({label().bold().fontSize(32).textColor(kGo).centered().bind(shop.codeText)}),
                                   note("You can open it again from your profile, under Assets.").centered(),
                                   actions({closeButton(hide(shop.productsConfirmPanel)),
                                            primaryButton("Redeem").bind(shop.redeemButton)})})
        .hidden()
        .bind(shop.productsConfirmPanel);
}

}  // namespace

Widget giftCardShelf(GiftCardShop& shop) {
    Widget shelf = grid(3).name("Gift cards on offer").gap(24).justify(Align::Stretch).flex();
    for (const Offer& offer : kOffers) shelf.add(offerCard(shop, offer));
    return shelf;
}

Widget giftCardDialogs(GiftCardShop& shop) {
    // The overlay comes last, so it lies above both dialogs while an order runs.
    return layer("Order dialogs", {detailsDialog(shop), voucherDialog(shop),
                                   loadingOverlay("Placing your order").hidden().bind(shop.loadingPanel)});
}

}  // namespace vx
