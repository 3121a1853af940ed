/*
 * Shows a row of cards that scrolls sideways and, beside it, the pieces held in shownParts.
 * Starting makes one card for each entry of stratpieces and works out the step between resting
 * positions. After that a drag or an arrow only sets the target currentPos, and onUpdate eases the
 * row towards it. The held pieces are rebuilt as a whole after a removal.
 */
#include "game/menu/garage/card_carousel.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/scene/scene.h"

namespace vx {
namespace {

constexpr float kEasingRate = 10;

}  // namespace

void CardCarousel::onStart() {
    for (const StratPieces& card : stratpieces) guarded("making a card", [&] { addBigCard(card); });
    // Positions run from 0 to 1, so five cards lie 0.25 apart. With fewer than two there is no gap
    // to divide by, and the step keeps its initial value.
    if (stratpieces.size() > 1) normalizedPosStep = 1.f / static_cast<float>(stratpieces.size() - 1);

    scrollRect->onDragBegin.bind([this] { dragging = true; });
    scrollRect->onDragEnd.bind([this] { dragging = false; });
    UpdateMyStratPieces();
}

void CardCarousel::addBigCard(const StratPieces& card) {
    Object& block = instantiate(stratPieceBlock, stratPieceArea);
    block.name = card.title;
    block.findDescendant("pieceImage")->get<Image>().texture = card.icon;
    // A shop's card is titled by the name that the service knows; its heading is the one that the garage shows.
    const StratPiece piece = stratPieceNamed(card.title);
    block.findDescendant("pieceTitle")->get<Text>().text = piece == StratPiece::NONE ? card.title : infoOf(piece).title;
    block.findDescendant("pieceDesc")->get<Text>().text = card.description;
    // The card is captured by copy, because the parameter is a reference that ends with this call.
    block.child("Card").get<Button>().onClick.bind([this, card] { cardPressed(card); });
}

void CardCarousel::onUpdate() {
    if (dragging) {
        // While the player drags, only the target moves, to the nearest card. With a step of 0.25,
        // position 0.6 gives 2.4, rounds to 2 and rests at 0.5.
        currentPos = static_cast<float>(roundToInt(scrollRect->position() / normalizedPosStep)) * normalizedPosStep;
        return;
    }
    const float position = lerp(scrollRect->position(), currentPos, kEasingRate * deltaTime());
    scrollRect->setPosition(position);

    // Half a step from an end counts as being there. With a step of 0.25 the left arrow shows
    // above 0.125 and the right one below 0.875.
    const float normThresholdDistance = normalizedPosStep / 2;
    arrowLeft->setActive(position > normThresholdDistance);
    arrowRight->setActive(position < 1 - normThresholdDistance);
}

void CardCarousel::SwipeBtn(bool IsLeft) {
    // The clamp holds the target at the first or last card when an arrow is pressed there.
    currentPos = std::clamp(currentPos + (IsLeft ? -normalizedPosStep : normalizedPosStep), 0.f, 1.f);
}

// Also clears the notice, so a caller that wants to show one must set it after this call.
void CardCarousel::UpdateMyStratPieces() {
    destroyChildren(*availableSPs);
    for (const auto [piece, count] : shownParts().entries()) {
        Object& card = instantiate(smallObj, availableSPs);
        card.name = std::string("Remove ") + infoOf(piece).title;
        card.findDescendant("pieceImage")->get<Image>().texture = GetIcon(piece);
        card.findDescendant("numberText")->get<Text>().text = toText(count);
        card.get<Button>().onClick.add([this, piece] { RemoveStratPiece(piece); });
    }
    emptyHint->setActive(shownParts().empty());
    notice->text.clear();
}

void CardCarousel::RemoveStratPiece(StratPiece piece) {
    shownParts().takeOne(piece);
    UpdateMyStratPieces();
}

// Compares the pieces and not the titles. The first matching card gives the icon, and without a
// match the reference is empty.
TextureRef CardCarousel::GetIcon(StratPiece stratPiece) const {
    for (const StratPieces& card : stratpieces) {
        if (GetStratPiece(card.title) == stratPiece) return card.icon;
    }
    return {};
}

}  // namespace vx
