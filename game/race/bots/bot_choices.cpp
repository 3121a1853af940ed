/*
 * Tries the moves of kBotMoves in turn: each must end on a node, lie on the path where that is
 * asked, and pass the rules on gear, garage and wrong side. The list is then thinned by dropping
 * the farther of two turns and, off the path, the hasty moves. It keeps the table's order and may
 * be empty.
 */
#include "game/race/bots/bot_choices.h"

#include <algorithm>

namespace vx {
namespace {

using Kind = BotMove::Kind;

constexpr int kTopBotGear = 4;

bool allowsLaneShift(const BotMove& move, const Stance& stance, bool sideCellUsable) {
    const bool toRight = move.side > 0;
    if (move.gearChange == 0) return !toRight || stance.gear < kTopBotGear;
    if (stance.node->nodeName == "garage") return false;
    // An up-shift may go to either side; a down-shift goes only to the right, and only from third
    // gear up.
    return move.gearChange > 0 || (toRight && stance.gear >= 3 && sideCellUsable);
}

bool allows(const BotMove& move, const BotSituation& situation, bool sideCellUsable) {
    const Stance& stance = situation.stance;
    const int newGear = stance.gear + move.gearChange;
    if (newGear < 1 || newGear > kTopBotGear) return false;
    switch (move.kind) {
        case Kind::Straight: return move.gearChange < 0 || !situation.wrongSide;
        // On the wrong side a car turns only in first gear; above that, the straight down-shift
        // stays open to it.
        case Kind::Turn: return stance.node->nodeName != "garage" && !(situation.wrongSide && stance.gear >= 2);
        case Kind::LaneShift: return allowsLaneShift(move, stance, sideCellUsable);
    }
    return false;
}

void dropFartherTurn(MoveOffers& offers, const Node& reference) {
    const auto turnTo = [&](int side) {
        return std::ranges::find_if(offers, [side](const MoveOffer& offer) {
            return offer.move->kind == Kind::Turn && offer.move->side == side;
        });
    };
    const auto left = turnTo(-1);
    const auto right = turnTo(+1);
    if (left == offers.end() || right == offers.end()) return;
    const float lead =
        distance(right->target->Position, reference.Position) - distance(left->target->Position, reference.Position);
    // With the right turn ending 3 away and the left 2, the lead is 1 and the right one goes. A
    // tie keeps both.
    if (lead != 0) offers.erase(lead > 0 ? right : left);
}

}  // namespace

MoveOffers AvailableValidMoves(const BotSituation& situation, const NodeList& path, bool onPath) {
    MoveOffers offers;
    for (const BotMove& move : kBotMoves) {
        const Node* target = targetOf(move, situation.stance);
        if (!target || ((onPath || move.gearChange > 0) && !contains(path, target))) continue;
        const bool sideCellUsable = !onPath || contains(path, sideCell(situation.stance, move.side));
        if (allows(move, situation, sideCellUsable)) offers.push_back({&move, target});
    }
    if (situation.wrongSide && situation.reference) dropFartherTurn(offers, *situation.reference);
    if (!onPath) dropHastyMoves(offers);
    return offers;
}

}  // namespace vx
