// Where everything lies on the dashboard. A unit is a pixel of a 720-line screen; the origin is the middle of the
// screen's lower edge, with y up.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "content/kit/theme.h"
#include "engine/core/rect.h"
#include "game/race/car/car_fittings.h"

namespace vx::dashboard {

inline constexpr float kScreenLines = 720;
/// On a narrower screen the dashboard shrinks, to leave the wheels in sight.
inline constexpr float kLeastScreenWidth = 1180;

struct Button {
    std::string_view name;
    /// The car's field for it; none for the mirrors.
    Ref<Object> CarFittings::* field;
    Vec2 center;
    float radius;
    Color color;
    const char* key;
    /// Written on a face that has no picture.
    const char* caption = nullptr;
};

inline constexpr std::array<Button, 11> kButtons{{
    {"L2", &CarFittings::Turn_Left_Btn_L2, {-156, 48}, 36, theme::kSelection, "A"},
    {"L1", &CarFittings::Switch_Lan_Left_Btn_L1, {-78, 48}, 36, theme::kSelection, "Q"},
    {"F", &CarFittings::Forward_Btn_F, {0, 48}, 36, theme::kSelection, "W"},
    {"R1", &CarFittings::Switch_Lan_Right_Btn_R1, {78, 48}, 36, theme::kSelection, "E"},
    {"R2", &CarFittings::Turn_Right_Btn_R2, {156, 48}, 36, theme::kSelection, "D"},
    {"B", &CarFittings::Brake_Btn_B, {-242, 48}, 36, theme::kAccent, "F"},
    {"S", &CarFittings::Speed_Btn_S, {242, 48}, 36, theme::kGo, "R"},
    {"TV", &CarFittings::TV_Btn, {-146, 121}, 30, theme::kMuted, "SPACE", "TV"},
    {"SP", &CarFittings::SP_Btn, {146, 121}, 30, theme::kGold, "TAB", "SP"},
    {"LeftMirror", nullptr, {-213, 116}, 28, theme::kMuted, "Z"},
    {"RightMirror", nullptr, {213, 116}, 28, theme::kMuted, "X"},
}};

/// The plate reaches below the screen, so that no edge shows when it turns with the steering.
inline const Rect kPlate{{-304, -130}, {304, 178}};
inline const Rect kScreen{{-104, 90}, {104, 146}};

inline constexpr float kLightRadius = 7;
/// The six turn lights lie left to right in the order in which they go out, and then the time-out light.
constexpr Vec2 lightCenter(int light) { return {-78.f + 26.f * static_cast<float>(light), 159}; }

}  // namespace vx::dashboard
