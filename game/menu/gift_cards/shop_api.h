// A gift-card shop that orders from the service Kortiva directly, with the account of the build settings. It charges no
// credits, so no scene of the game holds it. Each request logs in when it must; after three failed log-ins it is
// dropped, and neither of its callbacks is called.
#pragma once

#include "contract/http_message.h"
#include "game/menu/gift_cards/gift_card_shop.h"
#include "game/menu/gift_cards/kortiva_order.h"

namespace vx {

class ShopAPI final : public GiftCardShop {
public:
    static constexpr int superGiftCardID = 100160;

    void BtnPlaceOrder(int dkkPrice) override;

    void Authenticate();
    /// Always logs in afresh.
    void GetProducts(ResponseFunction respSuccess, ResponseFunction respFail);
    void Order(KortivaOrderSchema order, ResponseFunction respSuccess, ResponseFunction respFail);
    void FinalizeOrder(int orderID, ResponseFunction respSuccess, ResponseFunction respFail);
    void GetOrderStatus(std::string orderToken, ResponseFunction respSuccess, ResponseFunction respFail, float delay);

private:
    Routine SendAuthRequest();
    void takeSession(const std::string& id);
    Routine ensureSession();

    Routine LoadProducts(ResponseFunction respSuccess, ResponseFunction respFail);
    Routine OrderRequest(KortivaOrderSchema order, ResponseFunction respSuccess, ResponseFunction respFail);
    Routine FinalizeOrderRequest(int orderID, ResponseFunction respSuccess, ResponseFunction respFail);
    Routine RequestOrderStatus(std::string orderToken, ResponseFunction respSuccess, ResponseFunction respFail,
                               float delay);
    Routine SendRequest(HttpRequest request, ResponseFunction respSuccess, ResponseFunction respFail);

    void payFor(int dkkPrice, const Json& order);
    void fetchVoucher(int dkkPrice, const Json& paidOrder);
    void failOrder(const std::string& reason);
    /// A refusal may quote the request, so the account and the session are blanked out.
    void logFailure(std::string text) const;

    /// Empty while none is held.
    std::string sessionID;
    /// The last log-in has ended, with or without a session.
    bool authSerivce = false;
};

}  // namespace vx
