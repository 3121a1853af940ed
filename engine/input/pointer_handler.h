// Presses on things in the world. A press that no UI swallows goes to the nearest collider whose own object has a
// `PointerHandler` component; drag and release then follow that object wherever the pointer goes. A disabled
// component is told nothing. `pointerPosition()` says where the pointer is.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace vx {

class Object;

class PointerHandler {
public:
    virtual void onPointerDown() {}
    /// Every frame between the press and the release.
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}

protected:
    ~PointerHandler() = default;
};

/// The object that a press at this pixel would reach if no UI were in the way.
Ref<Object> pressableAt(Vec2 pixel);

}  // namespace vx
