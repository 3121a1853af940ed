// The handlers of a control. Those bound by the scene run first and stay; those added at run time can be removed.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/runtime.h"

namespace vx {

template <class... Arguments>
class Event {
public:
    using Handler = std::function<void(Arguments...)>;

    void bind(Handler handler) {
        if (handler) bound_.push_back(std::move(handler));
    }
    void add(Handler handler) { added_.push_back(std::move(handler)); }
    /// Removes what `add` added.
    void clear() { added_.clear(); }

    void fire(Arguments... arguments) const {
        // A copy, since a handler may change the lists or destroy the control.
        std::vector<Handler> handlers = bound_;
        handlers.insert(handlers.end(), added_.begin(), added_.end());
        for (const Handler& handler : handlers) guarded("a control's handler", [&] { handler(arguments...); });
    }

private:
    std::vector<Handler> bound_;
    std::vector<Handler> added_;
};

}  // namespace vx
