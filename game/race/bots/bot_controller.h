// The computer driver of one "robo" car. Once a turn it picks a move towards its goal and takes the target cell as
// `currentNode`; every frame it glides there. Its body is its object's model.
#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/app/modes.h"
#include "game/race/bots/bot.h"

namespace vx {

class AIController;

class BotController final : public Component {
public:
    // Set by the scene or the level set-up.
    Ref<AIController> aiController;
    /// The bot's own pit box.
    Ref<Object> pitNodeObject;
    /// False holds the bot still.
    bool isReady = true;
    /// Cells a second in the estimate of its times.
    float robotDivisor = 2;

    /// Also the name of its livery, and its name in recordings, in the case that the roster gives it.
    std::string botName = "bot";
    Bot botScript;
    /// The node that it stands on or glides to; none until its first frame.
    const Node* currentNode = nullptr;
    bool IsMoving = false;
    int MyCurrentLap = 0;
    /// The fuel as of the last frame in which the bot was racing.
    int myFuel = 0;
    /// Its estimated lap time.
    float totalTime = 0;

    /// Takes the name, and the livery of that name.
    void takeName(const std::string& name);
    /// The name as the results write it, with a capital, whatever the case of its livery's name.
    std::string shownName() const;
    /// Makes one move.
    void ButtonCall();
    void MoveWithDelay();
    /// Estimates its times from where it stands, and lowers the records of the scene's `SectorBoard` to them.
    void CalculateTrackRecords();

private:
    // Motion, crashes and laps: bot_controller.cpp
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void glide();
    void faceOutOfPit();
    void arriveOrTravel();
    void retire();
    void CrashCheck();
    bool contestsCellWith(const Object& other) const;
    void crash();
    void countLap();
    void finishRace();
    void record(std::string_view action, Vec3 to, Quat toRotation) const;

    // The choice of a move: bot_turn.cpp
    void findPath();
    void nextStep();
    bool makeRandomMove(bool onPath);
    bool rollOn();
    void turnTowardsPath();
    bool burnsFuel() const { return rulesOf(DS_Level).botsBurnFuel; }

    const Node* pitNode = nullptr;
    NodeList myPath;
    /// Whether the last look for moves found any.
    bool hadMoves_ = false;
    /// The last two cells entered.
    Ref<Object> currentPosObject;
    Ref<Object> prevPosObject;
    bool movingAfterCrash = false;
    Mode DS_Level = Mode::DontCrash;
};

}  // namespace vx
