// What a computer driver knows of its car, and the moves that it can make on the node graph.
#pragma once

#include <array>
#include <string_view>

#include "game/race/bots/node.h"

namespace vx {

struct Bot {
    /// The cells that a move covers.
    int gear = 1;
    int fuel = 55;
    /// The heading that the car turns to.
    float angle = 180;
};

struct BotMove {
    enum class Kind { Straight, Turn, LaneShift };

    /// As the race recording stores it.
    std::string_view name;
    Kind kind;
    /// -1 left, +1 right.
    int side;
    int gearChange;
};

/// In the order in which a driver considers them.
inline constexpr std::array<BotMove, 11> kBotMoves{{
    {"forward", BotMove::Kind::Straight, 0, 0},
    {"forwardUp", BotMove::Kind::Straight, 0, +1},
    {"forwardDown", BotMove::Kind::Straight, 0, -1},
    {"right", BotMove::Kind::Turn, +1, 0},
    {"left", BotMove::Kind::Turn, -1, 0},
    {"forwardRight", BotMove::Kind::LaneShift, +1, 0},
    {"forwardRightUp", BotMove::Kind::LaneShift, +1, +1},
    {"forwardRightDown", BotMove::Kind::LaneShift, +1, -1},
    {"forwardLeft", BotMove::Kind::LaneShift, -1, 0},
    {"forwardLeftUp", BotMove::Kind::LaneShift, -1, +1},
    {"forwardLeftDown", BotMove::Kind::LaneShift, -1, -1},
}};

/// Where a car stands when it chooses a move.
struct Stance {
    const Node* node = nullptr;
    float yaw = 0;
    int gear = 1;
};

struct MoveOffer {
    const BotMove* move;
    const Node* target;
};
using MoveOffers = std::vector<MoveOffer>;

/// A whole degree in [0, 350]; what lies above that counts as north.
float normalizeAngle(float angle);
/// The nearest of the six directions of the cells.
float latticeHeading(float yaw);

/// The neighbour that a lane shift to that side passes first.
const Node* sideCell(const Stance& stance, int side);
/// Where the move ends, or none when it leaves the track.
const Node* targetOf(const BotMove& move, const Stance& stance);
/// Gives the bot the gear and heading with which it ends a move from `from`.
void steer(Bot& bot, const MoveOffer& offer, const Node& from);
/// Off its path a driver would rather slow down or turn: drops the other moves, but never the last offer.
void dropHastyMoves(MoveOffers& offers);

}  // namespace vx
