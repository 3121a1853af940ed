/*
 * Builds instances of prefabs in the current scene; both public forms share one helper and differ
 * only in how they place the root.
 */
#include "engine/scene/prefab.h"

#include "engine/scene/scene.h"

namespace vx {
namespace {

Object& make(const Prefab& prefab, const Ref<Object>& parent, const std::function<void(Object&)>& place) {
    if (!prefab) throw MissingError("the prefab \"" + prefab.name + "\" is empty");
    Scene& scene = runtime().scene();
    Object& root = scene.create(prefab.name + "(Clone)", {}, parent.get());
    // Filling and placing happen inside assemble, so creation steps see the finished object.
    // Placing comes second and therefore overrides a position or rotation that the build function
    // gave the root.
    scene.assemble([&] {
        prefab.build(root);
        place(root);
    });
    return root;
}

}  // namespace

Object& instantiate(const Prefab& prefab, const Ref<Object>& parent) {
    return make(prefab, parent, [](Object&) {});
}

Object& instantiate(const Prefab& prefab, Vec3 position, Quat rotation, const Ref<Object>& parent) {
    return make(prefab, parent, [&](Object& root) { root.setPosition(position).setRotation(rotation); });
}

}  // namespace vx
