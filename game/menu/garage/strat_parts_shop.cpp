/*
 * Keeps two loadouts, what the service says is owned and what the row shows, and sells further
 * units. A press on a card puts an owned unit back while the row holds fewer than are owned;
 * otherwise it opens the purchase panel and asks for price and balance. A purchase goes to the
 * service, whose reply either adds the unit to both loadouts or leads to a fresh question about
 * what is owned. The buy button depends on several flags, and setPrice is what brings it up to
 * date with them.
 */
#include "game/menu/garage/strat_parts_shop.h"

#include <algorithm>

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"

namespace vx {

void StratPartsShop::onStart() {
    CardCarousel::onStart();
    askForOwnedParts();
    ConfermPanel->setActive(false);
}

StratPiece_Paid StratPartsShop::GetStratPiece(const std::string& title) const { return stratPieceNamed(title); }

void StratPartsShop::askForOwnedParts() { service().GetMyStratParts({this, &StratPartsShop::LoadMyStratPieces}); }

void StratPartsShop::LoadMyStratPieces(const std::string& data) {
    logInfo(data);
    const Json reply = Json::parse(data);
    // A failed or malformed reply changes nothing. While isLoading still holds, the buy button
    // stays off, and the next press that opens the panel asks again.
    if (!reply.isObject() || reply[webFields::kStatus] == webFields::kFailed) return;

    owned_.clear();
    for (const StratPieces_Paid& card : stratpieces) {
        const StratPiece_Paid piece = GetStratPiece(card.title);
        // The service's figure is capped: with a limit of 3, a reply of 5 counts as 3. Zero or
        // less is left out of the loadout.
        const int quantity = std::min(reply[card.title].asInt(), infoOf(piece).limit);
        if (quantity > 0) owned_.set(piece, quantity);
    }
    myStratParts = owned_;
    isLoading = false;
    UpdateMyStratPieces();
    setPrice();
    onOwnedParts(owned_);
}

void StratPartsShop::isPurchased(const StratPieces_Paid& card) {
    const StratPiece_Paid piece = GetStratPiece(card.title);
    if (buying_ || myStratParts.count(piece) >= infoOf(piece).limit) return;
    // With 2 owned and 1 in the row, the press puts the second back at no cost. With 2 in the row
    // it goes on to the purchase panel.
    if (myStratParts.count(piece) < owned_.count(piece)) return AddStratPiece(piece);

    selectedPiece = piece;
    pieceImage->texture = card.icon;
    problemTxt->text.clear();
    purchasePanel->setActive(true);
    if (isLoading) askForOwnedParts();
    CheckForPriceAndBalance();
}

void StratPartsShop::AddStratPiece(StratPiece_Paid piece) {
    myStratParts.add(piece);
    UpdateMyStratPieces();
}

void StratPartsShop::CheckForPriceAndBalance() {
    logInfo("checking balance and price");
    // Drops the figures of the card before, which also keeps the button off until the new ones
    // have come.
    priceKnown_ = false;
    setPrice();
    // The player may have moved on to another card before the price comes.
    const auto priced = [this, piece = selectedPiece](const std::string& data) {
        if (piece == selectedPiece) stratPartPriceHandler(data);
    };
    const auto failed = [this](const std::string&) { problemTxt->text = ServicesHandler::kNoConnection; };
    service().GetStratPartPrice(serviceName(selectedPiece), {this, priced}, {this, failed});
}

void StratPartsShop::stratPartPriceHandler(const std::string& data) {
    logInfo(data);
    const Json reply = Json::parse(data);
    // A figure of -1 means that none came, so a price or balance of 0 still counts as known.
    balance = reply[webFields::stratPartPrice::kTotalBalance].asInt(-1);
    price = reply[webFields::stratPartPrice::kPrice].asInt(-1);
    priceKnown_ = balance >= 0 && price >= 0;
    if (!priceKnown_) problemTxt->text = "This part is not for sale at the moment.";
    setPrice();
}

void StratPartsShop::setPrice() {
    balanceTxt->text = priceKnown_ ? creditsFigure(balance) : "…";
    priceTxt->text = priceKnown_ ? creditsFigure(price) : "…";
    balanceTxt->color = priceKnown_ && balance < price ? kRed : kWhite;
    // A balance below the price does not turn the button off; BuyStratPart turns such a press away
    // and gives the reason.
    buyButton->interactable =
        priceKnown_ && !isLoading && !buying_ && owned_.count(selectedPiece) < infoOf(selectedPiece).limit;
}

void StratPartsShop::BuyStratPart() {
    if (balance < price) {
        logInfo("<color=red>You donot have sufficient balance</color>");
        problemTxt->text = "You do not have enough VC for this part. Win races to earn more.";
        return;
    }

    logInfo("balance " + toText(balance) + ", price " + toText(price));
    // Set before setPrice, which then turns the button off. isPurchased ignores cards as well
    // until the reply has been handled.
    buying_ = true;
    problemTxt->text.clear();
    setPrice();
    const auto bought = [this, piece = selectedPiece](const std::string& data) { saveStratParts(piece, data); };
    service().AddStratPartOnServer(serviceName(selectedPiece), {this, bought}, {this, &StratPartsShop::purchaseFailed});
}

void StratPartsShop::saveStratParts(StratPiece_Paid piece, const std::string& data) {
    const Json reply = Json::parse(data);
    // A reply without a balance counts as a failure too, whatever its status says.
    if (reply[webFields::kStatus] == webFields::kFailed || !reply[webFields::stratPartPrice::kTotalBalance].exists())
        return purchaseFailed(data);

    logInfo(data);
    buying_ = false;
    balance = reply[webFields::stratPartPrice::kTotalBalance].asInt();
    // The owned set grows before the row does, so the row at no point holds more than is owned.
    owned_.add(piece);
    AddStratPiece(piece);
    onOwnedParts(owned_);
    confirmationTxt->text = std::string("Successfully Purchased Strat part : ") + infoOf(piece).title +
                            "\n Remaining Balence is : " + creditsFigure(balance) + "VC";
    purchasePanel->setActive(false);
    ConfermPanel->setActive(true);
}

// It may have been only the reply that was lost, so the service is asked again what the player owns.
void StratPartsShop::purchaseFailed(const std::string& reply) {
    const std::string reason = Json::parse(reply)[webFields::kMessage].text();
    problemTxt->text = reason.empty() ? ServicesHandler::kNoConnection : reason;
    buying_ = false;
    // Takes over from buying_ in keeping the button off: the price alone does not turn it on
    // again, the owned parts must have come too.
    isLoading = true;
    askForOwnedParts();
    CheckForPriceAndBalance();
}

void StratPartsShop::closePurchasePanel() {
    ConfermPanel->setActive(false);
    purchasePanel->setActive(false);
}

}  // namespace vx
