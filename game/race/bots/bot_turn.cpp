#include <cmath>

#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_choices.h"
#include "game/race/bots/bot_controller.h"

namespace vx {
namespace {

/// With no more than this a bot heads for its pit.
constexpr int kLowFuel = 29;
constexpr float kWrongSideAngle = 70;
constexpr float kLargestTurn = 60;

}  // namespace

void BotController::MoveWithDelay() {
    const float longest = rng().range(0.5f, 1.5f);
    after(rng().range(0.f, longest), [this] { ButtonCall(); });
}

void BotController::ButtonCall() {
    if (botScript.fuel < 1) {
        logInfo("Empty fuel!");
        return;
    }
    // Counted first, so that the player's turn comes round even when the bot finds no move.
    aiController->BotProcessedTurn();
    if (myPath.empty() || !currentNode) currentNode = aiController->findNodeWithPosition(object().position());
    if (!currentNode) return;
    findPath();
    nextStep();
}

void BotController::findPath() {
    AIController& graph = *aiController;
    if (botScript.fuel <= kLowFuel) {
        myPath = graph.AStarFindPath(*currentNode, {pitNode}, false);
    } else if (currentNode->ParentNumber > 1) {
        myPath = graph.AStarFindPath(*currentNode, graph.startNodes, false);
    } else {
        // Just past the line the shortest way to it is backwards, so aim a little way round the lap first.
        myPath = graph.AStarFindPath(*currentNode, graph.NextNumberdNodes(*currentNode, 4), true);
    }
}

void BotController::nextStep() {
    movingAfterCrash = false;
    const bool followsPath = myPath.size() > 1 || contains(aiController->startNodes, currentNode);
    if (followsPath && makeRandomMove(true)) return;
    if (!hadMoves_ && makeRandomMove(false)) return;
    if (rollOn() || myPath.size() < 2) return;
    turnTowardsPath();
    makeRandomMove(false);
}

bool BotController::makeRandomMove(bool onPath) {
    BotSituation situation{{currentNode, object().yaw(), botScript.gear}};
    if (myPath.size() > 1) {
        const float heading = Angle(object().position(), myPath[1]->Position);
        situation.wrongSide = std::abs(deltaAngle(object().yaw(), heading)) > kWrongSideAngle;
        const NodeList nextPiece = aiController->NextNumberdNodes(*currentNode, 1);
        if (!nextPiece.empty()) situation.reference = nextPiece.front();
        if (currentNode->Number <= 1) situation.reference = myPath[1];
    }
    MoveOffers offers = AvailableValidMoves(situation, myPath, onPath);
    // The player's car may stand on a cell that the path keeps to, when there was no way round it, or glide to it.
    const Node* player = aiController->playerNode();
    std::erase_if(offers, [&](const MoveOffer& offer) { return player && offer.target == player; });
    hadMoves_ = !offers.empty();
    if (!hadMoves_) return false;

    const MoveOffer& chosen = offers[rng().range(0, static_cast<int>(offers.size()))];
    steer(botScript, chosen, *currentNode);
    record(chosen.move->name, chosen.target->Position, euler(0, botScript.angle, 0));
    currentNode = chosen.target;
    if (burnsFuel()) --botScript.fuel;
    return true;
}

bool BotController::rollOn() {
    if (myPath.empty()) return false;
    const Node* ahead = neighborAt(currentNode, std::max(botScript.gear - 1, 1), object().yaw());
    // Behind the player's car, or the cell that its move ends on, the bot stays where it is for this turn.
    if (ahead && ahead == aiController->playerNode()) return true;
    if (ahead) currentNode = ahead;
    return ahead != nullptr;
}

void BotController::turnTowardsPath() {
    const Quat towards = lookRotation(myPath[1]->Position - object().position());
    object().setRotation(rotateTowards(object().rotation(), towards, kLargestTurn));
    botScript.angle = object().yaw();
    botScript.gear = 1;
}

}  // namespace vx
