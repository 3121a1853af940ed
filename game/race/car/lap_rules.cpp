#include "game/race/car/lap_rules.h"

#include <cstdlib>

namespace vx {
namespace {

/// Piece numbers this far apart lie on either side of the start.
constexpr int kJumpOverStart = 11;

}  // namespace

int tokensAfterStep(int tokens, int fromPiece, int toPiece, int pieceCount) {
    const int step = toPiece - fromPiece;
    tokens += std::abs(step) < kJumpOverStart ? step : step > 0 ? -1 : 1;
    return toPiece == pieceCount - 1 && tokens >= kJumpOverStart ? pieceCount - 2 : tokens;
}

std::optional<float> sectorTime(int sector, float lapLength, float speed) {
    if (speed <= 0) return {};
    return (sector == 1 ? schoolPace::kFirstSectorLength : sector == 2 ? 1250 : lapLength) / speed;
}

}  // namespace vx
