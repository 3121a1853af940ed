#include "game/race/control/initial_settings_for_level.h"

#include "engine/core/format.h"
#include "game/app/comunication.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/race/car/race_car.h"
#include "game/race/control/race_display.h"

namespace vx {
namespace {

// Each bot reckons with a little more pace than the one before it.
constexpr float kFirstDivisor = 2;
constexpr float kDivisorStep = 0.2f;

int sectorOf(const Object& object) {
    switch (pieceNumberOf(object).value_or(-1)) {
        case 7: return 1;
        case 12: return 2;
        case 0:
        case 1: return kFinishSector;
        default: return kNoSector;
    }
}

}  // namespace

SectorRules InitialSettingsForLevel::sectorRules() { return {.sectorOf = sectorOf, .ofBuiltTrack = true}; }

void InitialSettingsForLevel::onSetUp() {
    const Object& pit = *PitAt(0);
    markOwnPit(pit);
    if (car().IsTimeTrial) {
        setUpTimeTrial(pit);
    } else {
        setUpRace(pit);
    }
    SectorBoard::ins()->UpdateSectorRecords();
}

void InitialSettingsForLevel::setUpTimeTrial(const Object& pit) {
    car().placeAt(pit.position(), headingOfPit(pit));
    // The bots do not drive: they are there for their estimates, which decide the grid.
    for (int number = 1; number <= OPPONENTS_COUNT(); ++number) {
        addOpponent(number, *PitAt(number), headingOfPit(pit)).isReady = false;
    }
    AIController::self()->BotInit();
    for (const Ref<BotController>& bot : AIController::self()->bots) bot->object().setActive(false);
    recordTrialStart();
}

void InitialSettingsForLevel::setUpRace(const Object& pit) {
    const int mine = app().PlayerTimeTrialPosition;
    car().placeAt(PositionAt(mine, car().object()), headingOfPit(pit));
    // The race position is shown before the first move has reported a node.
    if (const Node* node = AIController::self()->findNodeWithPosition(car().object().position())) {
        car().MyCarNodePosition = node->Number;
    }
    for (int number = 1; number <= OPPONENTS_COUNT(); ++number) {
        addOpponent(number, *gridCell(number < mine ? number : number + 1), headingOfPit(pit));
    }
    AIController::self()->BotInit();
    recordRaceStart();
}

BotController& InitialSettingsForLevel::addOpponent(int number, const Object& cell, float yaw) {
    BotController& bot = instantiate(opponentModel, cell.position(), euler(0, yaw, 0)).get<BotController>();
    bot.aiController = AIController::self();
    bot.robotDivisor = kFirstDivisor + kDivisorStep * static_cast<float>(number - 1);
    bot.pitNodeObject = PitAt(number);
    bot.CalculateTrackRecords();
    return bot;
}

void InitialSettingsForLevel::recordRaceStart() const {
    GameSequenceRecorder& recording = app().gameSequence;
    // This scene's clock has started again, and the race must follow the time trial.
    recording.SetTimetrialTime(recording.param.empty() ? 0 : recording.param.entries().back().first);
    recording.addEvent("", "StartRace", 0);
    for (const Ref<BotController>& bot : AIController::self()->bots) {
        recording.AddPlayer(bot->botName);
        recording.AddPlayerInitPos(bot->botName, bot->object().position());
        recording.AddPlayerInitRot(bot->botName, bot->object().rotation());
    }
}

void InitialSettingsForLevel::onTimeOver() {
    const int last = OPPONENTS_COUNT() + 1;
    app().PlayerTimeTrialPosition = last;
    app().DS_Lap = 1;
    hideClock();
    // A car that has run dry keeps its own message.
    if (car().isOver()) return;
    car().setOver();
    RaceDisplay::ins()->EndGame_UI("TimeTrial Mode is Finished \n Your Start Position " + toText(last));
}

}  // namespace vx
