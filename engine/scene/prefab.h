// A prefab is a template for objects: a function that fills an empty one. Each instance is built afresh, so its inner
// references and bound handlers point into itself.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/object.h"

namespace vx {

struct Prefab {
    std::string name;
    std::function<void(Object& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

/// Makes an object named `prefab.name` + "(Clone)". The creation steps run once it is whole and placed.
Object& instantiate(const Prefab& prefab, const Ref<Object>& parent = {});
/// As above, at a world position and rotation.
Object& instantiate(const Prefab& prefab, Vec3 position, Quat rotation, const Ref<Object>& parent = {});

}  // namespace vx
