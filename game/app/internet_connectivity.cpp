/*
 * Shows by an icon whether the device is online, keeps the app's `isInternet` in step, and tints
 * the icon by ping while the rooms are connected.
 */
#include "game/app/internet_connectivity.h"

#include "engine/core/format.h"
#include "engine/net/room_client.h"
#include "engine/services/device.h"
#include "engine/ui/image.h"
#include "game/app/comunication.h"

namespace vx {

void Internet_connectivity::onStart() {
    Check();
    every(5, 10, [this] { Check(); });
}

void Internet_connectivity::Check() {
    const bool online = app().isInternet = device().isNetworkReachable();
    Source->texture = online ? Internet_Available : Internet_Disable;
    if (!online) return logWarning("No Internet Available!");
    if (!rooms().isConnected()) return;

    const int ping = rooms().ping();
    // An unmeasured ping leaves the last colour in place.
    Source->color = pingColor(ping).value_or(Source->color);
    logWarning("PING : " + toText(ping));
}

std::optional<Color> Internet_connectivity::pingColor(int milliseconds) {
    if (milliseconds < 1) return std::nullopt;
    // Exactly 150 is still green, 151 to 499 is yellow, and 500 is already red.
    return milliseconds >= 500 ? kRed : milliseconds > 150 ? kYellow : kGreen;
}

}  // namespace vx
