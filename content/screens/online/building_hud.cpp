/*
 * Builds what a player sees over the track while it is being built: whose turn it is, the clock, a
 * hint, and the buttons to undo, start and leave. Most of it polls the builder and the room each
 * frame through captured references, so both must outlive the mounted widgets. The undo and start
 * buttons start hidden and are bound to the builder, and `hintFor` reads whether they are active
 * to choose its words.
 */
#include "content/screens/online/building_hud.h"

#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/trackbuild/multiplayer_track_building_controller.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Builder = MultiplayerTrackBuildingController;

Widget turnPlate(Builder& builder, MultiplayerController& room) {
    const Widget clock = box(kSelection).height(8).everyFrame([&builder, &room](Object& bar) {
        Image& image = bar.get<Image>();
        // The bar is filled by the share of the time: a `timer` of 2.5 with a `MaxTime` of 10
        // fills a quarter. `MaxTime` must not be zero.
        image.fill.amount = builder.timer / builder.rules.MaxTime;
        image.color = room.isMyTurn() ? kSelection : kMuted;
    });
    const Widget turn = panel({heading("").name("txtTurn").oneLine().bind(builder.txtTurn),
                               label().name("txtTimer").bind(builder.txtTimer), clock})
                            .name("Turn")
                            .padding(24)
                            .gap(kGapSmall)
                            .width(440);
    // The callback sits on the holder and switches its child, so the object that runs the check is
    // not the one turned off.
    return column({turn}).everyFrame([&builder](Object& holder) {
        holder.child(0).setActive(!builder.isTrackCompleted() && !isSpectatorMode());
    });
}

// The first match wins, so the order matters. A finished track comes before the spectator's line,
// so spectators read that it is ready too, and the undo hints are reached only on the player's own
// turn. Both buttons must be bound before this runs.
std::string hintFor(const Builder& builder, const MultiplayerController& room) {
    if (builder.isTrackCompleted()) {
        return builder.btnPlay->activeSelf() ? "The track is ready"
                                             : "The track is ready. Waiting for the host to start";
    }
    if (isSpectatorMode()) return "The racers are building their track";
    if (!room.isMyTurn()) return "Wait for your turn";
    if (builder.undoMode()) return "Pick a green piece: it goes, with all that follow it";
    if (builder.btnUndo->activeSelf()) return "Dead end! Undo some pieces";
    return "Drag the piece onto a blue cell, and let go when it is yellow";
}

Widget actionBar(Builder& builder, MultiplayerController& room) {
    const Widget undo = button("undo", "Undo", call(builder, &Builder::UndoAction))
                            .with([](Object& button) { button.child(0).name = "Text"; })
                            .size(280, 96)
                            .hidden()
                            .bind(builder.btnUndo);
    const Widget race = primaryButton("Start race", call(room, &MultiplayerController::StartGameAfterTrackbuilding))
                            .size(400, 104)
                            .hidden()
                            .bind(builder.btnPlay);
    const Widget hint =
        plate({label().liveText([&builder, &room] { return hintFor(builder, room); })}).name("Hint").passThrough();
    return column({undo, race, hint}).align(Align::Center).at(Anchor::Bottom, kEdgeMargin);
}

}  // namespace

// `begun` stays true once the track is complete, even if `isReady` drops, while the camera follows
// `isReady` alone. The camera is set every frame, so switching it elsewhere does not last.
Widget buildingHud(Builder& builder, MultiplayerController& room) {
    const Widget leave = iconButton("arrow_back", "Leave", call(room, &MultiplayerController::LeaveMultiplayer));
    const Widget hud =
        layer("Building", {row({leave, turnPlate(builder, room)}).align(Align::Start).at(Anchor::TopLeft, kEdgeMargin),
                           actionBar(builder, room)});
    return layer("BuildingHud", {hud}).everyFrame([&builder](Object& holder) {
        const bool begun = builder.isReady || builder.isTrackCompleted();
        holder.child(0).setActive(begun);
        builder.mainCamera->setEnabled(builder.isReady);
    });
}

}  // namespace vx
