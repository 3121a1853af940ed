/*
 * Takes the car from a time trial driven alone into a race against the bots. IsTimeTrial and the
 * app's DS_Lap mark the phase: they decide whether presses wait for the bots and whether a move
 * hands them the turn. Presses and finished moves go to a recorder on the car's object, and the
 * history is uploaded at the last lap of a built track. The finish then branches into a grand prix
 * heat, ranked by order of arrival, or a plain win.
 */
#include "game/race/car/ds_l6_car_controller.h"

#include <algorithm>

#include "contract/prizes.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/race/car/level_reward.h"
#include "game/race/control/ds_l6_game_controller.h"
#include "game/race/control/strat_parts.h"
#include "game/replay/actions_recorder.h"

namespace vx {
// The recorder is attached at creation because pressTail and onMoveEnd fetch it from the object
// without adding it.
void DS_L6_CarController::onCreate() { object().add<ActionsRecorder>(); }

void DS_L6_CarController::onStart() {
    RaceCar::onStart();
    if (rulesOf(DS_Level).pitClosedAtStart && BlockPit_GO) BlockPit_GO->setActive(true);
    IsTimeTrial = app().DS_Lap == 0;
    app().gameSequence.level = webLevel(DS_Level);
    app().gameSequence.subLevel = app().DS_SUB_LVL;
}

void DS_L6_CarController::TopViewButton() {
    if (IsCrashed) return;
    resetStratParts();
    RaceCar::TopViewButton();
}

void DS_L6_CarController::Move_Indicator_Activate(bool isExtraTurn) {
    RaceCar::Move_Indicator_Activate(isExtraTurn);
    // The bots answer neither moves of the trial, when DS_Lap is 0, nor an extra turn, which
    // belongs to the player alone.
    if (app().DS_Lap > 0 && !isExtraTurn) AIController::self()->AssignTurnToBots();
}

void DS_L6_CarController::onTurnLost() { AIController::self()->AssignTurnToBots(); }

bool DS_L6_CarController::acceptsPress(const std::string& /*ButtonName*/) const {
    // The trial has no opponents to wait for, so every button is accepted in it.
    return IsTimeTrial || AIController::self()->allBotsDone;
}

void DS_L6_CarController::onRunDry() {
    // Running dry puts the car last on the grid: with 5 opponents it gets position 6.
    app().PlayerTimeTrialPosition = OPPONENTS_COUNT() + 1;
    stopDry();
    // Behind every bot: five in a grand prix's heat, one elsewhere.
    stats().lap_position = rulesOf(DS_Level).grandPrixHeats ? 6 : 2;
    service().sync(DS_Level);
}

void DS_L6_CarController::pressTail(const std::string& ButtonName) {
    object().get<ActionsRecorder>().SetAction(ButtonName, Gear_Multiplyer, CG);
}

void DS_L6_CarController::onMoveEnd() {
    const Node* node = AIController::self()->findNodeWithPosition(object().position());
    object().get<ActionsRecorder>().AvailableValidMoves(node, Gear_Multiplyer, CrashCount);
}

int DS_L6_CarController::tokensPerLap() const { return pieceCount() + rulesOf(DS_Level).extraLapPieces; }

void DS_L6_CarController::onNewLap() {
    startLap();
    service().sync(DS_Level);
    // The lap is synced in any case; the move history goes out only at the lap that equals
    // maxLaps, on a built track and outside the trial.
    if (!rulesOf(DS_Level).racesBuiltTrack || MyCurrentLap != app().maxLaps || IsTimeTrial) return;
    // Failure ends in the same handler as success, so the upload progress is hidden either way.
    service().SyncMoveHistory({this, &DS_L6_CarController::OnProgressComplete},
                              {this, &DS_L6_CarController::OnProgressFail});
    if (rulesOf(DS_Level).grandPrixHeats) DS_L6_GameController::ins()->askHeatBalance();
}

void DS_L6_CarController::OnProgressComplete(const std::string& /*callback*/) {
    DS_L6_GameController::ins()->podium.hideUploadProgress();
}

bool DS_L6_CarController::earnsLaneRecord() const {
    const ModeRules& rules = rulesOf(DS_Level);
    // Modes that ask for no clean drive accept every lane record; the others want no crash, no
    // strat parts and enough fuel left.
    if (!rules.cleanLaneRecord) return true;
    // The tank never runs below empty, so a least fuel of 0 asks nothing.
    const bool flawless = CrashCount == 0 && StratParts::self()->myStratParts.empty();
    return flawless && Allowed_Move_Count >= rules.laneRecordFuel;
}

void DS_L6_CarController::TimeTrialCompleteAction() {
    // Both marks change together: from here on presses wait for the bots, and moves hand them the
    // turn.
    IsTimeTrial = false;
    app().DS_Lap = 1;
    const float myTime = CalculateMyTime();
    // Equalling the track record is enough for pole; otherwise the bots' trial times decide the
    // place.
    const bool pole = myTime <= SectorBoard::ins()->trackRecord;
    const int place = pole ? 1 : GetMyTimetrialPosition(myTime);
    app().PlayerTimeTrialPosition = place;
    hud().EndGame_UI(pole ? "Time Trial Result: \n Pole Position 1"
                          : "Time Trial Result: \n Start Position " + std::to_string(place));
    stats().AddPolePositionGained(ActualLap, place);
    setTimeScale(0.001f);
}

int DS_L6_CarController::GetMyTimetrialPosition(float myTime) const {
    // A tie goes to the bot, and empty entries are skipped. With bots at 20, 21 and 23 seconds, a
    // time of 21 gives 1 + 2 = 3.
    const auto isAhead = [myTime](const Ref<BotController>& bot) { return bot && bot->totalTime <= myTime; };
    return 1 + static_cast<int>(std::ranges::count_if(AIController::self()->bots, isAhead));
}

void DS_L6_CarController::RaceCompleteAction() {
    if (rulesOf(DS_Level).grandPrixHeats) {
        finishGrandPrixHeat();
    } else {
        winRace();
    }
    // Added only after the heat is ranked, because finishGrandPrixHeat takes the list's size as
    // the number of cars already home.
    DS_L6_GameController::ins()->reachOrder.emplace_back(object());
    // A heat leads on to the next heat of the same grand prix; a level won, to the next level.
    if (!rulesOf(DS_Level).grandPrixHeats) app().moveOnAfterWin(DS_Level);
    hud().Check_Winner(modeAfterWin(DS_Level));
    setTimeScale(0.01f);
}

void DS_L6_CarController::winRace() {
    // Only a driving-school level is marked won and pays its level's prize.
    if (const int level = schoolLevel(DS_Level)) {
        app().markWon(level);
        payLevelReward(static_cast<float>(prizes::levelReward(webLevel(DS_Level))));
    }
    stats().lap_position = 1;
    hud().ShowWinner(true);
}

void DS_L6_CarController::finishGrandPrixHeat() {
    DS_L6_GameController& controller = *DS_L6_GameController::ins();
    int place = static_cast<int>(controller.reachOrder.size()) + 1;
    stats().lap_position = place;
    for (const Ref<BotController>& bot : AIController::self()->bots) {
        // Each bot with less than 1 unit of fuel moves the player up a place, but not past first.
        // With three cars home the place starts at 4, and two such bots make it 2.
        if (place > 1 && bot && bot->botScript.fuel < 1) --place;
    }
    stats().level_reward = prizes::GrandPrixPrizeForLevel(app().DS_SUB_LVL, place);
    controller.L8_Update_Rewards(place);
}

}  // namespace vx
