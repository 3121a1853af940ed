// The end of a grand-prix heat: the podium with its prizes, the table of results and the player's statistics.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/scene.h"

namespace vx {

class BotController;
class Text;

struct HeatPodium {
    Ref<Object> VictoryPodio_Popup;
    /// On it: the next-heat button, and the sign that the recording is being uploaded.
    Ref<Object> nextHeatButton, uploadProgress;
    /// First, second and third place.
    std::array<Ref<Text>, 3> L8_Player_Txt;
    /// Over each of those: the name of the bot in that place, as the results call it; empty for the player's place.
    std::array<Ref<Text>, 3> placeNames;
    Ref<Object> AllStats;
    /// On it: the player's place and the prize.
    /// A row (name, place) for each racer, from the first place down.
    std::vector<Ref<Object>> resultRows;
    Ref<Text> resultPlace, resultPrize;
    Ref<Object> StatsPanel;
    /// Holds `statsLapRows`, a row (number, time, moves) for each lap, from the first down.
    Ref<Object> statsLaps;
    std::vector<Ref<Object>> statsLapRows;
    Ref<Text> statsPos, statsVCEarned, statsVCBalance, statsCrashes, statsStratparts;

    /// `pos` is the player's place, and `reached` the cars that have finished, in the order in which they did.
    void show(int pos, const std::vector<Ref<Object>>& reached);
    /// The service pays the prize from the statistics that the heat sends as it ends, so the statistics show the
    /// balance that it holds after that, and none before. Only a player on the podium has the statistics filled.
    void showBalance(float balance) const;
    void hideUploadProgress() const;
    void BtnShowStats() const;

private:
    void NextHeat_Btn_Active(int MyHeatPosition) const;
    void UpdatePlayerStats(int pos, float vcEarned, const std::vector<Ref<BotController>>& bots) const;
    void UpdateMyStats(int pos, float vcEarned) const;
    void UpdateLapStats() const;

    bool onPodium_ = false;
};

}  // namespace vx
