// Moves two pictures of the loading scene up or down, each between its limits.
#pragma once

#include "engine/scene/component.h"

namespace vx {

class UiRect;

class LoadingAnimContoller : public Component {
public:
    Ref<UiRect> Top_Rect, Bottom_Rect;
    /// Heights at the factors 0 and 1.
    float Top_Min = 0, Top_Max = 0, Bottom_Min = 0, Bottom_Max = 0;
    /// The factor that is applied every frame.
    float RangeMultiplyer = 0;

    /// At 0 or below nothing moves.
    void Animate(float load_percentage);

private:
    void onUpdate() override { Animate(RangeMultiplyer); }
};

}  // namespace vx
