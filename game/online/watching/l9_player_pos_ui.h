// The spectator's leaderboard: six rows behind a shutter.
#pragma once

#include <array>
#include <string>

#include "engine/core/color.h"
#include "engine/scene/scene.h"

namespace vx {

class L9_PlayerPos_UI final : public Component {
public:
    static constexpr int kRows = 6;
    /// How far above the panel's middle the row of that race position lies.
    static constexpr float slotHeight(int position) { return 300 - 100 * static_cast<float>(position); }

    /// Each has the parts "color", an image, and the texts "place", "team", "driver", "lap", "fuel" and "reward".
    std::array<Ref<Object>, kRows> PlayerPosition_R;
    /// What the shutter shows and hides.
    Ref<Object> board;
    /// An image, with its text as the part "Label".
    Ref<Object> Shutter_Button;
    // The sample row, which the space bar fills.
    int UI_Pos = kRows;
    int P_Position = kRows;
    Color Assigned_Color = kWhite;
    bool isShow = false;

    /// Rows count from 1. One that does not exist is passed over, here and below.
    void UpdatePlayerData(int UI_Position, Color Player_Color, int Currunt_Position, const std::string& Team_Name,
                          const std::string& Driver_Name, int Currunt_Lap, float Fuel_Left, float Expected_Reward);
    void UpdateUIPosition(int playerNo, int position);
    void ShutterBtn();

private:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace vx
