// The pulsing marks with which a lesson shows the button to press.
#pragma once

namespace vx {

class LessonCar;
class LessonDisplay;

/// Gives the display its nine glows and the car its `GearGlow_21`. Call it last, once the canvas is there: the buttons
/// of the top view glow along with their twins on the dashboard.
void addButtonGlows(LessonDisplay& display, LessonCar& car);

}  // namespace vx
