// The panels of a gift-card shop: the details of one value with the terms to agree to, and the voucher received.
// A subclass says where the order goes. Values are whole Danish kroner.
#pragma once

#include <string>

#include "engine/scene/callback.h"
#include "engine/scene/scene.h"

namespace vx {

class Button;
class Json;
class Text;
class Toggle;

class GiftCardShop : public Component {
public:
    using ResponseFunction = Callback<const std::string&>;

    void BtnProductDetails(int dkkPrice);
    /// Orders at once, whether or not the terms are agreed to.
    virtual void BtnPlaceOrder(int dkkPrice) = 0;
    /// Grouped in the player's way of writing numbers.
    static std::string FormatNumber(float num);

    Ref<Object> loadingPanel, productsDetailsPanel, productsConfirmPanel;
    Ref<Text> balanceText, productText, purchaseText, codeText;
    /// The details' heading, which says in plain words what the product text names.
    Ref<Text> detailsTitle;
    Ref<Toggle> termsToggle;
    Ref<Button> orderButton, redeemButton;

protected:
    virtual void onTermsNotAgreed() {}
    void showBalance();
    /// Swaps the details for the voucher. Of several codes the last is shown.
    void showVoucher(int dkkPrice, const Json& valueCodes);
};

}  // namespace vx
