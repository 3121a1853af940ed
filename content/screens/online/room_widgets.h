// What the screens of all kinds of rooms are made of. Each widget binds the fields and handlers that it serves.
//
//     canvas("Canvas", {
//         listOfThisMode(screen),
//         roomView(room, screen, {trackChoice(screen).flex(3)}).bind(builder.gpUI),
//         teamAndColorChoice(screen),
//         roomOverlays(room),
//     });
#pragma once

#include <memory>

#include "content/kit/kit.h"

namespace vx {

class MultiplayerController;
class RoomScreen;

/// The room from within, hidden at first: its racers, `panels` beside them, and the master's "Play". `extras` go into
/// the header.
kit::Widget roomView(MultiplayerController& room, RoomScreen& screen, kit::Widgets panels, kit::Widgets extras = {});
/// The same with `footer` in place of "Play", for a room that starts by itself.
kit::Widget roomFrame(MultiplayerController& room, RoomScreen& screen, kit::Widgets panels, kit::Widget footer,
                      kit::Widgets extras);
/// The panel with the six name slots.
kit::Widget racerSlots(MultiplayerController& room);
/// The room's name and heat, for a header.
kit::Widget roomLine(MultiplayerController& room);
/// The same plate, for a screen that writes its own text.
kit::Widget roomPlate(Ref<Text>& text);
/// The picture of the chosen track, and for the master the buttons "Build together" and "Track 1" to "Track 3".
kit::Widget trackChoice(RoomScreen& screen);
/// The two dialogs, hidden at first.
kit::Widget teamAndColorChoice(RoomScreen& screen);
/// "Leave the room?", hidden at first and bound to `question`: "Stay" (and Esc) closes it, "Leave" calls `leave`.
/// `more` is said after what leaving costs.
kit::Widget leaveRoomQuestion(std::shared_ptr<Ref<Object>> question, kit::Action leave, const std::string& more = "");
/// The ping, the busy overlay with its way out, and the message panel. They go last on the canvas.
kit::Widget roomOverlays(MultiplayerController& room);

/// A row's button to enter its room, named "btnJoin".
kit::Widget joinButton(std::string text = "Join");

}  // namespace vx
