// The car of the lessons and tutorials: no rivals, laps or pit stops, and one attempt that ends in a win or a wreck.
//
// A move goes: press -> the rig judges the path -> the glide, if it is valid -> `Reset_Path_Detector` closes it.
// By itself this class drives freely; the virtual functions are where a lesson steps in.
#pragma once

#include <optional>

#include "game/race/car/car_core.h"

namespace vx {

class LessonDetector;
class LessonDisplay;

/// What most lessons' cars share. Copy it and change what differs.
inline constexpr CarRules kLessonCarRules{.fuel = 56, .sixthGearReverses = true, .lastTimerStep = kTimeOutLight};

/// Why a lesson let a press do nothing. The press costs nothing, and the coach tells the player why.
enum class Refusal {
    /// The script asks for another button.
    NotThisStep,
    /// The gear changes only between moves, and the car has not moved yet.
    ShiftBeforeFirstMove,
    /// The turn buttons are gone in a move with a shift.
    TurnAfterShift,
    /// The lane buttons are gone with the damage of the motor.
    LaneShiftLost,
    /// The lesson is played with the pointer.
    PointerOnly,
    /// A press counts only once the car stands: one made while it glides is dropped.
    StillMoving,
};

struct RefusedPress {
    std::string button;
    Refusal why = Refusal::NotThisStep;
    /// In real seconds.
    double at = 0;
};

class LessonCar : public CarCore {
public:
    static Ref<LessonCar> ins() { return instanceOf<LessonCar>(); }

    /// From the wreck to the camera that films it: far enough that the track around shows too, and not only the grass
    /// that the car has run onto.
    Vec3 CrashCamDistance{4, 5, -5.5f};
    /// The trigger that wins, hidden until the lesson allows it; and the glow around the gear. Either may be missing.
    Ref<Object> WP_Win_1_2, GearGlow_21;
    /// The time taken at the sector trigger; 0 before it.
    float RaceTime_Record = 0;
    /// Why the attempt ended, shown under `EndGame_Message`.
    std::string EndGame_Reason;

    void Steering_Btn_Call(const std::string& ButtonName) override;
    void TopViewButton() override;
    void Move_Car() override;
    void Reset_Path_Detector() override;
    void Reset_Position_AfterCrash() override;
    /// Only the first ending of an attempt counts, and its message is the one shown.
    void EndGame() override;
    /// The path just laid crosses a curb, and now ends before it. Once a move; by default it ends the attempt.
    virtual void onCurbAhead();
    /// First gear, as if the last move had been made in it.
    void resetGear();
    /// The press refused in the last few seconds, if any. A press that acts forgets it, and one made while the car
    /// moved is forgotten once the car stands.
    const RefusedPress* recentRefusal() const;

protected:
    explicit LessonCar(const CarRules& rules) : CarCore(rules) {}

    void onStart() override;
    void onLateUpdate() override;
    void onTriggerEnter(Object& other) override;
    void readKeys() override;
    void onKeyRefused(const std::string& ButtonName) override;
    void Reset_Tyer_Rotation() override;
    /// The lesson's step and the button that glows, "-" for none: what the player is asked for.
    std::string turnStateTail() const override;

    static LessonDisplay& lesson();
    LessonDetector& rig() const;

    // A press that was not refused

    virtual void handlePress(const std::string& ButtonName);
    /// By default it drives, and uses fuel.
    virtual void pressMove(const MoveButton& move);
    /// `change` is 1 for "S" and -1 for "B". By default it shifts.
    virtual void pressGear(int change) { shiftGear(change); }
    /// Lights the button, steers, lays the path and counts the cells into the speed figure.
    void drive(const MoveButton& move);
    void shiftGear(int change, bool keepsTurns = false);
    void useFuel();
    void refuse(std::string button, Refusal why);

    /// Once for each glide, also for one that a curb has cut short: ask `IsGameEnd`.
    virtual void onMoveEnd() {}
    /// The view button has been pressed at the last step of the script.
    virtual void closeLesson();
    /// By default curbs and other cars.
    virtual bool crashesInto(const Object& other) const;

    /// Unless the attempt is over: moves the player on after the win, opens the next level and calls `onWin`.
    void win();
    /// Pays, reports and shows the winner pop-up.
    virtual void onWin() = 0;
    /// Files the sector time under that lap, if there is one of at most `slowest`.
    void fileRaceTime(int lap, float slowest) const;

    /// `EndGame` with another message, and the reason that explains it.
    void lose(std::string message, std::string reason);
    void LastMessageL1() const;

private:
    void timeSector();

    std::optional<RefusedPress> refused_;
    Routine wait_endgame(std::string message);
};

}  // namespace vx
