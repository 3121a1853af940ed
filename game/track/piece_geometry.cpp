/*
 * Rounds positions to lattice points and tells from level distances and headings whether two
 * places could be neighbours.
 */
#include "game/track/piece_geometry.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

int indexOf(float steps, Rounding rounding) {
    // Floors before converting, so -0.2 becomes -1 and not 0.
    return roundToInt(rounding == Rounding::Down ? std::floor(steps) : steps);
}

}  // namespace

Vec3 snapPosition(Vec3 position, SnapRule rule, float xStep, float zStep) {
    const int column = indexOf(position.x / xStep, rule.column);
    const int row = indexOf(position.z / zStep, rule.row);
    // The shift follows the rounded row and is added after the column is rounded. With steps of 2
    // and 1, x 5.9 in row 2 gives 5 when rounding down and 7 when rounding to nearest.
    const float shift = row % 2 == 0 ? xStep / 2 : 0;
    return {static_cast<float>(column) * xStep + shift, position.y, static_cast<float>(row) * zStep};
}

float levelDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool isStraightDistance(float distance) { return distance >= 0.05375995f && distance <= 0.05382685f; }

bool isBentDistance(float distance, BentWindow window) {
    // A distance of 0.0474201 is bent in the wide window only.
    return distance >= (window == BentWindow::Wide ? 0.04742f : 0.04742025f) && distance <= 0.04748765f;
}

bool isBentHeading(int degrees) { return std::ranges::find(kBentHeadings, degrees) != kBentHeadings.end(); }

bool isValidLanePiece(Vec3 newLanePosition, Vec3 prevLanePosition) {
    const float distance = levelDistance(newLanePosition, prevLanePosition);
    return isStraightDistance(distance) || isBentDistance(distance, BentWindow::Wide);
}

}  // namespace vx
