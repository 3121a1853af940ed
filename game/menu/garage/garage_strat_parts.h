// The garages in which the player fills a loadout: a press on a big card adds a part, up to its limit.
#pragma once

#include "game/menu/garage/card_carousel.h"
#include "game/menu/garage/strat_parts_shop.h"

namespace vx {

class LoadoutGarage : public CardCarousel {
public:
    void AddStratPiece(const StratPieces& card);
    /// By the part's title, in any case.
    StratPiece GetStratPiece(const std::string& pieceName) const override;

protected:
    void cardPressed(const StratPieces& card) override { AddStratPiece(card); }
    /// The most of a part that the loadout may hold.
    virtual int mostOf(StratPiece piece) const { return infoOf(piece).limit; }
};

/// Fills the loadout of driving-school levels 6 to 8.
class GarageStratParts final : public LoadoutGarage {
public:
    static Loadout& myStratParts() { return schoolLoadout(); }

    /// Tells a level-6 pupil what to do, until the first card is pressed.
    Ref<Object> Info_text;

private:
    void onStart() override;
    Loadout& shownParts() override { return myStratParts(); }
    void cardPressed(const StratPieces& card) override;
};

/// Fills the online loadout, with no more of a part than the player owns. An online race starts with every part
/// that the player owns, so the loadout shows them all whenever the shop learns what they are.
class L15_Garage_StratParts final : public LoadoutGarage {
public:
    static Loadout& myStratParts() { return onlineLoadout(); }

    /// Knows what the player owns.
    Ref<StratPartsShop> shop;

private:
    void onStart() override;
    Loadout& shownParts() override { return myStratParts(); }
    int mostOf(StratPiece piece) const override;
    void cardPressed(const StratPieces& card) override;
};

}  // namespace vx
