// The five move buttons, and the arithmetic of turning.
#pragma once

#include <array>
#include <string_view>

namespace vx {

inline constexpr float kTurnAngle = 60;

enum class MoveKind { Straight, LaneShift, Turn };

struct MoveButton {
    std::string_view name;
    MoveKind kind;
    /// -1 left, 0 straight on, 1 right.
    int side;
    std::string_view forwardPath;
    std::string_view reversePath;

    bool isLeft() const { return side < 0; }
    std::string_view path(bool inReverse) const { return inReverse ? reversePath : forwardPath; }
};

inline constexpr std::array<MoveButton, 5> kMoveButtons{{
    {"F", MoveKind::Straight, 0, "F", "Rear_F"},
    {"L1", MoveKind::LaneShift, -1, "LF", "Rear_L"},
    {"R1", MoveKind::LaneShift, 1, "RF", "Rear_R"},
    {"L2", MoveKind::Turn, -1, "L", "Rear_L"},
    {"R2", MoveKind::Turn, 1, "R", "Rear_R"},
}};

/// None for a button that is no move.
const MoveButton* findMoveButton(std::string_view name);

/// The nearest multiple of `step`, halves down. A yaw more than a step outside the circle is left as it is, and 360
/// stays 360.
float roundedYaw(float yaw, float step);

}  // namespace vx
