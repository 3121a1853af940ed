// The player's own car in an online race: a time trial driven alone, then a race in the room's turn rounds. The room
// owns the turn and its clock; the car shows them on its lights, and tells the room all that it does.
#pragma once

#include "game/race/car/race_car.h"
#include "game/race/pathrig/online_rig.h"
#include "game/race/strat_piece.h"

namespace vx {

/// The defaults are those of the heats.
struct OnlineCarRules {
    /// The step of the turn clock, which counts from 9 down to 0, at which the warning sounds.
    int warningStep = 4;
    /// Otherwise the top view's move buttons catch up with the dashboard when that view opens.
    bool movesHiddenButtons = false;
    /// Passing the pit lane's ends above gear 3 counts as one more move in the speed figure.
    bool pitEndsCountAsMoves = true;
};

class OnlineCar : public RaceCar {
public:
    static Ref<OnlineCar> ins() { return instanceOf<OnlineCar>(); }

    bool IsMoving() const;
    /// Forgets the time trial, wherever that ended. The car stands on its grid cell by now.
    void Initialize();
    /// From `Initialize` on.
    bool hasRaceBegun() const { return raceBegun_; }

    void Steering_Btn_Call(const std::string& ButtonName) override;
    bool acceptsPress(const std::string& ButtonName) const override;
    void TopViewButton() override;
    void Calculate_Speed(int CurruntSpaces) override;
    void CrashRules(bool fromRestFunc) override;
    void Reset_Position_AfterCrash() override;
    /// The room shows the position.
    void CalculateMyPosition() override {}

    // The turn lights

    /// A round has begun.
    void Move_Indicator_Activate(bool isExtraTurn = false) override;
    /// The turn is passed.
    void Move_Indicator_Deactivate();
    void UpdateTimeIndicater(float time, float maxTime);

    /// Ends the time trial with that time, or with `kLargestFloat` for none.
    void endTimeTrial(float time);
    /// Fills the results panel from the room's tables.
    void UpdateRaceCompleteDialog();

protected:
    explicit OnlineCar(const OnlineCarRules& rules);

    /// Tells the room, and files the place and the prize.
    virtual void RaceCompleteAction();

private:
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Object& other) override;
    bool movesTopViewButtons() const override;

    void dropTrialState();
    void fileUnfinishedTrial();

    bool isOpenTo(const std::string& ButtonName) const;
    void onRunDry() override;
    void afterMovePress() override {}
    void pressTail(const std::string& ButtonName) override;
    void onMoveEnd() override;
    void sendMove(Vec3 from, Vec3 to, StratPiece part);

    bool blocksDestination(Object& otherCar, Vec3 destination) const override;
    bool isParked(Object& /*otherCar*/) const override { return false; }
    void onCrash() override;

    void onLapChanged(LapSource source) override;
    void TimeTrialCompleteAction() override;
    void onNewLap() override;
    void onFinish() override { RaceCompleteAction(); }
    int tokensAfterLap(int piece) const override { return piece; }
    void SendMoveOnDestination();
    void ShowRaceCompleteDialog();
    /// Tells the others of the gear and the fuel when they have changed: both as a move starts and ends and after a
    /// crash, and otherwise the fuel alone, which changes at the start and in the pit.
    void publishFigures(bool gearToo);
    void onSectorTime(int sector, float time) override;

    const OnlineCarRules onlineRules_;
    /// Frames since the position was last worked out.
    int posUpdateDelay = 0;
    /// The part that was selected when the button went down, before the move used it up.
    StratPiece partAtPress_ = StratPiece::NONE;
    bool raceBegun_ = false;
    /// The trial lap's time as the car reached the line, which the lap boards show and the statistics file.
    std::optional<float> trialLapTime_;
    /// What the others were last told of the gear and the fuel.
    std::optional<std::pair<int, int>> publishedFigures_;
};

/// The car of the heats, the private rooms and the grand-prix events.
class Ryn_CarController final : public OnlineCar {
public:
    using Detector = Ryn_PathDetector;
    using Trigger = Ryn_WP_Detector;
    using Follower = Ryn_CarPathFollow;
    using Button = Ryn_ButtonCall;

    Ryn_CarController() : OnlineCar({}) {}

private:
    void RaceCompleteAction() override;
};

/// The car of the ticket rooms.
class TR_CarController final : public OnlineCar {
public:
    using Detector = TR_PathDetector;
    using Trigger = TR_WP_Detector;
    using Follower = TR_CarPathFollow;
    using Button = TR_ButtonCall;

    TR_CarController() : OnlineCar({.warningStep = 2, .movesHiddenButtons = true, .pitEndsCountAsMoves = false}) {}
};

}  // namespace vx
