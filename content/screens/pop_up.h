#pragma once

namespace vx {

class Information_PopUp;
class Object;

/// Builds a scene's `Information_PopUp`. It slides in at the top centre, `inset` below the screen's edge, and lets
/// presses through. On a race's `screen` it lies just above the "HUD", beneath every panel that is opened over the
/// race, so that it never covers what they say; otherwise on a canvas of its own, above all.
Information_PopUp& buildInformationPopUp(float inset = 168, Object* screen = nullptr);

}  // namespace vx
