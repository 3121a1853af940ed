/*
 * Passes the build's push app id to the push service if notifications are on at start.
 */
#include "game/app/push_notification.h"

#include "engine/services/push_service.h"
#include "game/app/build_settings.h"
#include "game/app/comunication.h"

namespace vx {

void PushNotification::onStart() {
    if (app().IsNotificationOn) pushService().start(buildSettings().pushAppId);
}

}  // namespace vx
