// The parts of a gift-card shop.
#pragma once

#include "content/kit/kit.h"
#include "game/menu/gift_cards/gift_card_shop.h"

namespace vx {

/// A card for each value on offer. It fills what is left of its column.
kit::Widget giftCardShelf(GiftCardShop& shop);
/// The details of a value, the voucher received and the overlay of a running order.
kit::Widget giftCardDialogs(GiftCardShop& shop);

}  // namespace vx
