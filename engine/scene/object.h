// A scene object: a name, a tag, a pose, ordered children and components. The scene owns them all.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace vx {

class Scene;

class Object final : public Referable {
public:
    std::string name;
    std::string tag;

    ~Object();

    // Activity

    /// The object's own flag.
    bool activeSelf() const { return activeSelf_; }
    /// Shown: its own flag and those of all its ancestors are set.
    bool isActive() const { return active_; }
    Object& setActive(bool active);

    // Hierarchy. Indices, counts and paths include hidden children.

    Ref<Object> parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Throws when there is no such child.
    Object& child(int index) const;
    /// By name, or by a path such as "body/wing". Throws when there is no such child.
    Object& child(std::string_view path) const;
    Ref<Object> findChild(std::string_view path) const;
    /// The first descendant of that name, depth first.
    Ref<Object> findDescendant(std::string_view descendantName) const;
    /// A copy, so the loop over it may change the hierarchy.
    std::vector<Ref<Object>> children() const;
    /// This object and all below it, depth first.
    std::vector<Ref<Object>> subtree();
    /// For walks that change nothing, such as drawing.
    const std::vector<Object*>& childList() const { return children_; }
    bool isWithin(const Object& ancestor) const;
    /// The names from the top-level object down, joined by "/".
    std::string path() const;

    Object& addChild(std::string childName, std::string childTag = {});
    /// Appends this object to the children of `newParent`, or with none makes it top-level.
    void setParent(const Ref<Object>& newParent, bool keepWorldPose = true);
    int siblingIndex() const;
    /// An index out of range means the last place.
    void setSiblingIndex(int index);

    // Pose. The plain names are in world space.

    const Pose& pose() const;
    Vec3 position() const { return pose().position; }
    Quat rotation() const { return pose().rotation; }
    Vec3 scale() const { return pose().scale; }
    Vec3 angles() const { return anglesOf(rotation()); }
    float yaw() const { return angles().y; }
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Object& setPosition(Vec3 position);
    Object& setRotation(Quat rotation);
    Object& setAngles(Vec3 angles) { return setRotation(euler(angles)); }
    Object& lookAt(Vec3 target) { return setRotation(lookRotation(target - position())); }

    const Pose& localPose() const { return local_; }
    Vec3 localPosition() const { return local_.position; }
    Quat localRotation() const { return local_.rotation; }
    Object& setLocalPose(const Pose& pose);
    Object& setLocalPosition(Vec3 position) { return setLocalPose({position, local_.rotation, local_.scale}); }
    Object& setLocalRotation(Quat rotation) { return setLocalPose({local_.position, rotation, local_.scale}); }
    Object& setLocalAngles(Vec3 angles) { return setLocalRotation(euler(angles)); }
    Object& setLocalScale(Vec3 scale) { return setLocalPose({local_.position, local_.rotation, scale}); }
    Object& setLocalScale(float scale) { return setLocalScale(Vec3(scale)); }
    /// Turns about the object's own axes.
    Object& rotate(Vec3 angles) { return setLocalRotation(local_.rotation * euler(angles)); }

    // Components. `T` may be a base class or an interface.

    template <class T, class... Arguments>
    T& add(Arguments&&... arguments) {
        T* component = new T(std::forward<Arguments>(arguments)...);
        attach(component);
        return *component;
    }

    template <class T>
    Ref<T> find() const {
        for (const auto& component : components_) {
            if (T* found = dynamic_cast<T*>(component.get())) return {found, component->life()};
        }
        return {};
    }

    /// Throws when there is none.
    template <class T>
    T& get() const {
        T* found = find<T>().get();
        if (!found) throwMissing(("\"" + path() + "\" lacks a component").c_str(), typeid(T));
        return *found;
    }

    /// The first on this object or an ancestor.
    template <class T>
    Ref<T> findAbove() const {
        Ref<T> found = find<T>();
        return found || !parent_ ? found : parent_->findAbove<T>();
    }

    /// All on this object and its descendants, hidden ones too, depth first.
    template <class T>
    std::vector<Ref<T>> findAllBelow() const {
        std::vector<Ref<T>> all;
        collect(all);
        return all;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// `observer` is told once when the world pose next changes, and must ask again after it has read the pose.
    struct PoseObserver {
        virtual void onPoseChanged() = 0;

    protected:
        ~PoseObserver() = default;
    };
    void observePose(Ref<PoseObserver> observer);

private:
    friend class Component;
    friend class Scene;

    explicit Object(Scene& scene) : scene_(scene) {}

    void attach(Component* owned);
    std::vector<Object*>& siblings() const;
    void invalidatePose();
    void refreshActivity();
    void spreadActivity(std::vector<Ref<Component>>& changed);

    template <class T>
    void collect(std::vector<Ref<T>>& all) const {
        for (const auto& component : components_) {
            if (T* found = dynamic_cast<T*>(component.get())) all.emplace_back(found, component->life());
        }
        for (const Object* below : children_) below->collect(all);
    }

    Scene& scene_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Ref<PoseObserver>> poseObservers_;
    Pose local_;
    mutable Pose world_;
    mutable bool worldStale_ = true;
    bool activeSelf_ = true;
    bool active_ = true;
    bool kept_ = false;
    bool dying_ = false;
};

}  // namespace vx
