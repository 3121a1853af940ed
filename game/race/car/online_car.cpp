#include "game/race/car/online_car.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/ui/text.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/online/race/multiplayer_opponent.h"
#include "game/online/race/race_keys.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/control/online_display.h"
#include "game/race/control/sector_board.h"
#include "game/race/control/strat_parts.h"
#include "game/track/layers.h"

namespace vx {
namespace {

constexpr int kFramesBetweenPositions = 10;
constexpr float kTurnClockSteps = 9;
constexpr int kPlaceWhenDry = 7;
/// The cells that the speed figure gains at the pit lane's entry and just past the line, from gear 4 up.
constexpr int kCellsAtPitEntry = 3;
constexpr int kCellsPastLine = 4;

RaceRoom& room() { return *RaceRoom::self(); }
OnlineDisplay& screen() { return *OnlineDisplay::ins(); }

}  // namespace

OnlineCar::OnlineCar(const OnlineCarRules& rules)
    : RaceCar({.pitLaneHoldsGear = false, .viewButtonCounts = false}), onlineRules_(rules) {}

bool OnlineCar::IsMoving() const { return CarMovement_SCR->IsMoving; }

void OnlineCar::onStart() {
    RaceCar::onStart();
    IsTimeTrial = app().DS_Lap == 0;
    app().gameSequence.level = webLevel(DS_Level);
    app().gameSequence.subLevel = app().DS_SUB_LVL;
}

void OnlineCar::onUpdate() {
    if (!room().isReady) return;
    if (++posUpdateDelay > kFramesBetweenPositions) {
        posUpdateDelay = 0;
        room().CalculatePosition();
    }
    RaceCar::onUpdate();
    publishFigures(false);
}

void OnlineCar::publishFigures(bool gearToo) {
    // A gear chosen for the next move is the player's own business until the move: fuel that changes in between goes
    // out with the gear of the last move.
    const int gear = gearToo || !publishedFigures_ ? Gear_Multiplyer : publishedFigures_->first;
    const std::pair figures{gear, static_cast<int>(Allowed_Move_Count)};
    if (publishedFigures_ == figures) return;
    publishedFigures_ = figures;
    room().SetPlayerParam(playerKeys::kGear, figures.first);
    room().SetPlayerParam(playerKeys::kFuel, figures.second);
}

void OnlineCar::Initialize() {
    dropTrialState();
    raceBegun_ = true;
    publishedFigures_.reset();
    setGear(1);
    UpdateGear();
    // The race's speed is that of its own moves, and it has none yet: the trial's last figure is no part of it.
    No_Of_Spaces_Moved = Moves_Count = 1;
    Speed = 0;
    hud().HUD_Speedometer_text.show(fixedText(Speed, 0));
    MyCurrentLap = MoveCounter = tokenDisplacement = 0;
    ActualLap = 1;
    IsLapUpgradAllowed = false;
    Deativate_Steering_Btn(kTurnButtons, true);
    Deativate_Steering_Btn(kLaneShiftButtons, true);
}

/// A trial can run out anywhere: in a glide, in a crash, in the box or on the line.
void OnlineCar::dropTrialState() {
    stopGlide();
    setOver(false);
    IsCrashed = CheckSpeederAfterCrash = false;
    hud().Activate_Crash_Panel(false);
    setTimeScale(1);
    if (PitStopView) leavePitBox();

    // Switching the collider off ends its contacts unheard, so the jump to the grid crosses no line.
    Collider& body = object().get<Collider>();
    body.setEnabled(false);
    body.setEnabled(true);
    const std::vector<Ref<Object>> cells = overlapSphere(object().position(), kCarRadius, kCellLayer);
    CurruntPolygon = PreviousPolygon = cells.empty() ? Ref<Object>() : cells.front();
}

// A press

bool OnlineCar::isOpenTo(const std::string& ButtonName) const {
    return room().isReady && !screen().isWaiting() && (room().IsMyTurn || !findMoveButton(ButtonName));
}

bool OnlineCar::acceptsPress(const std::string& ButtonName) const {
    return isOpenTo(ButtonName) && !(ButtonName == "S" && isInPitLane() && Gear_Multiplyer > 0);
}

void OnlineCar::Steering_Btn_Call(const std::string& ButtonName) {
    if (!room().IsMyTurn && findMoveButton(ButtonName)) logInfo("Not my turn!");
    if (!isOpenTo(ButtonName)) return;
    partAtPress_ = StratParts::selected();
    RaceCar::Steering_Btn_Call(ButtonName);
}

void OnlineCar::onRunDry() {
    if (app().DS_Lap == 0) return endTimeTrial(kLargestFloat);
    stopDry();
    room().OutOfRace(kRunDry);
    stats().lap_position = kPlaceWhenDry;
    service().sync(DS_Level);
    room().UpdateTurn();
}

void OnlineCar::pressTail(const std::string& ButtonName) {
    if (!findMoveButton(ButtonName)) return;
    logInfo(std::string("StartPart: ") + nameOf(partAtPress_));
    sendMove(cellPosition(), pathEnd(), partAtPress_);
    publishedFigures_.reset();
    publishFigures(true);
    if (StratParts::selected() == StratPiece::EXTRA_TURN) {
        room().timer = room().maxTime;
    } else {
        room().UpdateTurn();
    }
}

void OnlineCar::onMoveEnd() {
    if (StratParts::selected() == StratPiece::EXTRA_TURN) room().timer = room().maxTime;
    // The pit lane may have cut the gear on the way.
    publishFigures(true);
}

void OnlineCar::sendMove(Vec3 from, Vec3 to, StratPiece part) {
    room().SendMyMove(from, object().yaw(), to, Rotate_Angle, nameOf(part));
}

void OnlineCar::Calculate_Speed(int CurruntSpaces) {
    // The way from the box to the line is no part of the trial.
    if (app().DS_Lap == 0 && MyCurrentLap == 0) return;
    RaceCar::Calculate_Speed(CurruntSpaces);
    room().SetPlayerParam(playerKeys::kSpeed, static_cast<int>(Speed));
}

// Views

bool OnlineCar::movesTopViewButtons() const { return IsInnerView || onlineRules_.movesHiddenButtons; }

void OnlineCar::TopViewButton() {
    RaceCar::TopViewButton();
    matchTopViewButtons();
    StratParts::self()->followView();
}

// The turn lights

void OnlineCar::Move_Indicator_Activate(bool /*isExtraTurn*/) { relight(); }

void OnlineCar::Move_Indicator_Deactivate() {
    hud().StopSound();
    showLights(0, kTimeOutLight - 1, false);
    MI_Btn_6->setActive(true);
}

void OnlineCar::UpdateTimeIndicater(float time, float maxTime) {
    // The room goes on dealing turns to a racer who has finished or is out.
    if (isOver()) return hud().StopSound();

    const int step = roundToInt(kTurnClockSteps / maxTime * time);
    switch (step) {
        case 8: showLights(0, 1, false); break;
        case 6: showLights(2, 3, false); break;
        case 4: showLights(4, 5, false); break;
        case 2: MI_Btn_6->setActive(true); break;
        case 0:
            MI_Btn_6->setActive(false);
            hud().StopSound();
            break;
        default: break;
    }
    if (step == onlineRules_.warningStep) hud().PlaySound(MI_Warning_SFX, true);
}

// What the car meets

void OnlineCar::onTriggerEnter(Object& other) {
    RaceCar::onTriggerEnter(other);
    if (!onlineRules_.pitEndsCountAsMoves || Gear_Multiplyer <= kCellsAtPitEntry) return;
    if (other.name == "Pit_Rear") Calculate_Speed(kCellsAtPitEntry);
    if (other.name == "wp_pit_f") Calculate_Speed(kCellsPastLine);
}

bool OnlineCar::blocksDestination(Object& otherCar, Vec3 destination) const {
    if (isInPitLane()) return false;
    const Node* node = AIController::self()->findNodeWithPosition(destination);
    if (!node) logInfo("Destination node not found!");
    return node && otherCar.get<MultiplayerOpponent>().IsOnDestination(node->Position);
}

void OnlineCar::CrashRules(bool fromRestFunc) {
    if (!screen().isWaiting()) return RaceCar::CrashRules(fromRestFunc);
    // The last move rolls on behind the panel, where a crash costs nothing.
    stopGlide();
    Reset_Position_AfterCrash();
}

void OnlineCar::onCrash() { room().SetPlayerParam(playerKeys::kMotor, CrashCount); }

void OnlineCar::Reset_Position_AfterCrash() {
    sendMove(object().position(), cellPosition(), StratParts::selected());
    RaceCar::Reset_Position_AfterCrash();
    publishFigures(true);
}

// Laps

void OnlineCar::onLapChanged(LapSource source) {
    hud().showLap(MyCurrentLap);
    SendMoveOnDestination();
    closeLapIfNew();
    if (source == LapSource::Line && BlockPit_GO) BlockPit_GO->setActive(true);
}

/// It is the new lap count, which goes out with every move, that the others need.
void OnlineCar::SendMoveOnDestination() { sendMove(cellPosition(), pathEnd(), StratParts::selected()); }

void OnlineCar::onNewLap() {
    // During the trial `maxLaps` is still that of an earlier race.
    if (raceBegun_) {
        room().LapComplete(timeSinceSceneLoad(), ActualLap);
        finishIfDue();
    }
    startLap();
    service().sync(DS_Level);
}

void OnlineCar::onSectorTime(int sector, float time) {
    if (app().DS_Lap == 0 && sector == kFinishSector && MyCurrentLap >= 1) trialLapTime_ = time;
    room().SendSectorRecord(time, sector);
}

// A car that stops on the line counts the lap only as its next move leaves it, and by then that move is in the average
// speed too: the trial's time is the one that the car had as it reached the line. A lap counted by its pieces never
// reached it.
void OnlineCar::TimeTrialCompleteAction() { endTimeTrial(trialLapTime_.value_or(CalculateMyTime())); }

void OnlineCar::endTimeTrial(float time) {
    if (IsCrashPanelActive) hud().Rotate_After_Crash("f");
    IsTimeTrial = false;
    app().DS_Lap = 1;
    room().SendTimetrialTime(std::min(time, kLargestFloat));
    screen().TimetrailPanel->setActive(true);
    if (time == kLargestFloat) fileUnfinishedTrial();
}

/// No lap count has closed its statistics, so they would run on into the race's first lap, and that be filed as the
/// trial's.
void OnlineCar::fileUnfinishedTrial() {
    service().sync(DS_Level);
    if (service().prevStats.lapInfo.empty()) service().prevStats.lapInfo[0] = {};
}

// The finish

void OnlineCar::RaceCompleteAction() {
    ShowRaceCompleteDialog();
    const int place = room().MyPositionInRace;
    stats().lap_position = place;
    stats().level_reward = screen().prizeOf(place);
}

void OnlineCar::ShowRaceCompleteDialog() {
    screen().resultsPanel->setActive(true);
    room().SendRaceComplete();
    UpdateRaceCompleteDialog();
}

void OnlineCar::UpdateRaceCompleteDialog() {
    auto [places, names] = room().ResultTexts();
    screen().txtResultPositions->text = std::move(places);
    screen().txtResultNames->text = std::move(names);
}

void Ryn_CarController::RaceCompleteAction() {
    OnlineCar::RaceCompleteAction();
    if (rulesOf(DS_Level).eventStages) Ryn_GameController::ins()->GPE_Race_Complete();
}

}  // namespace vx
