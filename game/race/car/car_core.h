// What the player's car is in every mode: its gear box, steering, button groups, views, turn lights and speed figure.
// How a press becomes a move, and what a crash or a lap means, is left to the families that derive from it.
//
// A mode's car is a rule record and a few overrides. Its partners read and write the public fields.
#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/race/car/car_fittings.h"
#include "game/race/car/chase_camera.h"
#include "game/race/car/gear_box.h"
#include "game/race/car/moves.h"

namespace vx {

class GameStats;
class PathDetector;
class PathFollow;
class RaceDisplay;

inline constexpr float kFullTank = 55;
/// The last of the seven turn lights.
inline constexpr int kTimeOutLight = 6;

// The groups of `Deativate_Steering_Btn`.
inline constexpr int kTurnButtons = 0;
inline constexpr int kLaneShiftButtons = 1;
/// Every move button, with the gear put back to that of the turn's start.
inline constexpr int kAllMoveButtons = 2;

struct CarRules {
    float fuel = kFullTank;
    bool sixthGearReverses = false;
    /// The share of a turn's remaining angle made in a second, and the seconds that a turn lasts.
    float turnEasing = 6;
    float turnWait = 0.5f;
    /// The step of the turn timer, a second each, at which the turn is lost. At `kTimeOutLight` it just stops.
    int lastTimerStep = 8;
    /// How fast the wreck spins at the end of a level.
    float rollFactor = 0.05f;
    CameraRules camera;
};

class CarCore : public Component, public CarFittings {
public:
    static Ref<CarCore> ins() { return instanceOf<CarCore>(); }

    Ref<PathFollow> CarMovement_SCR;
    Ref<PathDetector> Path;
    /// The verdict of the waypoint that reported last.
    bool IsValidMove = false;

    /// The cells that the next move covers; 0 is one cell backwards. Change it with `setGear`.
    int Gear_Multiplyer = 1;
    bool IsRearGear = false;
    /// The gear in which the turn began, and the highest and lowest that it allows.
    int CG = 1, NG = 2, PG = 0;
    bool IsTurnAllowed = true;
    bool IsLaneShiftAllowed = true;
    /// Accepted move presses. Gears cannot be changed before the first.
    int MoveCounter = 0;
    /// Fuel units.
    float Allowed_Move_Count = kFullTank;

    /// The yaws that the car and the rig are to take.
    float Rotate_Angle = 0;
    float RotationAngle_WP = 0;
    bool IsRotating = false;
    /// The cell that the car entered last.
    Ref<Object> CurruntPolygon;
    int MyCarNodePosition = 0;

    /// Refuses presses while a crash is handled and during the start countdown.
    bool IsCrashed = false;
    bool IsCrashPanelActive = false;
    /// Motor damage, 0 to 3.
    int CrashCount = 0;

    /// True in the top view, which takes precedence over the pit view.
    bool IsInnerView = false;
    bool PitStopView = false;
    bool IsMirrorLook = false;

    /// The average number of cells a move, times 100.
    float Speed = 0;
    float No_Of_Spaces_Moved = 1;
    float Moves_Count = 1;
    int MaxSpeedInLap = 0;
    int MaxGearUsedInLap = 0;

    std::string EndGame_Message = "Wrong Move Try Again";
    bool IsGameEnd = false;

    /// Every choice of the player: "F", "L1", "L2", "R1", "R2", "S", "B", "TV", "SP" and the mirror looks.
    virtual void Steering_Btn_Call(const std::string& ButtonName) = 0;
    /// False drops the press: it is the others' turn.
    virtual bool acceptsPress(const std::string& /*ButtonName*/) const { return true; }
    /// Closes a move. Called in every frame in which the car does not glide.
    virtual void Reset_Path_Detector() = 0;
    /// Puts the car back on its cell, once the player has answered the crash panel.
    virtual void Reset_Position_AfterCrash() = 0;
    /// The race or level is lost.
    virtual void EndGame() = 0;
    /// Starts the glide along the path that the rig has judged.
    virtual void Move_Car();
    virtual void TopViewButton() { toggleView(); }
    /// Restarts the turn lights.
    virtual void Move_Indicator_Activate(bool isExtraTurn = false);
    virtual void Calculate_Speed(int CurruntSpaces);
    virtual void Deativate_Steering_Btn(int Button_No, bool show);
    void Steering_Btn_Normal_Mat();

