// The parts of the two garage screens.
#pragma once

#include "content/kit/kit.h"
#include "game/menu/garage/car_rotating.h"
#include "game/menu/garage/garage_strat_parts.h"
#include "game/menu/garage/strat_parts_shop.h"

namespace vx {

/// A page with the carousel of the nine cards over the row of small ones, for `cards` to fill.
kit::Widget cardPage(CardCarousel& cards, const std::string& rowCaption, const std::string& emptyText);

/// The cards of a garage, and of the shop.
std::vector<StratPieces> garageCards();
std::vector<StratPieces_Paid> shopCards();

TextureRef stratPartIcon(StratPiece piece);

/// The purchase panel and, above it, the confirmation.
kit::Widget purchaseDialogs(StratPartsShop& shop);

/// A header over the world: the back button, the title and `extras`.
kit::Widget garageHeader(const std::string& title, kit::Action back, kit::Widgets extras);

/// The tutorial video's own canvas, hidden.
void addTutorialCanvas(CarRotating& car);

}  // namespace vx
