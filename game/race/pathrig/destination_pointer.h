// The first tutorial's pointer. Whenever the car touches it, it jumps to the end of the move that the step asks for.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace vx {

class LessonDetector;

class DestinationPointer final : public Component {
public:
    /// The path of step n at index n - 1; "S" or "B" for a gear step.
    std::vector<std::string> PathNames;
    /// Follows the pointer half a second later, turned to the car's heading.
    Ref<Object> DestinationPath;
    /// Whose waypoints give the places.
    Ref<LessonDetector> rig;

private:
    void onTriggerEnter(Object& other) override { onTriggerStay(other); }
    void onTriggerStay(Object& other) override;
    void Movedestination();
    void rest_position();

    float Rotate_Angle = 0;
};

}  // namespace vx
