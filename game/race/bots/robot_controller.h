// The older driver of a single robot, for the race of levels 3 and 4. It makes the same moves as a bot but within
// gear 3, steers by node numbers where a bot uses piece numbers, and records nothing. Only `ButtonCall` moves it.
#pragma once

#include "engine/scene/scene.h"
#include "game/race/bots/bot.h"

namespace vx {

class AIController;

class Robot_Controller final : public Component {
public:
    Bot botScript;
    /// The node that it stands on or glides to; none until the first call.
    const Node* currentNode = nullptr;
    int MyCurrentLap = 0;
    bool IsMoving = false;

    /// One turn. The first only finds the robot's place on the track.
    void ButtonCall();

    /// With `onPath` every target lies on `pathNodes`; without, only those of up-shifts must.
    static MoveOffers AvailableValidMoves(const Stance& stance, const NodeList& pathNodes, bool onPath);

private:
    void onStart() override;
    void onUpdate() override;
    void onTriggerExit(Object& other) override;

    Stance stance() const { return {currentNode, object().yaw(), botScript.gear}; }
    void nextStep();
    void offerMoves(bool onPath);
    bool makeRandomMove();
    bool leaveStartNode();
    bool makeRandomMoveOnNodes(const NodeList& availNodes);
    bool rollOn();
    void turnTowardsNextNode();

    const Node* NextNumberdNode(const Node& current) const;
    NodeList NextNumberdNodes(const Node& current, int nextLevel) const;
    const Node* findNodeAtAngle(const Node* fromNode, int gear, float angle) const;
    /// Where the move ends when it is measured out on the ground, and not walked along the links.
    const Node* measuredTargetOf(const BotMove& move) const;

    Ref<AIController> aiController_;
    NodeList myPath_;
    MoveOffers availableActions_;
};

}  // namespace vx
