/*
 * Drives one robot by turns. `ButtonCall` locates it on the first call and afterwards plans a path
 * and lets `nextStep` choose a move; the choice only changes `currentNode` and `botScript`, and
 * `onUpdate` glides the model after them. Moves on the path come first, then moves off it, then
 * rolling ahead, and last a turn towards the next node. `availableActions_` carries the offers
 * from `offerMoves` to the methods that draw from it.
 */
#include "game/race/bots/robot_controller.h"

#include <algorithm>

#include "engine/core/format.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/car/car_core.h"
#include "game/race/control/ds_l3_game_controller.h"
#include "game/track/lattice.h"

namespace vx {
namespace {

using Kind = BotMove::Kind;

/// Crossings of the line.
constexpr int kMaxLaps = 2;
constexpr int kTopRobotGear = 3;
// Share of the remaining way covered in a second: a frame of 0.02 s closes 6% of the gap. The
// glide therefore slows down near its goal, and arrival is judged by `kArrivalDistance` and not by
// equality.
constexpr float kGlideEasing = 3;
constexpr float kTurnEasing = 6;
constexpr float kArrivalDistance = 0.02f;
/// What `findNodeAtAngle` takes a cell's length to be.
constexpr float kStepLength = 0.15f;

// An up-shift needs a gear below 3, and a move other than a lane shift must end in gear 1 or
// higher. Lane shifts depend on their side. With `side` above 0, one that keeps its gear needs a
// gear below 3, while one that changes down needs gear 3 or more and a usable side cell.
bool allows(const BotMove& move, int gear, bool sideCellUsable) {
    if (move.gearChange > 0) return gear < kTopRobotGear;
    if (move.kind != Kind::LaneShift) return gear + move.gearChange >= 1;
    if (move.side < 0) return move.gearChange == 0 || gear > kTopRobotGear;
    return move.gearChange == 0 ? gear < kTopRobotGear : gear >= kTopRobotGear && sideCellUsable;
}

MoveOffers legalMoves(const Stance& stance, const NodeList& path, bool onPath) {
    MoveOffers offers;
    for (const BotMove& move : kBotMoves) {
        const Node* target = targetOf(move, stance);
        if (!target || ((onPath || move.gearChange > 0) && !contains(path, target))) continue;
        // Off the path the side cell always counts as usable; on it, the side cell must belong to
        // the path too.
        if (allows(move, stance.gear, !onPath || contains(path, sideCell(stance, move.side)))) {
            offers.push_back({&move, target});
        }
    }
    return offers;
}

// `offers` must not be empty, since there would be no element to index.
const MoveOffer& anyOf(const MoveOffers& offers) { return offers[rng().range(0, static_cast<int>(offers.size()))]; }

}  // namespace

MoveOffers Robot_Controller::AvailableValidMoves(const Stance& stance, const NodeList& pathNodes, bool onPath) {
    MoveOffers offers = legalMoves(stance, pathNodes, onPath);
    // Only moves off the path are thinned out. `leaveStartNode` calls `legalMoves` directly and so
    // sees the full list.
    if (!onPath) dropHastyMoves(offers);
    return offers;
}

void Robot_Controller::onStart() {
    aiController_ = DS_L3_GameController::ins()->AI;
    botScript = {.angle = latticeHeading(object().yaw())};
}

void Robot_Controller::onUpdate() {
    if (!currentNode) return;
    const Vec3 goal{currentNode->Position.x, kRaceCellHeight, currentNode->Position.z};
    object().setPosition(lerp(object().position(), goal, kGlideEasing * deltaTime()));
    object().setRotation(slerp(object().rotation(), euler(0, botScript.angle, 0), kTurnEasing * deltaTime()));
    IsMoving = distance(object().position(), goal) >= kArrivalDistance;
}

void Robot_Controller::onTriggerExit(Object& other) {
    // The count goes up only for the lap trigger, as the tag is tested first. The comparison holds
    // for exactly one crossing, so further laps do not end the race again.
    if (other.tag != "upgradelap" || ++MyCurrentLap != kMaxLaps) return;
    CarCore& car = *CarCore::ins();
    // If the race has already been decided, the robot's finish changes nothing.
    if (car.isOver()) return;
    car.setOver();
    DS_L3_GameController::ins()->EndGame_UI("Robot has Won TRY AGAIN");
    setTimeScale(0.01f);
}

void Robot_Controller::ButtonCall() {
    AIController& graph = *aiController_;
    if (!currentNode) {
        currentNode = graph.findNodeWithPosition(object().position());
        if (currentNode) logInfo(toText(currentNode->Number));
        return;
    }
    // Near the line the start nodes are too close to be a goal, so the path first leads two
    // numbers on.
    myPath_ = currentNode->Number > 1 ? graph.AStarFindPath(*currentNode, graph.startNodes, false)
                                      : graph.AStarFindPath(*currentNode, NextNumberdNodes(*currentNode, 2), true);
    nextStep();
}

void Robot_Controller::nextStep() {
    if (contains(aiController_->startNodes, currentNode) && leaveStartNode()) return;
    if (myPath_.size() > 1) {
        offerMoves(true);
        if (makeRandomMove()) return logInfo("Done moving");
    }
    if (availableActions_.empty()) {
        logInfo("Trying out of path");
        offerMoves(false);
        if (makeRandomMove()) return;
    }
    if (!rollOn()) turnTowardsNextNode();
}

void Robot_Controller::offerMoves(bool onPath) {
    if (!onPath) logInfo("Not on path");
    availableActions_ = AvailableValidMoves(stance(), myPath_, onPath);
}

bool Robot_Controller::makeRandomMove() {
    if (availableActions_.empty()) return false;
    const MoveOffer& chosen = anyOf(availableActions_);
    logInfo("Action Performed: " + std::string(chosen.move->name));
    // Keeps `carNodes` in step with the robot: the cell it leaves goes out before the new one
    // comes in.
    std::erase(aiController_->carNodes, currentNode);
    // `steer` is given the node being left, so it must run before `currentNode` changes.
    steer(botScript, chosen, *currentNode);
    currentNode = chosen.target;
    aiController_->carNodes.push_back(currentNode);
    return true;
}

/// Aims for any cell in reach that is not itself a start node.
bool Robot_Controller::leaveStartNode() {
    // Fills `availableActions_`, from which `makeRandomMoveOnNodes` draws; the cells gathered
    // below only say which targets it may accept.
    offerMoves(false);
    NodeList cells;
    for (const MoveOffer& offer : legalMoves(stance(), myPath_, false)) {
        if (offer.target->nodeName != "wp_pit_f") cells.push_back(offer.target);
    }
    return !cells.empty() && makeRandomMoveOnNodes(cells);
}

bool Robot_Controller::makeRandomMoveOnNodes(const NodeList& availNodes) {
    // Draws with replacement, as many times as there are offers, so it can miss a fitting move and
    // return false. A null target is never accepted, because `availNodes` holds no null here.
    for (std::size_t attempt = 0; attempt < availableActions_.size(); ++attempt) {
        const BotMove& move = *anyOf(availableActions_).move;
        if (const Node* target = measuredTargetOf(move); contains(availNodes, target)) {
            steer(botScript, {&move, target}, *currentNode);
            currentNode = target;
            return true;
        }
        // A straight move changes gear before it looks for its cell.
        if (move.kind == Kind::Straight) botScript.gear = std::max(botScript.gear + move.gearChange, 1);
    }
    // A failed call may still have changed the gear, through the straight moves it drew.
    return false;
}

bool Robot_Controller::rollOn() {
    // Without a path it measures one cell ahead on the ground. With one it follows links, one
    // fewer than the gear but at least one: gear 3 rolls 2 cells, gears 1 and 2 roll 1.
    const Node* ahead = myPath_.empty() ? findNodeAtAngle(currentNode, 1, botScript.angle)
                                        : neighborAt(currentNode, std::max(botScript.gear - 1, 1), object().yaw());
    // A measured point can fall on the cell where the robot already stands, which would be no
    // move.
    if (!ahead || ahead == currentNode) return false;
    currentNode = ahead;
    return true;
}

void Robot_Controller::turnTowardsNextNode() {
    const Node* next = NextNumberdNode(*currentNode);
    if (!next) return;
    // Turns by one fixed step to either side, not to the exact heading of the next node.
    botScript.angle += Angle(currentNode->Position, next->Position) < object().yaw() ? -kTurnAngle : kTurnAngle;
    botScript.gear = 1;
    logInfo("Reached here in else condition");
    offerMoves(false);
    makeRandomMove();
}

const Node* Robot_Controller::NextNumberdNode(const Node& current) const {
    // After the highest number the lap starts over, where nodes numbered 0 or 1 both count as
    // next.
    const bool wraps = current.Number == aiController_->totalPieces;
    const auto found = std::ranges::find_if(aiController_->nodes, [&](const Node& node) {
        return node.Number == current.Number + 1 || (wraps && node.Number <= 1);
    });
    return found == aiController_->nodes.end() ? nullptr : &*found;
}

NodeList Robot_Controller::NextNumberdNodes(const Node& current, int nextLevel) const {
    // Numbers wrap round the lap: with 20 pieces, 2 on from 19 is 21 % 20 = 1. The lower bound of
    // 1 avoids a division by zero on an empty track.
    const int number = (current.Number + nextLevel) % std::max(aiController_->totalPieces, 1);
    NodeList found;
    for (const Node& node : aiController_->nodes) {
        if (node.Number == number) found.push_back(&node);
    }
    return found;
}

const Node* Robot_Controller::findNodeAtAngle(const Node* fromNode, int gear, float angle) const {
    if (!fromNode) return nullptr;
    // Gear 2 looks 0.3 units ahead, which is two cells.
    const float length = kStepLength * static_cast<float>(gear);
    return aiController_->findNodeWithPosition(fromNode->Position + headingVector(angle) * length);
}

const Node* Robot_Controller::measuredTargetOf(const BotMove& move) const {
    const float yaw = object().yaw();
    const float sideways = normalizeAngle(yaw + kTurnAngle * static_cast<float>(move.side));
    // The cells that the move covers, counted in the gear it ends in.
    const int cells = botScript.gear + move.gearChange;
    if (move.kind != Kind::LaneShift) return findNodeAtAngle(currentNode, cells, sideways);

    // A lane shift spends its first cell on the step sideways and the rest along the robot's
    // heading: from gear 3 with a down-shift, 2 cells are one beside and one ahead.
    const Node* beside = findNodeAtAngle(currentNode, 1, sideways);
    const bool walksOn = move.side > 0 && move.gearChange == 0;
    return walksOn ? neighborAt(beside, cells - 1, yaw) : findNodeAtAngle(beside, cells - 1, yaw);
}

}  // namespace vx
