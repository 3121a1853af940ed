/*
 * Holds the lesson as a fixed table and looks steps up in it by number; callers get pointers into
 * the table, or null for a number it lacks.
 */
#include "game/race/car/lesson_script.h"

#include <algorithm>

namespace vx {
namespace {

// Keep the numbers ascending: stepAfter finds the next one by binary search.
constexpr LessonStep kScript[] = {
    {1, "F"},
    {2, "S", "LF", 0.1f},
    {3, "L1", "L", 1.5f},
    {4, "L2", "F", 0.5f},
    {5, "B", "RF", 0.1f},
    {6, "R1", "F", 1.5f},
    {7, "F", "F", 1.5f},
    {8, "F", "R", 1.5f},
    {9, "R2", "R", 1.5f},
    {10, "R2", "F", 1},
    {11, "F", "F", 1},
    {12, "S", "RF", 0.1f},
    {13, "R1", "F", 1.5f},
    {14, "F", "R", 1.5f},
    {15, "R2", "F", 1.5f},
    {16, "F", "R", 1.5f},
    {17, "R2", "F", 1.5f},
    {18, "F", "F", 1.5f},
    {19, "F", "F", 1.5f},
    {20, "F", "L", 1.5f},
    {21, "L2", "F", 1.5f},
    {22, "S", "F", 0.1f},
    {23, "F", "F", 2},
    {24, "S", "RF", 0.1f},
    {25, "R1", "R", 2},
    {26, "R2", "R", 2},
    {27, "R2", "F", 0.1f},
    {28, "B", "F", 0.1f},
    {29, "F", "RF", 2},
    {30, "R1", "RF", 2},
    {31, "R1", "R", 2},
    {32, "R2", "R", 2},
    {33, "R2", "F", 2},
    {34, "S", "RF", 0.1f},
    {35, "R1", "RF", 2.5f},
    {37, "R1", "F", 2.5f},
    {38, "B", "F", 0.1f},
    {39, "F"},
    {40, "TV"},
};

}  // namespace

const LessonStep* findLessonStep(int number) {
    const auto found = std::ranges::find(kScript, number, &LessonStep::number);
    return found == std::end(kScript) ? nullptr : found;
}

int stepAfter(const LessonStep& step) {
    // Takes the first number above the given one, so the gap is skipped: 35 leads to 37. Past the
    // last row it counts on, 40 to 41, which findLessonStep answers with null.
    const auto next = std::ranges::upper_bound(kScript, step.number, {}, &LessonStep::number);
    return next == std::end(kScript) ? step.number + 1 : next->number;
}

}  // namespace vx
