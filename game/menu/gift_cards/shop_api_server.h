// The gift-card shop of the menu. The game's web service places the order and charges the balance.
#pragma once

#include "game/menu/gift_cards/gift_card_shop.h"

namespace vx {

class ShopAPIServer final : public GiftCardShop {
public:
    void BtnPlaceOrder(int dkkPrice) override;
    void ShowMessage(const std::string& msg);

    Ref<Object> messagePanel;
    Ref<Text> messageText;

private:
    void onStart() override;
    void onTermsNotAgreed() override;
    void OrderRequest(int dkkPrice);
    void takeOrderReply(int dkkPrice, const Json& reply);
    void RequestOrderStatus(const std::string& orderToken, int dkkPrice);
    void takeStatusReply(int dkkPrice, const Json& reply);
    /// Passes on the service's refusal, if `reply` is one.
    void endOrder(const Json& reply);
};

}  // namespace vx
