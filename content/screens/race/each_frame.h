#pragma once

#include <functional>

#include "engine/scene/object.h"

namespace vx {

/// Keeps a widget in step with something that tells nobody when it changes: `widget.with(eachFrame(update))`.
inline std::function<void(Object&)> eachFrame(std::function<void(Object&)> update) {
    struct Updater final : Component {
        std::function<void(Object&)> update;

        void onLateUpdate() override { update(object()); }
    };
    return [update = std::move(update)](Object& object) { object.add<Updater>().update = update; };
}

}  // namespace vx
