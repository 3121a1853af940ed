/*
 * Drives a bot's car towards currentNode, its goal on the graph. Each update glides a step, then
 * settles whether the car has arrived, is travelling or is bound for its box. Triggers supply the
 * rest: entering cells keeps track of the last two, so that a crash can send the car back, and
 * leaving the line counts laps. Nothing moves until both the bot and the AIController are ready.
 */
#include "game/race/bots/bot_controller.h"

#include <cctype>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/resources.h"
#include "game/app/comunication.h"
#include "game/app/services_handler.h"
#include "game/menu/information_pop_up.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/car/race_car.h"
#include "game/race/control/ds_l6_game_controller.h"
#include "game/race/pathrig/path_follow.h"
#include "game/track/lattice.h"

namespace vx {
namespace {

/// The bot's model, which lies under its rig and triggers.
constexpr std::string_view kModel = "VX_Car_basic06_simple06";
constexpr int kStartGear = 3;
constexpr int kBotTank = 155;
/// Units a second.
constexpr float kGlideSpeed = 3.5f;
constexpr float kArrivalDistance = 0.02f;
constexpr float kContactRadius = 0.2f;
/// A crossing of the line counts as a lap within these angles of `pitAngle`.
constexpr int kLapWindowFrom = -20;
constexpr int kLapWindowTo = 70;

}  // namespace

void BotController::takeName(const std::string& name) {
    botName = name;
    const Object& model = object().child(std::string(kModel) + "/Car_2");
    for (const char* part : {"CarBody", "Backwing", "Frontwing"}) {
        // The name is also the texture's, so botName keeps its exact spelling and shownName
        // capitalises a copy.
        model.child(part).get<MeshRenderer>().material().texture = resources().texture("colors/" + name);
    }
}

std::string BotController::shownName() const {
    std::string name = botName;
    if (!name.empty()) name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    return name;
}

void BotController::onStart() {
    botScript = {.gear = kStartGear, .fuel = kBotTank, .angle = latticeHeading(object().yaw())};
    myFuel = kBotTank;
    DS_Level = app().sceneMode();
}

void BotController::onUpdate() {
    if (!isReady || !aiController->isReady) return;
    if (const Ref<Object> player = aiController->HumanPlayer) {
        // Passing through the player's car, the body would fill the cockpit view.
        const bool passing = IsMoving && distance(object().position(), player->position()) < kContactRadius;
        object().child(kModel).setActive(!passing);
    }
    myFuel = botScript.fuel;
    // This also finds a node for the car when crash found none at the cell it was to return to.
    if (!currentNode) currentNode = aiController->findNodeWithPosition(object().position());
    if (!currentNode) return logError("No Current Node found!");
    if (!pitNode && pitNodeObject) pitNode = aiController->findNodeWithPosition(pitNodeObject->position());

    glide();
    if (currentNode->nodeName == "gEntry") {
        botScript.gear = 1;
        faceOutOfPit();
    }
    arriveOrTravel();
}

void BotController::glide() {
    const Vec3 goal{currentNode->Position.x, kRaceCellHeight, currentNode->Position.z};
    const float step = kGlideSpeed * deltaTime();
    object().setPosition(moveTowards(object().position(), goal, step));
    // In a frame of 0.02 s the car moves up to 0.07 units and turns 0.14 of the way that is left.
    object().setRotation(slerp(object().rotation(), euler(0, botScript.angle, 0), 2 * step));
}

void BotController::faceOutOfPit() {
    if (pitNodeObject) botScript.angle = pitNodeObject->yaw() + 180;
}

void BotController::arriveOrTravel() {
    // Height counts here, so a node must lie within this distance of kRaceCellHeight, to which
    // glide brings the car.
    if (distance(object().position(), currentNode->Position) < kArrivalDistance) {
        if (botScript.fuel < 1) return retire();
        // Runs once per move, as IsMoving is cleared next. A crash here changes currentNode, so
        // the next update sets off again.
        if (IsMoving) CrashCheck();
        IsMoving = false;
        return;
    }
    // A car bound for its box counts as not moving: it contests no cell, skips the check on
    // arrival, and has its tank filled before it gets there.
    IsMoving = currentNode != pitNode;
    if (IsMoving) return;
    botScript.fuel = kBotTank;
    faceOutOfPit();
}

void BotController::retire() {
    IsMoving = false;
    isReady = false;
    object().setActive(false);
}

void BotController::CrashCheck() {
    if (movingAfterCrash) return logInfo("Ignoring crash after replacement...");
    for (const Ref<Object>& near : overlapSphere(object().position(), kContactRadius)) {
        // A player whose car is still moving is passed over.
        if (near->tag == "Player" && !near->get<PathFollow>().IsMoving) return crash();
    }
}

bool BotController::contestsCellWith(const Object& other) const {
    if (!IsMoving || movingAfterCrash || !currentNode) return false;
    // P_Node may be empty, but currentNode is not at this point, so an empty one never matches.
    if (other.tag == "Player") return currentNode == aiController->P_Node;
    const Ref<BotController> rival = other.find<BotController>();
    return rival && rival->currentNode == currentNode;
}

void BotController::crash() {
    if (!prevPosObject) return;
    // Recorded first, because record reads currentNode and the gear, and both change below.
    record("Crash", prevPosObject->position(), object().rotation());
    currentNode = aiController->findNodeWithPosition(prevPosObject->position());
    movingAfterCrash = true;
    botScript.gear = 1;
}

void BotController::onTriggerEnter(Object& other) {
    if (contestsCellWith(other)) {
        // By the time of its own contact the other bot would find the cell given up, and drive on.
        const Ref<BotController> rival = other.find<BotController>();
        if (rival && rival->contestsCellWith(object())) rival->crash();
        crash();
    }
    // Entering the same cell twice must not count, or prevPosObject would become the cell that the
    // car is on and a crash would not send it back.
    if (isTrackCellTag(other.tag) && currentPosObject != &other) {
        prevPosObject = currentPosObject;
        currentPosObject = other;
    }
    if (const Ref<RaceCar> car = RaceCar::ins(); car && burnsFuel()) car->CalculateMyPosition();
}

void BotController::onTriggerExit(Object& other) {
    if (other.tag != "upgradelap" || !currentNode) return;
    countLap();
    if (MyCurrentLap == app().maxLaps) finishRace();
}

void BotController::countLap() {
    // Measured from the node that the car heads for back to the car, hence against its travel. An
    // offAngle of 30 adds a lap; one of -150 takes one off.
    const float backwards = Angle(currentNode->Position, object().position());
    const int offAngle = roundToInt(deltaAngle(backwards, aiController->pitAngle));
    if (offAngle < kLapWindowFrom || offAngle > kLapWindowTo) {
        --MyCurrentLap;
    } else if (++MyCurrentLap >= 2) {
        Information_PopUp::Instance()->ShowMessage("Robot is on Lap No : " + std::to_string(MyCurrentLap));
    }
}

void BotController::finishRace() {
    if (rulesOf(DS_Level).grandPrixHeats) {
        // In heats a finish ends only this car's race, and its place is its position in this list.
        DS_L6_GameController::ins()->reachOrder.push_back(object());
        return retire();
    }
    // Time still creeps on behind the player's own end panel or winner pop-up.
    CarCore& car = *CarCore::ins();
    if (car.isOver()) return;
    car.setOver();
    RaceDisplay::ins()->EndGame_UI("Robot has Won TRY AGAIN");
    app().gameStats.lap_position = 2;
    app().Service_Handler->sync();
    // AIController sets the scale back to 1 when it next starts.
    setTimeScale(0.01f);
}

void BotController::record(std::string_view action, Vec3 to, Quat toRotation) const {
    // Needs a currentNode, whose position is stored as the start; the heading is the car's own at
    // that moment.
    app().gameSequence.AddGameSequence(botName, currentNode->Position, to, object().rotation(), toRotation, action,
                                       botScript.gear);
}

}  // namespace vx
