// Push notifications. Once the service is started, those that arrive for its application are shown by the system,
// also while the game is in front.
#pragma once

#include <string>

#include "engine/services/device.h"

namespace vx {

class PushService {
public:
    void start(std::string appId) { appId_ = std::move(appId); }
    bool started() const { return !appId_.empty(); }

    /// Where a provider hands a notification in.
    void receive(const std::string& appId, const std::string& title, const std::string& text) const {
        if (started() && appId == appId_) device().showNotification(title, text);
    }

private:
    std::string appId_;
};

inline PushService& pushService() { return runtime().get<PushService>(); }

}  // namespace vx
