// The strat-part shop. Its row starts with the parts that the player owns. A press on a big card puts an owned unit
// back into the row or, when all are there, offers one more. Prices, balances and what is owned are the service's
// word; the app object's balance is left alone.
#pragma once

#include "engine/scene/callback.h"
#include "game/menu/garage/card_carousel.h"

namespace vx {

/// A shop card's title is the part's name at the service.
using StratPieces_Paid = StratPieces;

class StratPartsShop final : public CardCarousel {
public:
    Ref<Object> purchasePanel;
    Ref<Object> ConfermPanel;
    Ref<Text> confirmationTxt;
    Ref<Text> balanceTxt, priceTxt;
    Ref<Image> pieceImage;
    /// Usable only while a price is known and no purchase is under way.
    Ref<Button> buyButton;
    /// Says why nothing can be bought.
    Ref<Text> problemTxt;

    void isPurchased(const StratPieces_Paid& card);
    void BuyStratPart();
    void closePurchasePanel();
    StratPiece_Paid GetStratPiece(const std::string& title) const override;
    /// 0 until the service has said.
    int ownedCount(StratPiece piece) const { return owned_.count(piece); }
    /// Told what the player owns each time the service has said, and after each purchase.
    Callback<const Loadout&> onOwnedParts;

private:
    void onStart() override;
    Loadout& shownParts() override { return myStratParts; }
    void cardPressed(const StratPieces& card) override { isPurchased(card); }

    void askForOwnedParts();
    void LoadMyStratPieces(const std::string& data);
    void AddStratPiece(StratPiece_Paid piece);
    void CheckForPriceAndBalance();
    void stratPartPriceHandler(const std::string& data);
    void saveStratParts(StratPiece_Paid piece, const std::string& data);
    void purchaseFailed(const std::string& reply);
    void setPrice();

    /// The row. It never holds more of a part than `owned_`.
    Loadout myStratParts;
    /// At most each part's limit.
    Loadout owned_;
    StratPiece_Paid selectedPiece = StratPiece::NONE;
    int price = 1;
    int balance = -1;
    /// Until the owned parts have come.
    bool isLoading = true;
    bool priceKnown_ = false;
    bool buying_ = false;
};

}  // namespace vx
