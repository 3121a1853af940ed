// The gear box, and the dashboard buttons that follow it.
#include <algorithm>

#include "engine/core/format.h"
#include "engine/render/mesh_renderer.h"
#include "game/menu/information_pop_up.h"
#include "game/race/car/car_core.h"
#include "game/race/control/race_display.h"
#include "game/race/control/strat_parts.h"

namespace vx {

// Reverse is a gear number of its own, told apart by `isReverse`; the display shows it as "R".
// Both button materials change texture together, so that a pressed button matches the others.
void CarCore::setGear(int gear) {
    Gear_Multiplyer = gear;
    IsRearGear = isReverse(gear);
    Button_Mat->texture = Button_Mat_Pressed->texture = IsRearGear ? RearGearButton_Texture : NormalGearButton_Texture;
    hud().Gear_txt(IsRearGear ? "R" : std::to_string(gear));
}

void CarCore::UpdateGear() {
    // Fixes the gear in which the turn begins. The limits that follow are computed from `CG`, so
    // it must be set first, and shifts within the turn do not move them.
    CG = Gear_Multiplyer;
    Check_Gear_Limit();
    MaxGearUsedInLap = std::max(MaxGearUsedInLap, CG);
}

void CarCore::Check_Gear_Limit() {
    const GearLimits limits = gearLimits(CG);
    NG = limits.highest;
    PG = limits.lowest;
}

GearState CarCore::gearState() const {
    return {.gear = Gear_Multiplyer, .startGear = CG, .sixthReverses = rules_.sixthGearReverses};
}

// Takes a shift that has already been worked out; an empty one changes no gear but still restores
// the buttons due in the starting gear.
void CarCore::applyShift(const std::optional<GearShift>& shift, int change, bool keepsTurns) {
    showStartGearButtons();
    if (!shift) return;
    setGear(shift->gear);
    if (!keepsTurns) Deativate_Steering_Btn(kTurnButtons, false);
    // A shift from the limit ends here, with the lane-shift buttons left as they were.
    if (shift->fromLimit) return;
    if (!laneShiftAllowed(CrashCount, change)) Deativate_Steering_Btn(kLaneShiftButtons, false);
    // Needed a second time: the shift may have led back to the starting gear, whose buttons were
    // hidden just above.
    showStartGearButtons();
}

/// Back in the gear in which the turn began, the car has all its moves again.
void CarCore::showStartGearButtons() {
    if (Gear_Multiplyer != CG) return;
    if (!IsRearGear) Deativate_Steering_Btn(kTurnButtons, true);
    // A change of 0 stands for the starting gear; crashes can still rule lane shifts out.
    if (laneShiftAllowed(CrashCount, 0)) Deativate_Steering_Btn(kLaneShiftButtons, true);
}

// `Button_No` names a group of buttons, not a single one. Any number outside the three groups is
// only logged.
void CarCore::Deativate_Steering_Btn(int Button_No, bool show) {
    logInfo("Deativate_Steering_Btn: " + toText(Button_No) + " " + toText(show));
    if (Button_No == kTurnButtons) {
        showMoveButtons(MoveKind::Turn, show);
        IsTurnAllowed = show;
    } else if (Button_No == kLaneShiftButtons) {
        showMoveButtons(MoveKind::LaneShift, show);
        IsLaneShiftAllowed = show;
    } else if (Button_No == kAllMoveButtons) {
        // This group also takes back the turn's shifts. Turns are shown whatever `show` says, lane
        // shifts follow it only up to one crash, and straight moves always follow it.
        setGear(CG);
        showMoveButtons(MoveKind::Turn, true);
        if (CrashCount <= 1) showMoveButtons(MoveKind::LaneShift, show);
        showMoveButtons(MoveKind::Straight, show);
    }
}

void CarCore::showMoveButtons(MoveKind kind, bool show) {
    for (const MoveButton& move : kMoveButtons) {
        // The button's parent is what gets switched, which is why `matchTopViewButtons` reads the
        // state there.
        if (move.kind == kind) buttonOf(move)->parent()->setActive(show);
    }
    if (!movesTopViewButtons()) return;

    const TopViewPanel& panel = hud().topView;
    const auto twins = kind == MoveKind::Turn        ? std::array{panel.L2_Button, panel.R2_Button}
                       : kind == MoveKind::LaneShift ? std::array{panel.L1_Button, panel.R1_Button}
                                                     : std::array{panel.F1_Button, panel.F2_Button};
    for (const Ref<Object>& twin : twins) {
        // A twin that the panel lacks is skipped.
        if (twin) twin->setActive(show);
    }
}

void CarCore::matchTopViewButtons() {
    // Feeds the present state of the dashboard buttons back through `showMoveButtons`, which
    // passes it on to their twins in the top view.
    for (const MoveButton& move : kMoveButtons) showMoveButtons(move.kind, buttonOf(move)->parent()->activeSelf());
}

const Ref<Object>& CarCore::buttonOf(const MoveButton& move) const {
    if (move.kind == MoveKind::Turn) return move.isLeft() ? Turn_Left_Btn_L2 : Turn_Right_Btn_R2;
    if (move.kind == MoveKind::LaneShift) return move.isLeft() ? Switch_Lan_Left_Btn_L1 : Switch_Lan_Right_Btn_R1;
    // Straight moves share one button on the dashboard, although the top view has two for them.
    return Forward_Btn_F;
}

void CarCore::showPressed(const Ref<Object>& button) { button->get<MeshRenderer>().setMaterial(Button_Mat_Pressed); }

void CarCore::pressStratParts() {
    showPressed(SP_Btn);
    // The pop-up is only for levels without strat parts; where neither exists, the press just
    // shows on the button.
    if (const Ref<StratParts> parts = StratParts::self()) return parts->ShowStratpartButtons();
    if (const Ref<Information_PopUp> popUp = Information_PopUp::Instance()) {
        popUp->ShowMessage("This level has no strat parts. They come in level 6, from the garage.");
    }
}

void CarCore::Steering_Btn_Normal_Mat() {
    // Undoes `showPressed` for the whole dashboard, so callers need not remember which button was
    // pressed.
    for (const Ref<Object>& button : {Brake_Btn_B, Switch_Lan_Left_Btn_L1, Turn_Left_Btn_L2, Forward_Btn_F,
                                      Switch_Lan_Right_Btn_R1, Turn_Right_Btn_R2, Speed_Btn_S, SP_Btn, TV_Btn}) {
        button->get<MeshRenderer>().setMaterial(Button_Mat);
    }
}

}  // namespace vx
