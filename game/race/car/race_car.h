// The car of the real races: fuel, tyres and the pit, crashes with motor damage, laps, sectors and strat parts.
//
// A move goes: press -> the rig lays and judges the path -> the glide, with cell entries and crashes on the way ->
// `Reset_Path_Detector` closes it. One file holds each concern; the virtual functions are where the modes differ.
#pragma once

#include "game/app/modes.h"
#include "game/race/car/car_core.h"

namespace vx {

inline constexpr int kRainTyres = 1;
inline constexpr int kCloudTyres = 2;
inline constexpr int kSunTyres = 3;

struct RaceCarRules {
    CarRules core;
    /// Tyres, the pit lane and the pit box.
    bool hasPit = true;
    /// The pit lane cuts the gear to 1 when the car enters it, and holds it there while the car stays.
    bool pitLaneCutsGear = true;
    bool pitLaneHoldsGear = true;
    bool countsPitStops = true;
    /// Moves, crashes and laps go into the race recording.
    bool records = true;
    /// "B" lights up even when it is refused before the first move.
    bool lightsRefusedBrake = true;
    /// `TopViewButton` lights its button and counts the view; otherwise the "TV" press does.
    bool viewButtonCounts = true;
    /// A lap needs a minimum of moves, and tokens count one that the line has missed.
    bool checksLaps = true;
    bool dryBotsAreBehind = true;
};

class RaceCar : public CarCore {
public:
    static Ref<RaceCar> ins() { return instanceOf<RaceCar>(); }

    /// `DS_LVL` as the race began.
    Mode DS_Level = Mode::DontCrash;
    bool IsTimeTrial = false;
    int Tyer_Type = kRainTyres;
    /// Closes the pit exit. It may be missing.
    Ref<Object> BlockPit_GO;
    Ref<Object> PreviousPolygon;
    /// After a crash or the pit entry, "S" gains nothing until the next move.
    bool CheckSpeederAfterCrash = false;

    /// The lap on show: the first crossing of the line makes it 1, and `maxLaps` is the finish.
    int MyCurrentLap = 0;
    /// The lap under which the statistics are filed. It only rises.
    int ActualLap = 1;
    bool IsLapUpgradAllowed = false;
    /// Pieces of progress since the last lap count.
    int tokenDisplacement = 0;
    int SuccessMoveCount = 0;

    void Steering_Btn_Call(const std::string& ButtonName) override;
    void Reset_Path_Detector() override;
    void Reset_Position_AfterCrash() override;
    void EndGame() override;
    void TopViewButton() override;

    /// `fromRestFunc`: the call comes from the end of the move, which need not run again.
    virtual void CrashRules(bool fromRestFunc);
    void Change_Tyers(int Tyer);
    void Refill_Fuel();
    void WrongTyerTxt(bool Show);
    /// The weather asks for other tyres than those fitted.
    bool hasWrongTyres() const;
    /// The player's fastest whole lap of this race, in seconds; 0 before the first.
    float bestLapTime() const { return bestLapTime_; }
    /// Shows the place among the bots.
    virtual void CalculateMyPosition();
    /// A lap's time at the present speed figure.
    float CalculateMyTime() const;

protected:
    enum class LapSource { Line, Tokens };

    explicit RaceCar(const RaceCarRules& rules) : CarCore(rules.core), rules_(rules) {}

    void onStart() override;
    std::string turnStateTail() const override;
    void onTriggerEnter(Object& other) override;
    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;

    bool isInPitLane() const;
    void leavePitBox();
    /// Does nothing in a mode without them.
    static void resetStratParts();

    // A press

    /// The tank is empty at a press. `stopDry` is the usual start.
    virtual void onRunDry() = 0;
    void stopDry();
    virtual void afterMovePress() { Move_Indicator_Activate(); }
    /// After every press that was not refused, and after its recording.
    virtual void pressTail(const std::string& /*ButtonName*/) {}

    // The end of a move, and crashes

    /// Once for each move that was driven to its end, before the strat parts are reset.
    virtual void onMoveEnd() {}
    /// Whether the other car stands on the cell where this move would end.
    virtual bool blocksDestination(Object& otherCar, Vec3 destination) const;
    /// Whether ending a move beside the other car is a crash.
    virtual bool isParked(Object& otherCar) const;
    /// The damage has been counted and is on show.
    virtual void onCrash() {}
    virtual void showEndPanel();
    /// The yaw that leads out of the pit box.
    virtual float pitExitYaw() const;

    // Laps

    /// `MyCurrentLap` has changed: shows it, finishes the race at the last lap, and begins a new lap.
    virtual void onLapChanged(LapSource source);
    virtual void TimeTrialCompleteAction() {}
    /// The last lap is counted. Runs once.
    virtual void onFinish() = 0;
    /// Ends the race if this was the last lap.
    void finishIfDue();
    /// A lap count has been reached for the first time. The closed lap's records are filed, and `ActualLap` is still
    /// its number; `startLap` moves on.
    virtual void onNewLap() = 0;
    void closeLapIfNew();
    void startLap();
    /// The tokens that make a lap, and those left after one that ends on `piece`.
    virtual int tokensPerLap() const { return pieceCount(); }
    virtual int tokensAfterLap(int piece) const { return piece - 1; }
    /// The children of "Track".
    static int pieceCount();
    int placeAmongBots() const;

    // Sectors

    virtual bool earnsLaneRecord() const { return true; }
    virtual void onSectorTime(int /*sector*/, float /*time*/) {}

private:
    bool handlePress(const std::string& ButtonName);
    void pressMove(const MoveButton& move);
    bool pressGearUp();
    bool pressGearDown();
    void pressView();
    void countView();
    void useFuel();
    void countMove(const MoveButton& move);
    void paySuccessBonus();
    void record(const std::string& action, Vec3 from, Vec3 to);

    void closeMove();
    bool hasStoppedBadly() const;
    void hitCurb(Object& curb);
    void meetCar(Object& otherCar);
    Routine wait_endgame();

    void enterCell(Object& cell);
    void enterPitBox();
    Routine rotateinpit();
    void faceOutOfPit();

    void crossLine();
    void countLapByTokens();
    void timeSector(Object& trigger);
    void fileSectorTime(int sector, float time);

    RaceCarRules rules_;
    TaskHandle pitTurn_;
    float bestLapTime_ = 0;
};

}  // namespace vx
