// The race display of the online races. To the shared display it adds the time-trial table, the results and the podium.
#pragma once

#include <array>
#include <vector>

#include "game/race/control/race_display.h"

namespace vx {

class OnlineDisplay : public RaceDisplay {
public:
    static Ref<OnlineDisplay> ins() { return instanceOf<OnlineDisplay>(); }

    Ref<Object> TimetrailPanel;
    /// On that panel: the table that holds `trialRows`, rows of place, name and time from the pole down, and the
    /// master's button that starts the race.
    Ref<Object> result, btnRace;
    std::vector<Ref<Object>> trialRows;

    /// Up from the player's finish until the podium. Its child "MainMenu_Btn" starts hidden.
    Ref<Object> resultsPanel;
    /// "Finished", or the word for a race that nobody finished.
    Ref<Text> resultsTitle;
    Ref<Text> txtResultPositions, txtResultNames;

    Ref<Object> VictoryPodio_Popup;
    /// First, second and third place.
    std::array<Ref<Text>, 3> txtPosName, txtPosReward;

    /// Rebuilds the table, publishes the player's place and offers the master the start once every racer has a time.
    /// Call it whenever a time arrives or a racer leaves. Once the race has begun it does nothing.
    void UpdateTimetrialResults();
    virtual void ShowVictoryPodio();
    /// What that place is worth in this race.
    virtual float prizeOf(int place) const = 0;
    /// The time-trial table or the results are up, so the player does not drive.
    bool isWaiting() const;

    void EndGame_UI(const std::string& EndMassage) override;
    /// The room's server is gone: the panel says so in `words`, and its button leads back to the room list.
    void connectionLost(const std::string& words);
    void Main_Menu_Btn();

protected:
    OnlineDisplay() : RaceDisplay({.soundReplaces = false, .holdsForQuestions = false}) {}

private:
    void onRaceStart() override { onMotorRepaired(); }
    void onWeatherChanged() override;
    void onMotorRepaired() override;
    std::string pitExitMove() const override;

    bool connectionLost_ = false;
};

/// The display of the heats, the private rooms and the grand-prix events.
class Ryn_GameController final : public OnlineDisplay {
public:
    static Ref<Ryn_GameController> ins() { return instanceOf<Ryn_GameController>(); }

    /// On the podium of a grand-prix event: how to enter the next stage, and the panel with the coupon.
    Ref<Text> raceCompleteText;
    Ref<Object> messagePanel;
    Ref<Text> messageText;

    void ShowVictoryPodio() override;
    float prizeOf(int place) const override;
    /// The player has finished a grand-prix-event race.
    void GPE_Race_Complete();

private:
    void showRaceCompleteTime();
    void askForCoupon();
    void GPE_couponWinner_Success(const std::string& response);
    void GPE_couponWinner_fail(const std::string& response);

    /// The discount that the player's place has earned.
    std::string gpe_postionText;
    /// As the player finished, and how often the coupon has been asked for since.
    int couponPlace_ = 0;
    int couponAsks_ = 0;
};

/// The display of the ticket rooms.
class TR_GameController final : public OnlineDisplay {
public:
    float prizeOf(int place) const override;
};

}  // namespace vx
