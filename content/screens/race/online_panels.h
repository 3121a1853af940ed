// What an online race adds to the screen. Each function makes one widget and wires it to the component that fills it.
#pragma once

#include "content/kit/kit.h"

namespace vx {

class OnlineDisplay;
class OnlineSetup;
class RaceRoom;
class Ryn_GameController;

/// The position and the leader, from the start of the race on.
kit::Widget roomPositionPlate(OnlineDisplay& display, RaceRoom& room);
/// Whose move it is and how long it lasts, the leader's lap times and the round trip to the room.
kit::Widget roomStatus(RaceRoom& room);

kit::Widget waitingOverlay(OnlineSetup& setup, RaceRoom& room);
/// `leave` is the way out that its button takes: the race's own question, since the race goes on.
kit::Widget timeTrialPanel(OnlineDisplay& display, RaceRoom& room, kit::Action leave);
kit::Widget resultsPanel(OnlineDisplay& display, RaceRoom& room);
/// `note` goes under the steps, and `dialogs` over all of it.
kit::Widget roomPodium(OnlineDisplay& display, RaceRoom& room, kit::Widgets note = {}, kit::Widgets dialogs = {});
/// The podium with what a grand-prix event adds: the way to the next stage, and the coupon.
kit::Widget eventPodium(Ryn_GameController& display, RaceRoom& room);
/// Opened from the results and from the podium.
kit::Widget roomStatistics(RaceRoom& room);

}  // namespace vx
