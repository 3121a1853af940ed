/*
 * Fills the two panels of a gift-card shop. BtnProductDetails shows one value with its price and
 * ties the order button to it. When a subclass has the codes, showVoucher swaps the panels and
 * ties the redeem button to the voucher's link. Both panels take the price from priceText, so
 * their figures agree.
 */
#include "game/menu/gift_cards/gift_card_shop.h"

#include <fmt/format.h>

#include "contract/prices.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/services/device.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/app/comunication.h"

namespace vx {
namespace {

std::string priceText(int dkk) { return GiftCardShop::FormatNumber(static_cast<float>(dkk) * prices::kGiftCardPerDkk); }

}  // namespace

std::string GiftCardShop::FormatNumber(float num) { return creditsFigure(num); }

void GiftCardShop::BtnProductDetails(int dkkPrice) {
    productsDetailsPanel->setActive(true);
    if (detailsTitle) detailsTitle->text = fmt::format("A gift card worth {} DKK", dkkPrice);
    showBalance();
    productText->text = fmt::format("Product: <b>SuperGiftCard{0}dkk</b>\nPrice: {1}vc\nEquals to: {0} dkk", dkkPrice,
                                    priceText(dkkPrice));
    // Agreement given for one value does not carry over to the next.
    termsToggle->setOn(false);
    // Without this, the handlers of values opened earlier would stay, and one press would order
    // those cards too.
    orderButton->onClick.clear();
    orderButton->onClick.add([this, dkkPrice] { termsToggle->isOn() ? BtnPlaceOrder(dkkPrice) : onTermsNotAgreed(); });
}

void GiftCardShop::showBalance() {
    balanceText->text = "Current Balance: " + FormatNumber(app().VorlixCredits) + " vc";
}

void GiftCardShop::showVoucher(int dkkPrice, const Json& valueCodes) {
    productsDetailsPanel->setActive(false);
    productsConfirmPanel->setActive(true);
    if (valueCodes.size() == 0) return;
    const Json voucher = valueCodes.values().back();
    purchaseText->text = fmt::format(" Purchased SuperGiftCard{}dkk\nAmount in vc: {}", dkkPrice, priceText(dkkPrice));
    codeText->text = "Redeem Code: " + escapeTags(voucher[webFields::orderStatus::kValueCode].text());
    redeemButton->onClick.clear();
    redeemButton->onClick.add([url = voucher[webFields::orderStatus::kValueUrl].text()] { openLink(url); });
}

}  // namespace vx
