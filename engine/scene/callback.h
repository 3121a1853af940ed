// A callback that may outlive whoever gave it, as a request outlives its scene. It names its owner, and is skipped
// once that is gone:
//
//     service().GetDSLevel({this, &Menu::showLevel}, {this, [this](const std::string&) { hideOverlay(); }});
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/scene/ref.h"

namespace vx {

template <class... Arguments>
class Callback {
public:
    /// Does nothing.
    Callback() = default;
    Callback(std::nullptr_t) {}

    /// `action` is a method of the owner, or anything else that can be called.
    template <std::derived_from<Referable> Owner, class Action>
    Callback(Owner* owner, Action action)
        : action_([owner = Ref<Owner>(owner), action = std::move(action)](Arguments... arguments) {
              if (!owner) return;
              if constexpr (std::is_member_function_pointer_v<Action>) {
                  (owner.get()->*action)(arguments...);
              } else {
                  action(arguments...);
              }
          }) {}

    /// One that always runs, so it must capture nothing that can die.
    static Callback unowned(std::function<void(Arguments...)> action) {
        Callback callback;
        callback.action_ = std::move(action);
        return callback;
    }

    void operator()(Arguments... arguments) const {
        if (action_) action_(arguments...);
    }

private:
    std::function<void(Arguments...)> action_;
};

}  // namespace vx
