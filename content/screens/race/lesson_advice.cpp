/*
 * Turns the state of a running lesson into one coach card. Nothing is kept between calls:
 * LessonDisplay, LessonCar and Fire_Controller are read afresh, so they must exist before advice
 * is asked for. The advice for each situation is built first and then passed through
 * explainRefusal, which rewrites it while a refused press is recent. Only the closing card of the
 * script, shown when no step is left, skips that pass.
 */
#include "content/screens/race/lesson_advice.h"

#include <fmt/format.h>

#include <map>

#include "content/world/fire.h"
#include "game/race/car/lesson_car.h"
#include "game/race/car/lesson_script.h"
#include "game/race/control/fire_controller.h"
#include "game/race/control/lesson_display.h"
#include "game/track/lattice.h"

namespace vx {
namespace {

// Looked up with at(), which throws for a missing key, so a new button in the script needs an
// entry here first.
const std::map<std::string_view, const char*> kButtonNames{
    {"F", "Straight on"}, {"L1", "Change lane left"}, {"R1", "Change lane right"}, {"L2", "Turn left"},
    {"R2", "Turn right"}, {"S", "Gear up"},           {"B", "Gear down"},          {"TV", "Look from above"},
};

/// The steps that teach something new.
const std::map<int, const char*> kTeaching{
    {1, "Press the glowing button on the wheel, or its key. The car moves to the marked cell."},
    {2, "Every move is as many cells long as your gear. Shift up to gear 2."},
    {3, "A lane change moves one cell to the side, and the car keeps its heading."},
    {4, "A turn swings the car round first, and then drives the whole move that way."},
    {5, "The road bends ahead. You may shift once, up or down, before each move."},
    {6, "After a shift the turn buttons are gone: you can only go straight on or change lane."},
    {7, "The turn buttons are back. The marked cell shows where the move will end."},
    {9, "Count the cells before you press: a move that meets a curb is a crash."},
    {12, "The road opens up. A higher gear covers it in fewer moves, and each move costs one unit of fuel."},
    {21, "You cannot shift and turn in the same move, so be in the right gear before the bend."},
    {22, "A long straight lies ahead. Shift up to gear 3."},
    {24, "And once more, to gear 4. Your speed is the average length of your moves."},
    {28, "You can only drop one gear a move, so brake early."},
    {34, "Out of the bend: shift up for the home straight."},
    {38, "Slow down for the end of the lap."},
    {40, "That was a whole lap. The top view helps you count cells: try it now."},
};

// A teaching text wins over the general sentence, which is built from the gear the car is in at
// this moment. In gear 3 a straight step reads "Gear 3 carries you 3 cells ahead.", and a lane
// change to the left reads "Gear 3 is 3 cells, and the first goes to the left."
std::string describe(const LessonStep& step) {
    if (const auto found = kTeaching.find(step.number); found != kTeaching.end()) return found->second;
    const int gear = LessonCar::ins()->Gear_Multiplyer;
    const std::string cells = gear == 1 ? "one cell" : fmt::format("{} cells", gear);
    // A step without a teaching text must name a button that findMoveButton knows, because the
    // result is dereferenced here.
    const MoveButton& move = *findMoveButton(step.button);
    const char* side = move.isLeft() ? "left" : "right";
    if (move.kind == MoveKind::Straight) return fmt::format("Gear {} carries you {} ahead.", gear, cells);
    if (move.kind == MoveKind::Turn) return fmt::format("Swing {} and drive {} that way.", side, cells);
    return fmt::format("Gear {} is {}, and the first goes to the {}.", gear, cells, side);
}

std::string lowerFirst(std::string text) {
    // front() needs a non-empty string, and tolower needs a value in the range of unsigned char,
    // so a negative char is converted first.
    if (!text.empty()) text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    return text;
}

}  // namespace

// Replaces the words and the icon's colour but keeps the button, icon and progress, so the card
// goes on pointing at the same button while it tells why the press did nothing. Without a recent
// refusal the advice comes back unchanged.
Advice explainRefusal(Advice advice) {
    const RefusedPress* refused = LessonCar::ins()->recentRefusal();
    if (!refused) return advice;
    switch (refused->why) {
        case Refusal::NotThisStep:
            // The text has to be built before the heading is overwritten, because it quotes the
            // old one: "Turn left" becomes "This step asks for turn left, the glowing button."
            // With an empty heading there is nothing to quote.
            advice.text = advice.heading.empty() ? "Listen first: the voice tells you which button to press."
                                                 : "This step asks for " + lowerFirst(advice.heading) +
                                                       ", the glowing button. Nothing moved and no fuel was used.";
            advice.heading = "Not that button";
            break;
        case Refusal::ShiftBeforeFirstMove:
            advice.heading = "Move first";
            advice.text = "The gear changes only between moves. Make your first move, then shift up.";
            break;
        case Refusal::TurnAfterShift:
            advice.heading = "No turn after a shift";
            advice.text = "You cannot turn in the move in which you shift. Go straight on or change lane.";
            break;
        case Refusal::LaneShiftLost:
            advice.heading = "No lane change now";
            advice.text = "The lane buttons are gone for this move. Go straight on or turn.";
            break;
        case Refusal::PointerOnly:
            advice.heading = "Use the pointer";
            advice.text = "The tutorial is played with the pointer: press the glowing button.";
            break;
        case Refusal::StillMoving:
            advice.heading = "Wait for the car";
            advice.text = "A press counts once the car stands still. Press again when it has stopped.";
            break;
    }
    advice.iconColor = theme::kAccent;
    return advice;
}

namespace {

Advice aboutFire(std::string heading, std::string text, Color color) {
    return {
        .icon = "local_fire_department", .iconColor = color, .heading = std::move(heading), .text = std::move(text)};
}

/// Level 2's advice, without the word on a refused press.
Advice fireOnlyAdvice(Vec3 pitEntry);

}  // namespace

Advice scriptAdvice() {
    const int number = LessonDisplay::ins()->Sequence_no;
    const LessonStep* step = findLessonStep(number);
    // A number without a step means that the script has run out. The card then asks for the view
    // button and shows full progress.
    if (!step) {
        return {.button = "TV",
                .heading = "Switch the view again",
                .text = LessonCar::ins()->IsInnerView ? "Press Cockpit, at the bottom right, to end the lesson."
                                                      : "Press the view button once more to end the lesson.",
                .progress = 1};
    }
    // Progress counts the steps already done: step 1 gives 0, and step 11 gives 10 / kTopViewStep.
    // The cast keeps the fraction, which an integer division would drop.
    return explainRefusal({.button = std::string(step->button),
                           .heading = kButtonNames.at(step->button),
                           .text = describe(*step),
                           .progress = static_cast<float>(number - 1) / kTopViewStep});
}

Advice freeLapAdvice() {
    return explainRefusal(
        {.icon = "sports_score",
         .heading = "Now on your own",
         .text = "Drive one lap to the chequered arch without touching a curb. Take your time, and count the cells."});
}

Advice fireAdvice(Vec3 pitEntry) { return explainRefusal(fireOnlyAdvice(pitEntry)); }

namespace {

// The finish is tested first, so its card wins even if a fire can still be measured. Next comes
// the case without a fire, which has no distance to report. Only then do the gap and the pit entry
// matter.
Advice fireOnlyAdvice(Vec3 pitEntry) {
    constexpr float kPitInSight = 9;
    constexpr int kCloseBehind = 4;
    const LessonCar& car = *LessonCar::ins();
    const Vec3 place = car.object().position();
    if (car.WP_Win_1_2->activeSelf()) {
        return {.icon = "sports_score",
                .iconColor = theme::kGo,
                .heading = "The fire is out",
                .text = "Follow the pit lane round to the right, to the chequered arch. It is one cell wide."};
    }
    const std::optional<float> gap = distanceToFire(*Fire_Controller::ins(), place);
    if (!gap) {
        return aboutFire("Outrun the fire",
                         "It starts behind you at your third press and spreads faster than a cell a second. Make a "
                         "move, shift up, and race one lap to the rear pit lane.",
                         theme::kGold);
    }
    // Whole cells, and at least 1: a fire 0.3 of a cell behind rounds to 0 and is still shown as
    // "1 cell".
    const int cells = std::max(1, roundToInt(*gap / kRaceCellPitch));
    // Being within 9 units of the entry is not enough. Up to and including the tenth move the
    // general text stays, so a car that passes the entry early is not sent into the pit lane.
    const bool nearsPit = car.MoveCounter > 10 && glm::distance(place, pitEntry) < kPitInSight;
    return aboutFire(
        fmt::format("Fire: {} {} behind", cells, cells == 1 ? "cell" : "cells"),
        nearsPit ? "The straight is on fire. Turn left onto the green cell, into the pit lane."
                 : "Keep moving, and use the high gears. Only the rear pit lane, at the end of the lap, finishes.",
        cells <= kCloseBehind ? theme::kAccent : theme::kGold);
}

}  // namespace
}  // namespace vx