    /// Sets the number, the reverse flag, the buttons' faces and the gear text together.
    void setGear(int gear);
    /// The selected gear becomes the one in which the next turn begins.
    void UpdateGear();
    void Check_Gear_Limit();
    void showFuel();

    /// Stands the car and its rig on a spot, with the camera already behind it.
    void placeAt(Vec3 position, float yaw);
    /// From an accepted move press until that move has ended or crashed.
    bool isMoveUnderWay() const;
    /// Where the path laid last ends.
    Vec3 pathEnd() const;

    /// Won or lost: the car takes no further press, crash, lap or reward.
    bool isOver() const { return over_; }
    /// One line of the log, written whenever the car waits for the player and what it waits with has changed.
    std::string turnState() const;
    void setOver(bool over = true);

protected:
    explicit CarCore(const CarRules& rules);

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    static RaceDisplay& hud();
    static GameStats& stats();

    void showPressed(const Ref<Object>& button);
    /// Lights "SP" and opens the strat parts. Where a level has none, it says so, or the press would seem lost.
    void pressStratParts();
    const Ref<Object>& buttonOf(const MoveButton& move) const;
    /// One more step of damage, shown on the lamps and on the crash panel.
    void damageMotor();
    virtual void readKeys();
    /// The moves, gears, view and mirrors.
    void readDrivingKeys();
    /// A move key whose buttons are gone has been let go.
    virtual void onKeyRefused(const std::string& /*ButtonName*/) {}
    /// The arrow keys, which answer a crash.
    static void readCrashKeys();

    // Gears

    /// As the car stands, with no strat part, hold or tyre limit.
    GearState gearState() const;
    /// Carries out a gear press, and leaves the move buttons that suit the new gear.
    void applyShift(const std::optional<GearShift>& shift, int change, bool keepsTurns = false);
    /// The twins of the dashboard's move buttons on the top-view panel follow them.
    virtual bool movesTopViewButtons() const { return true; }
    /// Brings those twins in line after a time in which they did not follow.
    void matchTopViewButtons();

    // Steering

    /// Turns the car, by `steps` times 60 degrees, and the steering wheel for a turn button.
    void steer(const MoveButton& move, int steps = 1);
    void Rotate_Car(bool IsLeft, int steps = 1);
    void RoundingRotation(float CarRotation, float Round_Multiplyer);
    virtual void Reset_Tyer_Rotation();
    /// Ends a turn that is still running.
    void finishTurn();
    /// Stands the car and its rig on a spot, looking along `Rotate_Angle`.
    void standAt(Vec3 position);
    /// Forgets the glide, and every waypoint that has not reported.
    void stopGlide();
    /// Puts the rig on the car's cell, looking along `RotationAngle_WP`.
    void fetchRig();
    /// The position of the current cell; the car's own before any is known.
    Vec3 cellPosition() const;

    // Views

    void toggleView();
    void showBody(bool outer);
    /// False for a name that is no mirror look.
    bool lookInMirror(const std::string& ButtonName);
    /// Letting go of a mirror ends the look even when presses are refused, or the view would stay turned.
    void endLookOn(const std::string& ButtonName);
    /// Spins the wreck.
    bool StartRolling = false;

    // Turn lights

    /// Lights `first` to `last` of the seven.
    void showLights(int first, int last, bool on);
    void relight();
    /// The turn timer has run out.
    virtual void onTurnLost() {}
    /// What a family adds to `turnState`, each word as " name=value".
    virtual std::string turnStateTail() const { return {}; }
    bool IsMIOn = false;

private:
    void showMoveButtons(MoveKind kind, bool show);
    void showStartGearButtons();
    Routine Rotate_Wait();
    void Rotate_Tires(bool IsLeft);
    void runTurnTimer();
    const Object& viewPoint() const;
    void stepCamera();
    void logTurnState();

    CarRules rules_;
    ChaseCamera camera_;
    TaskHandle turn_;
    float Tyer_angle = 0;
    bool IsTyerTurning = false;
    bool IsLeftTyer = false;
    float MI_T = 0;
    int Currunt_MI = 0;
    bool over_ = false;
    std::string loggedState_;
    float loggedAt_ = 0;
};

}  // namespace vx
