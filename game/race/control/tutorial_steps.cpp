/*
 * Builds the tutorial's table of steps from two sources. The steps that wait for the player are
 * written out in `tutorialSteps`, and those that only give a hint come from `kHints`. Together
 * their numbers must run from 0 to 20 without a gap or an overlap. `spokenSteps` reads the same
 * hints, so the list of voice clips follows the table by itself.
 */
#include "game/race/control/tutorial_steps.h"

namespace vx {
namespace {

/// All but the first are spoken. After a change run scripts/make_voice.sh, which reads this table.
const std::map<int, const char*> kHints{
    {0, "Please Turn On the Device Volume \n\n Continue"},
    {1,
     "Welcome to your racing car, as you can see you have a lot of ways to control your racer with\n"
     "different buttons.\n"
     "Lets start with the five buttons, with arrows on them, in the middle of the screen.\n"
     "The blue button in the center of the screen is the forward button, try pressing it"},
    {3,
     "Good job, now try and use the left turn move, which is the yellow arrow button on the left.\n"
     "This button will change your race car's direction diagonally to your chosen side and move that way"},
    {5,
     "Good job once again, now try to use both moves twice on your own to get a feeling of how they\n"
     "work. Don’t worry if you should fall off you will start right here again."},
    {7, "Great driving, now let’s move on to the next part of this course."},
    {8,
     "Now it’s time to teach you the last move button: The lane change. This move lets you move one\n"
     "field to the side, and then forward\n"
     "Try to use it!"},
    {10,
     "Good work, lane change is a very useful move especially in connection with the gear, which you\n"
     "will learn now."},
    {11,
     "The gear is the number in the middle of the dashboard, this number determines the amount of\n"
     "hexagons your car will move with each press of a button. You have been driving in gear 1 therefore\n"
     "only been moving one hexagon per move."},
    {12,
     "The gear is controlled by the red button on the left, which gears you down, and the green button\n"
     "on the right, which gears you up.\n"
     "Between each move with an arrow key you can change the gear up or down by one, with a\n"
     "maximum of gear 5.\n"
     "Try to gear the car up.."},
    {14,
     "Great, now you are in the second gear notice that after you gear up or down you cannot use the\n"
     "Turn move and only forward and lane change, try to use your left lane change so you don’t fall of\n"
     "the track.."},
    {16,
     "Now try to gear up and down a couple of times while using lane change to get a feel for it. Watch\n"
     "out for the edge of the track.\n\n"
     "• Gear up or down and use lane change 2 times each."},
    {18, "Good job now that you know all the basic movement we will test your skills in a small course."},
    {19,
     "Now you will have opportunity to combine and test the skills you have learned so far. Get to the\n"
     "end of this little track to complete this tutorial! Don’t worry about falling off, if you do, you will start\n"
     "right here so you can try again."},
};

}  // namespace

// `glow` and `actions` are separate lists, so a button can glow without being allowed, as in steps
// 11 and 12.
SequenceParams::SequenceParams(Names actions, Names glow, std::string hint, std::optional<Objective> obj)
    : allowedActions(std::move(actions)), sequenceHint(std::move(hint)), glows(std::move(glow)), objective(obj) {
    // Added here so that no step can forget them; even a step with an empty action list holds
    // these four.
    allowedActions.insert(allowedActions.end(), {"LeftMirror", "RightMirror", "ResetMirror", "TV"});
}

// Each waiting step answers the hint before it, so the two have to be changed together: hint 3
// explains the left turn and step 4 wants "L2", hint 8 explains the lane change and step 9 wants
// "R1".
std::map<int, SequenceParams> tutorialSteps() {
    using Names = SequenceParams::Names;
    const Names moves{"F", "L1", "L2", "R1", "R2"};
    const Names movesAndGears{"F", "L1", "L2", "R1", "R2", "S", "B"};
    // A step that asks for a single button allows that button and lights it up.
    const auto press = [](const char* button) { return SequenceParams({button}, {button}, "", {}); };

    std::map<int, SequenceParams> steps{
        {2, press("F")},
        {4, press("L2")},
        {6, {moves, {}, "", Objective(2, 2, 0, 0)}},
        {9, press("R1")},
        {kGearUpStep, press("S")},
        {15, press("L1")},
        {kGearPracticeStep, {movesAndGears, {}, "", Objective(0, 0, 2, 2)}},
        {kFinalCourseStep, {movesAndGears, {}, "", {}}},
    };
    // `emplace` keeps an entry that is already there, so a hint under the number of a waiting step
    // would be dropped without notice.
    for (const auto& [step, hint] : kHints) steps.emplace(step, SequenceParams({}, {}, hint, {}));
    // Has to come after the hints are merged in: until then steps 11 and 12 do not exist, and `at`
    // would throw.
    steps.at(11).glows = {"Gear"};
    steps.at(12).glows = {"S", "B"};
    return steps;
}

std::vector<int> spokenSteps() {
    std::vector<int> steps;
    // The map is sorted by key, so the steps come out ascending: 1, 3, 5, 7, 8 and so on to 19.
    // Step 0 is left out as it is only shown.
    for (const auto& [step, hint] : kHints) {
        if (step > 0) steps.push_back(step);
    }
    return steps;
}

}  // namespace vx
