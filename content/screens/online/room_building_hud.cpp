/*
 * Lays the controls of shared track building over the board: the map, the back arrow, turn and
 * completion plates, hints, undo and the start button. What is visible is worked out from the
 * builder, the room controller and the connection, through conditions that run again while the HUD
 * lives. The builder and the room are captured by reference and must outlive it. The builder's
 * mainCamera has to be set before the HUD is built, because its viewport is reset at once.
 */
#include "content/screens/online/room_building_hud.h"

#include "content/screens/building_hud.h"
#include "content/screens/online/room_widgets.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/trackbuild/multiplayer_track_building_controller.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Builder = MultiplayerTrackBuildingController;

constexpr float kBesideLeave = kEdgeMargin + kControlHeight + kGap;

// Both plates use the same spot beside the back arrow, which works because one needs an unfinished
// track and the other a finished one. Spectators get no turn plate, but they do see the completion
// plate. The second cue is the timer as a share of MaxTime: 15 of 30 gives one half.
Widget status(Builder& builder, MultiplayerController& room) {
    const TurnCues cues{[&room] { return room.isMyTurn(); },
                        [&builder] { return builder.timer / builder.rules.MaxTime; }};
    Widget turn = turnPlate(builder.txtTurn, builder.txtTimer, cues);
    return layer(
        "Status",
        {shownWhile([&builder] { return rooms().inRoom() && !builder.isTrackCompleted() && !isSpectatorMode(); },
                    turn.at(Anchor::TopLeft, kBesideLeave, kEdgeMargin)),
         shownWhile([&builder] { return builder.isTrackCompleted(); },
                    completionPlate().at(Anchor::TopLeft, kBesideLeave, kEdgeMargin))});
}

Widget hints(Builder& builder, MultiplayerController& room) {
    // The later conditions copy this lambda, and the copies still refer to the builder and the
    // room themselves, so they stay valid after hints() returns.
    const auto isBuilding = [&builder, &room] {
        return rooms().inRoom() && room.isMyTurn() && !builder.isTrackCompleted() && !builder.hasSpoken();
    };
    const auto awaitsHost = [&builder] {
        return rooms().inRoom() && builder.isTrackCompleted() && !builder.btnPlay->activeSelf();
    };
    // Placing, dead end and undo mode exclude one another, so at most one building hint shows. At
    // a dead end with the undo button hidden and undo mode off, none of the three does.
    const auto isPlacing = [=, &builder] { return isBuilding() && !builder.isAtDeadEnd() && !builder.undoMode(); };
    return layer(
        "Hints",
        {hintWhile(isPlacing, hintPlate("open_with", kSelection, "Drag the piece to a blue cell, or tap to place it")),
         // Before the first piece there is nothing to take back.
         hintWhile(
             [=, &builder] {
                 return isBuilding() && builder.isAtDeadEnd() && builder.btnUndo->activeSelf() && !builder.undoMode();
             },
             deadEndHint()),
         hintWhile([=, &builder] { return isBuilding() && builder.undoMode(); }, undoHint()),
         hintWhile(awaitsHost, hintPlate("hourglass_top", kGold, "Waiting for the host to start the race")),
         hintWhile([] { return !rooms().isConnected(); }, hintPlate("wifi_off", kAccent, "Not connected"))});
}

// The label is renamed through child(0), so it must stay the button's first child. The dead-end
// hint reads whether this button is active.
Widget undoButton(Builder& builder) {
    return button("undo", "Undo", call(builder, &Builder::UndoAction))
        .with([](Object& button) { button.child(0).name = "Text"; })
        .width(220)
        .at(Anchor::BottomLeft, kEdgeMargin)
        .hidden()
        .bind(builder.btnUndo);
}

}  // namespace

Widget roomBuildingHud(Builder& builder, MultiplayerController& room) {
    // The map gives its camera a place once it is shown.
    builder.mainCamera->viewport = {};
    // A racer who leaves gives up its place in the room, so the back arrow, and Esc with it, asks first. A spectator,
    // or a racer without a room, has none to give up.
    const auto question = std::make_shared<Ref<Object>>();
    const Action leave = call(room, &MultiplayerController::LeaveMultiplayer);
    Widget back = iconButton("arrow_back", "Back", [question, leave] {
                      if (!rooms().inRoom() || isSpectatorMode()) return leave();
                      showAboveAll(**question);
                  }).answersEscape();
    // The whole HUD hangs on this one flag, so its parts need not test for themselves whether
    // building has begun.
    return shownWhile(
        [&room] { return room.trackBuildingStarted; },
        layer("Building",
              {overviewMap(builder.mainCamera, [&builder] { return builder.isTrackCompleted(); }),
               back.at(Anchor::TopLeft, kEdgeMargin), status(builder, room), hints(builder, room), undoButton(builder),
               raceButton("Start race", call(room, &MultiplayerController::StartGameAfterTrackbuilding))
                   .bind(builder.btnPlay),
               // The turns are the room's: they cannot wait for one racer's answer.
               leaveRoomQuestion(question, leave,
                                 "The others build on while you decide, and the clock of your turn keeps running.")}));
}

}  // namespace vx
