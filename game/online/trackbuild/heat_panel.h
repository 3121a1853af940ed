// What the building scene knows of the player's online heats: it takes the heat reached from the web service, and lists
// the places and prizes of those raced. Each of its controls may be left out.
#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/track/heat_rows.h"

namespace vx {

class Text;

/// The worst place that passes that heat.
int PassingMinPos(int subLvl);

class HeatPanel final : public Component {
public:
    HeatRows heats;
    Ref<Object> btnNextHeat;
    Ref<Object> btnRestartHeat;
    Ref<Text> txtTotalWinnings;
    Ref<Text> PAB_txt;

    void request();

private:
    void LoadHeatSuccess(const std::string& response);
    void LoadHeatFail(const std::string& resp);
    void listRacedHeats(const Json& heatState);
    void offerRestart();
};

}  // namespace vx
