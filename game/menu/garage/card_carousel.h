// What the garages and the strat-part shop have in common: a carousel of big cards that comes to rest on one of them,
// and under it a row of small cards that shows a loadout.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "game/race/strat_piece.h"

namespace vx {

/// A big card.
struct StratPieces {
    std::string title;
    TextureRef icon;
    std::string description;
};

class CardCarousel : public Component {
public:
    Ref<ScrollView> scrollRect;
    /// The carousel's content, a row without gaps.
    Ref<Object> stratPieceArea;
    /// A big card, as wide as the view: a button with "pieceImage", "pieceTitle" and "pieceDesc" below it.
    Prefab stratPieceBlock;
    /// The row of small cards.
    Ref<Object> availableSPs;
    /// A small card: a button with "pieceImage" and "numberText" below it.
    Prefab smallObj;
    std::vector<StratPieces> stratpieces;
    Ref<Object> arrowLeft, arrowRight;
    /// Shown while the row is empty.
    Ref<Object> emptyHint;
    /// Why the last press on a big card added nothing; cleared whenever the row changes.
    Ref<Text> notice;

    void SwipeBtn(bool IsLeft);
    void UpdateMyStratPieces();
    void RemoveStratPiece(StratPiece piece);
    /// The part that a card's title stands for, or NONE.
    virtual StratPiece GetStratPiece(const std::string& pieceName) const = 0;
    TextureRef GetIcon(StratPiece stratPiece) const;

protected:
    void onStart() override;
    /// What the row shows.
    virtual Loadout& shownParts() = 0;
    virtual void cardPressed(const StratPieces& card) = 0;

private:
    void onUpdate() override;
    void addBigCard(const StratPieces& card);

    bool dragging = false;
    /// Where the carousel is heading, from 0 to 1.
    float currentPos = 0;
    float normalizedPosStep = 1;
};

}  // namespace vx
