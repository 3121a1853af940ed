/*
 * Reports each move of the player to the service together with the choices that were open.
 * `AvailableValidMoves` has to run before the move, as it stores the starting node, gear and motor
 * state; `SetAction` then names the move, and `RecordAction` compares the node reached with the
 * stored one and sends everything.
 */
#include "game/replay/actions_recorder.h"

#include "contract/endpoints.h"
#include "contract/web_fields.h"
#include "engine/core/format.h"
#include "game/app/services_handler.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot.h"
#include "game/race/car/moves.h"
#include "game/race/pathrig/paths.h"

namespace vx {
namespace {

std::string commaString(const std::vector<std::string>& list) { return join(list, ", "); }

bool hasGearFor(const BotMove& move, int gear) {
    // A move that raises the gear needs one below the top, even if it is a lane shift. One that
    // lowers it needs a gear above 0, except for a lane shift, which passes in any gear.
    if (move.gearChange > 0) return gear < kTopGear;
    return move.gearChange == 0 || move.kind == BotMove::Kind::LaneShift || gear > kReverseGear;
}

}  // namespace

void ActionsRecorder::AvailableValidMoves(const Node* currentNode, int Gear, int motorCrashes) {
    nodeFrom = currentNode;
    lastGear = Gear;
    motorStatus = motorCrashes;

    availableActions.clear();
    const Stance stance{currentNode, object().yaw(), Gear};
    for (const BotMove& move : kBotMoves) {
        const Node* target = currentNode && hasGearFor(move, Gear) ? targetOf(move, stance) : nullptr;
        // A move onto a cell that a car already holds is not offered.
        if (target && !contains(AIController::self()->carNodes, target)) availableActions.emplace_back(move.name);
    }
    availActions = commaString(availableActions);
}

void ActionsRecorder::SetAction(const std::string& act, int gear, int prevGear) {
    const MoveButton* move = findMoveButton(act);
    // An unknown name leaves the action chosen before in place.
    if (!move) return;
    if (move->kind == MoveKind::Straight) {
        selectedAction = "forward";
    } else if (move->kind == MoveKind::Turn) {
        selectedAction = move->isLeft() ? "left" : "right";
    } else {
        selectedAction = move->isLeft() ? "forwardLeft" : "forwardRight";
        // Only lane shifts carry the gear change: to the left from gear 2 to 3 gives
        // "forwardLeftUp", and with the gear unchanged "forwardLeft".
        if (gear != prevGear) selectedAction += gear > prevGear ? "Up" : "Down";
    }
}

void ActionsRecorder::RecordAction(const std::string& actResult) {
    if (!nodeFrom) return;
    const Node* here = AIController::self()->findNodeWithPosition(object().position());
    // The gain in node numbers, so from 12 to 15 scores 3. Off every node the score is -1.
    const int score = here ? here->Number - nodeFrom->Number : -1;
    SaveAction(lastGear, motorStatus, score, availActions.empty() ? "none" : availActions, selectedAction, actResult);
    // A further record without a fresh list of moves then reports "none".
    availActions.clear();
}

void ActionsRecorder::SaveAction(int gear, int motor, int score, const std::string& avail, const std::string& performed,
                                 const std::string& result) {
    service().request({endpoints::kMoveData},
                      {{webFields::moveData::kGear, toText(gear)},
                       {webFields::moveData::kMotorStatus, toText(motor)},
                       {webFields::moveData::kScore, toText(score)},
                       {webFields::moveData::kAvailableActions, avail},
                       {webFields::moveData::kActionPerformed, performed},
                       {webFields::moveData::kResult, result}},
                      {});
}

}  // namespace vx
