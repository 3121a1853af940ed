// Laps, the race position and sector times.
#include <algorithm>

#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/race/car/lap_rules.h"
#include "game/race/car/race_car.h"
#include "game/race/control/race_display.h"
#include "game/race/control/sector_board.h"

namespace vx {
namespace {

// Reads back a time filed earlier in the race. There is none if the lap has no entries yet.
std::optional<float> filedTime(const GameStats& stats, int lap, const std::string& key) {
    const GameStats::Lap* entries = stats.lapInfo.find(lap);
    return entries ? parseFloat(entries->valueOr(key, "")) : std::nullopt;
}

}  // namespace

int RaceCar::pieceCount() { return findObject("Track")->childCount(); }

/// The car has left the line: forwards if "allowlap" armed the count on the way, otherwise backwards.
void RaceCar::crossLine() {
    if (isOver()) return;
    hud().Update_Test_UI();
    // Reads the flag and clears it in one step, so one pass of "allowlap" pays for one crossing,
    // even a crossing refused below. Unarmed, the count goes down: from lap 2 back to 1.
    if (!std::exchange(IsLapUpgradAllowed, false)) {
        --MyCurrentLap;
    } else {
        const bool fullLap = !rules_.checksLaps || stats().GetMovesPerLap(ActualLap) >= kFewestMovesAtLine;
        // A lap with too few moves is not counted. The exception is lap 0, since the first
        // crossing only comes from the start and has no full lap behind it.
        if (!fullLap && MyCurrentLap != 0) return;
        if (fullLap && MyCurrentLap == 1 && app().DS_Lap == 0) TimeTrialCompleteAction();
        // The line has counted this lap, so the tokens start afresh; otherwise the end of the same
        // move could count it again.
        tokenDisplacement = 0;
        ++MyCurrentLap;
    }
    onLapChanged(LapSource::Line);
}

void RaceCar::countLapByTokens() {
    // Runs at the end of a move, for a lap whose tokens are complete though the line did not count
    // it. The minimum of moves applies here too.
    if (isOver() || tokenDisplacement < tokensPerLap()) return;
    if (stats().GetMovesPerLap(ActualLap) < kFewestMovesByTokens) return;

    const Ref<WP_Node> node = CurruntPolygon ? CurruntPolygon->find<WP_Node>() : nullptr;
    // Keeps the pieces already driven into the new lap. By the default rule, a move that ends on
    // piece 3 leaves 2 tokens; without a node, 1 is left.
    tokenDisplacement = node ? tokensAfterLap(node->ParentNumber) : 1;
    if (MyCurrentLap <= 1 && app().DS_Lap == 0) TimeTrialCompleteAction();
    // Disarms the line, so a later crossing needs a new pass of "allowlap" to count forwards.
    IsLapUpgradAllowed = false;
    ++MyCurrentLap;
    onLapChanged(LapSource::Tokens);
}

void RaceCar::onLapChanged(LapSource /*source*/) {
    hud().showLap(MyCurrentLap);
    // The finish is handled before the lap is closed, so `onFinish` still sees the finished lap's
    // number in `ActualLap`. Closing follows even at the last lap, so its records are filed as
    // well.
    finishIfDue();
    closeLapIfNew();
    if (BlockPit_GO) BlockPit_GO->setActive(true);
}

void RaceCar::finishIfDue() {
    if (isOver() || MyCurrentLap != app().maxLaps) return;
    // Set before `onFinish`, so the `isOver()` test above stops a second finish.
    setOver();
    onFinish();
}

void RaceCar::closeLapIfNew() {
    // Files each lap once. The first crossing makes `MyCurrentLap` 1, which `ActualLap` already
    // is, so nothing closes. Going back from lap 3 to 2 and forwards again files nothing new
    // either.
    if (ActualLap >= MyCurrentLap) return;
    stats().AddHighestAverageSpeedInRace(ActualLap, MaxSpeedInLap);
    stats().AddHighestGearInRace(ActualLap, MaxGearUsedInLap);
    onNewLap();
}

void RaceCar::startLap() {
    ActualLap = MyCurrentLap;
    MaxSpeedInLap = 0;
    MaxGearUsedInLap = 0;
    if (rules_.records) app().gameSequence.addEvent("Player", "lap_complete", ActualLap);
}

void RaceCar::CalculateMyPosition() {
    if (!IsTimeTrial) hud().showPosition(placeAmongBots());
}

// Starts at place 1 and adds one for each bot that is not behind. On an equal lap the node numbers
// decide, and a tie or a missing node counts for the bot. With the player at node 12 and fuelled
// bots at 10, 12 and 15 on the same lap, the place is 3.
int RaceCar::placeAmongBots() const {
    const auto isBehind = [this](const BotController& bot) {
        if (rules_.dryBotsAreBehind && bot.myFuel <= 0) return true;
        if (bot.MyCurrentLap != MyCurrentLap) return bot.MyCurrentLap < MyCurrentLap;
        return bot.currentNode && bot.currentNode->Number < MyCarNodePosition;
    };
    int place = 1;
    for (const Ref<BotController>& bot : AIController::self()->bots) {
        if (bot && !isBehind(*bot)) ++place;
    }
    return place;
}

float RaceCar::CalculateMyTime() const { return static_cast<float>(pieceCount()) * kLengthPerPiece / Speed; }

void RaceCar::timeSector(Object& trigger) {
    SectorBoard& board = *SectorBoard::ins();
    const bool built = board.rules.ofBuiltTrack;
    const int sector = board.GetSectorNumber(trigger);
    const float lapLength = built ? static_cast<float>(pieceCount()) * kLengthPerPiece : kSchoolLapLength;
    // The time is worked out from the lap length and the speed at this moment, not measured by a
    // clock. Without a result nothing is shown or filed.
    const std::optional<float> time = sectorTime(sector, lapLength, Speed);
    if (!time) return;
    logInfo("My Sector Time: " + toText(*time));

    // The run from the grid or the box to the line is no lap.
    const bool wholeLap = !built || MyCurrentLap >= 1;
    if (sector != kFinishSector || wholeLap) board.offerRecord(sector, *time);
    board.showPlayerTime(sector, *time);
    board.UpdateSectorRecords();
    onSectorTime(sector, *time);
    fileSectorTime(sector, *time);
    // The lap record of the missions is the player's own, never a sector's or a bot's.
    if (sector == kFinishSector && wholeLap) {
        // Zero means no lap yet, so it must not go into `std::min`, where it would win for good.
        bestLapTime_ = bestLapTime_ > 0 ? std::min(bestLapTime_, *time) : *time;
        stats().Race_Lap_Time = bestLapTime_;
    }
}

void RaceCar::fileSectorTime(int sector, float time) {
    if (sector == 1) stats().AddSector1Record(ActualLap, time);
    if (sector == 2) stats().AddSector2Record(ActualLap, time);
    if (sector != kFinishSector) return;

    const std::optional<float> first = filedTime(stats(), ActualLap, webFields::statistics::kSector1Record);
    const std::optional<float> second = filedTime(stats(), ActualLap, webFields::statistics::kSector2Record);
    // At the finish `time` covers the whole lap, so the third sector is what remains: 60 less 20
    // and 18 gives 22. It is left out if either earlier sector was not filed for this lap.
    if (first && second) stats().AddSector3Record(ActualLap, time - *first - *second);
    if (earnsLaneRecord()) stats().AddLaneRecord(ActualLap, time);
}

}  // namespace vx
