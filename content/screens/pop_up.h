#pragma once

namespace vx {

class Information_PopUp;

/// Builds a scene's `Information_PopUp` on a canvas of its own. It slides in at the top centre, `inset` below the
/// screen's edge, and lets presses through.
Information_PopUp& buildInformationPopUp(float inset = 168);

}  // namespace vx
