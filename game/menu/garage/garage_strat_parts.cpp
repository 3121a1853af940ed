/*
 * Turns presses on big cards into parts of a loadout. A card's title is looked up as a part, its
 * count is checked against mostOf, and only below that is one added and the row redrawn. The
 * online garage lowers the limit to what its shop reports as owned.
 */
#include "game/menu/garage/garage_strat_parts.h"

#include <algorithm>

#include "engine/core/format.h"
#include "game/app/comunication.h"

namespace vx {
namespace {}  // namespace

void LoadoutGarage::AddStratPiece(const StratPieces& card) {
    logInfo("I am pressed");
    const StratPiece piece = GetStratPiece(card.title);
    Loadout& loadout = shownParts();
    if (loadout.count(piece) >= mostOf(piece)) return;

    loadout.add(piece);
    if (loadout.count(piece) > 1) logInfo(std::string(nameOf(piece)) + " : " + toText(loadout.count(piece)));
    UpdateMyStratPieces();
}

StratPiece LoadoutGarage::GetStratPiece(const std::string& pieceName) const {
    for (const StratPieceInfo& info : kStratPieces) {
        if (lowerCase(info.title) == lowerCase(pieceName)) return info.piece;
    }
    return StratPiece::NONE;
}

void L15_Garage_StratParts::onStart() {
    LoadoutGarage::onStart();
    if (!shop) return;
    // This replaces the whole loadout, so parts that the player had taken out come back with each
    // report.
    shop->onOwnedParts = {this, [this](const Loadout& owned) {
                              myStratParts() = owned;
                              UpdateMyStratPieces();
                          }};
}

int L15_Garage_StratParts::mostOf(StratPiece piece) const {
    // With a limit of 3 and 1 owned the result is 1. Without a shop it is 0, so nothing can be
    // added.
    return std::min(LoadoutGarage::mostOf(piece), shop ? shop->ownedCount(piece) : 0);
}

// A press that adds nothing because the player owns no more of the part says so, and where more are sold.
void L15_Garage_StratParts::cardPressed(const StratPieces& card) {
    const StratPiece piece = GetStratPiece(card.title);
    // Worked out before the part is added: a press that adds the last owned unit would otherwise
    // bring up the notice as well.
    const bool ownsTooFew = shownParts().count(piece) >= mostOf(piece) && mostOf(piece) < infoOf(piece).limit;
    AddStratPiece(card);
    if (!ownsTooFew) return;
    const std::string name = infoOf(piece).title;
    notice->text = mostOf(piece) == 0 ? "You own no " + name + " yet. Buy one in the Shop tab."
                                      : "Every " + name + " you own is in the loadout. Buy more in the Shop tab.";
}

void GarageStratParts::onStart() {
    CardCarousel::onStart();
    Info_text->setActive(rulesOf(app().DS_LVL).introducesStratParts);
}

void GarageStratParts::cardPressed(const StratPieces& card) {
    Info_text->setActive(false);
    AddStratPiece(card);
}

}  // namespace vx
