// The heat screen of the level-8 grand prix. It shows how far the web service says the player has come, starts the next
// of the five heats through the scene's track builder, and opens the replays of the heats already raced.
#pragma once

#include <array>
#include <string>

#include "contract/levels.h"
#include "engine/scene/scene.h"
#include "game/track/heat_rows.h"

namespace vx {

class Button;
class Text;

class L8_GPController final : public Component {
public:
    static constexpr int kHeats = levels::kGrandPrixHeats;

    /// The worst place that passes a heat.
    static int PassingMinPos(int subLevel);
    /// The first heat, before which the player builds the track that every heat is raced on.
    static constexpr bool buildsTrack(int heat) { return heat <= levels::kFirstGrandPrixHeat; }

    /// Covers the screen while a request runs.
    Ref<Object> loadingScreen;
    Ref<Text> txtTotalWinnings, txtMyBalance, txtGPMessage;
    HeatRows gpRounds = HeatRows(kHeats);
    Ref<Object> btnNextHeat, btnRestartHeat;
    /// The replay panel with its button for each heat, and its notice that there is no recording.
    Ref<Object> MovesHistory;
    std::array<Ref<Button>, kHeats> heatButtons;
    Ref<Object> HistoryMessage;
    /// The heat state has arrived.
    bool isReady = false;

    void StartNextHeat();
    void RestartHeat();
    void Moves_History_Btn(bool show);
    void Heat_Btn_Call(int ds_sub_lvl);
    void Load_Level(int level);

private:
    void onStart() override;
    void LoadHeatLevel();
    void LoadHeatSuccess(const std::string& response);
    void LoadHeatFail(const std::string& resp);
    /// The service pays a heat's prize when the heat's statistics arrive, so the balance is asked for again.
    void showBalance(const std::string& response);
    void showResults(const Json& heatState);
    void LoadHistorySuccess(const std::string& response);
    void LoadHistoryFail(const std::string& error);
};

}  // namespace vx
