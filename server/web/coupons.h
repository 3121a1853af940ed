// Discount coupons, bought in the shop or won in a tournament.
#pragma once

#include "server/web/context.h"

namespace vx::backend {

/// Records a coupon, mails its code to the player and returns the code.
std::string issueCoupon(Context& context, UserId user, int percent);

}  // namespace vx::backend
