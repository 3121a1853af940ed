// Sits on the player's car and keeps, in the bots' vocabulary, the moves that were open to the player and the one that
// was chosen. `RecordAction` sends one such record to the web service.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace vx {

struct Node;

class ActionsRecorder final : public Component {
public:
    /// The moves that end on a free cell, as of the end of the last move.
    std::vector<std::string> availableActions;
    /// The same, as one text.
    std::string availActions;
    std::string selectedAction;

    void AvailableValidMoves(const Node* currentNode, int Gear, int motorCrashes);
    /// `prevGear` is the gear in which the turn began. A button that is no move changes nothing.
    void SetAction(const std::string& act, int gear, int prevGear);
    void RecordAction(const std::string& actResult);

private:
    static void SaveAction(int gear, int motor, int score, const std::string& avail, const std::string& performed,
                           const std::string& result);

    int lastGear = 0;
    int motorStatus = 0;
    const Node* nodeFrom = nullptr;
};

}  // namespace vx
