/*
 * Translates moves into cells and headings on a grid of six directions, 60 degrees apart. targetOf
 * tells where a move would end, and steer applies a chosen one to the bot.
 */
#include "game/race/bots/bot.h"

#include <algorithm>

namespace vx {
namespace {

constexpr float kSixth = 60;

float sideHeading(const Stance& stance, int side) {
    return normalizeAngle(stance.yaw + kSixth * static_cast<float>(side));
}

}  // namespace

float normalizeAngle(float angle) {
    // -90 becomes 270, and 355 ends as 0. The angle must not be below -360, or the remainder turns
    // negative.
    const int whole = (roundToInt(angle) + 360) % 360;
    return whole > 350 ? 0 : static_cast<float>(whole);
}

float latticeHeading(float yaw) { return static_cast<float>(roundToInt(yaw / kSixth)) * kSixth; }

const Node* sideCell(const Stance& stance, int side) { return neighborAt(stance.node, 1, sideHeading(stance, side)); }

const Node* targetOf(const BotMove& move, const Stance& stance) {
    const int cells = stance.gear + move.gearChange;
    switch (move.kind) {
        case BotMove::Kind::Straight: return neighborAt(stance.node, cells, stance.yaw);
        case BotMove::Kind::Turn: return neighborAt(stance.node, cells, sideHeading(stance, move.side));
        // One cell aside, then the rest straight on: in third gear, one across and two ahead.
        case BotMove::Kind::LaneShift: return neighborAt(sideCell(stance, move.side), cells - 1, stance.yaw);
    }
    return nullptr;
}

void steer(Bot& bot, const MoveOffer& offer, const Node& from) {
    bot.gear += offer.move->gearChange;
    // A lane shift ends aslant of the car, yet the car keeps its heading.
    if (offer.move->kind != BotMove::Kind::LaneShift && offer.move->gearChange == 0) {
        bot.angle = Angle(from.Position, offer.target->Position);
    }
}

void dropHastyMoves(MoveOffers& offers) {
    for (const char* name :
         {"forward", "forwardUp", "forwardLeft", "forwardLeftUp", "forwardRight", "forwardRightUp"}) {
        // Checked before each name, since a name removes at most one offer: of forward and
        // forwardLeft, the latter stays.
        if (offers.size() < 2) return;
        std::erase_if(offers, [name](const MoveOffer& offer) { return offer.move->name == name; });
    }
}

}  // namespace vx
