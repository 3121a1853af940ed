// The first lesson, step by step: the one button that acts, and the path whose end is marked after it.
#pragma once

#include <string_view>

namespace vx {

struct LessonStep {
    int number;
    std::string_view button;
    /// Empty to leave the marker as it is.
    std::string_view marker = {};
    /// The first tutorial waits this long for the move to end, before it places the marker.
    float markerDelay = 0;
};

/// None outside the script, which runs from 1 to 40 and leaves out 36.
const LessonStep* findLessonStep(int number);
/// The number that follows a step.
int stepAfter(const LessonStep& step);

}  // namespace vx
