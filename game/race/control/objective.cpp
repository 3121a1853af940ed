/*
 * Counts the player's moves towards a step's targets and writes the progress on a pop-up. Counters
 * stop at their targets, so the figures shown never run past the goal.
 */
#include "game/race/control/objective.h"

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "game/race/car/moves.h"

namespace vx {
namespace {

// With a target of 0 nothing is counted, and `IsComplete` holds for that kind from the start.
void count(int& made, int target) {
    if (made < target) ++made;
}

std::string progressLine(std::string_view label, int made, int target) {
    // One turn made of three gives "Use Turn Move: 1/3"; a kind without a target gives no line.
    return target > 0 ? fmt::format("{}{}/{}\n", label, made, target) : "";
}

}  // namespace

bool Objective::IsComplete() const {
    return useForward >= forward && useTurn >= turn && useLane >= laneShift && useGear >= gear;
}

void Objective::ObjectiveAction(std::string_view act, bool gearChange) {
    if (const MoveButton* move = findMoveButton(act)) {
        if (move->kind == MoveKind::Straight) count(useForward, forward);
        if (move->kind == MoveKind::Turn) count(useTurn, turn);
        if (move->kind == MoveKind::LaneShift) count(useLane, laneShift);
    }
    // Counted apart from the move, so one press can advance two targets.
    if (gearChange) count(useGear, gear);
}

void Objective::UpdateObjectivePopup(Object& popup) const {
    popup.child("msg").get<Text>().text =
        progressLine("Use Forward Move: ", useForward, forward) + progressLine("Use Turn Move: ", useTurn, turn) +
        progressLine("Gear Up or Down: ", useGear, gear) + progressLine("Use Lane Shift: ", useLane, laneShift);
    popup.setActive(true);
}

void Objective::Reset() { useForward = useTurn = useLane = useGear = 0; }

}  // namespace vx
