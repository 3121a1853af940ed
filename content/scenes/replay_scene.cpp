/*
 * Builds the scene that plays back a recorded heat. A `GameSequenceManager` on the "Scripts"
 * object is the centre: it receives the track template, the model of the opponents' cars and two
 * cameras, and the canvas binds its panels to it. The screens call back into it to change the
 * speed or to leave.
 */
#include "content/car/replay_car.h"
#include "content/scenes/scene_table.h"
#include "content/screens/race/hud.h"
#include "content/world/build_site.h"
#include "content/world/scenery.h"
#include "game/app/scenes.h"
#include "game/replay/game_sequence_manager.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Replay = GameSequenceManager;

// The main camera looks straight down from a height of 26. With 72 degrees it covers 2 × 26 × tan
// 36°, about 37.8 units of ground at height 0, along the axis on which the angle is measured:
// nearly 6 to spare at either end of a field 26 long.
void addCameras(Replay& replay) {
    Object& view = createObject("Main Camera", kMainCameraTag).setPosition({-6, 26, 6}).setAngles({90, 0, 0});
    replay.Main_Camera = view.add<Camera>();
    // The camera stands as high as the field is long, so this leaves a margin around the outermost cars.
    replay.Main_Camera->fieldOfView = 72;

    // With no layers this camera draws no objects, just its background colour, and its depth of -1
    // puts it behind cameras of greater depth.
    replay.Second_Cam = createObject("Second_Cam");
    Camera& strip = replay.Second_Cam->add<Camera>();
    strip.depth = -1;
    strip.layers = 0;
    strip.background = Camera::Background::Color;
}

// The text is bound, but the plate around it is not; it starts hidden.
Widget lapPanel(Replay& replay) {
    return plate({figure("", 36).textColor(kText).centered().flex().bind(replay.lapText)})
        .name("Lap")
        .size(168, 112)
        .hidden();
}

// The slider and the button call the same method, and the flag tells them apart: true for a moved
// slider, false for a pressed button. The bar starts hidden, while the button stays in view to
// open it.
Widget speedControl(Replay& replay) {
    const Widget bar = slider("Speed bar")
                           .width(320)
                           .hidden()
                           .bind(replay.Speed_ScrollBar)
                           .onChange(call(replay, &Replay::SpeedScrollCall, true));
    const Widget toggle = button("speed", "", call(replay, &Replay::SpeedScrollCall, false))
                              .name("Speed")
                              .width(184)
                              .bind(replay.SpeedScrollBtn_Txt);
    return plate({bar, caption("Replay speed"), toggle}).name("Speed control").padding(24, kGapSmall);
}

void addScreens(Replay& replay) {
    // One action serves both the back arrow and the end panel, so either way out leads to the
    // track building scene.
    const Action leave = call(replay, &Replay::LoadLevel, scenes::kTrackBuilding);
    const Widget message =
        heading("No recording of this heat is available.").name("Message").centered().bind(replay.endMessage);
    // The order matters: the back arrow follows the loading overlay and so stays above it. The row
    // of plates is shifted by a control's height and a gap to leave the corner to that arrow.
    canvas("Canvas", {
                         row({lapPanel(replay), figurePlate("Time trial", replay.timerTimeTrial).width(220).hidden(),
                              weatherPlate(replay.weatherIndicator)})
                             .align(Align::Start)
                             .at(Anchor::TopLeft, kEdgeMargin + kControlHeight + kGap, kEdgeMargin),
                         speedControl(replay).at(Anchor::TopRight, kEdgeMargin),
                         loadingOverlay("Loading the track").hidden().bind(replay.Loading_Panel),
                         iconButton("arrow_back", "Back", leave).answersEscape().at(Anchor::TopLeft, kEdgeMargin),
                         flatDialog("End_Panel", {message, primaryButton("Back to the grand prix", leave)}, 760)
                             .hidden()
                             .bind(replay.endPanel),
                     });
}

}  // namespace

void buildReplayScene() {
    createObject("Track").setPosition(kRoomTrackOrigin);
    Object& scripts = createObject("Scripts");
    addTrackTools(scripts);
    Replay& replay = scripts.add<Replay>();
    replay.trackTemplate = readyMadeTrack(0);
    replay.opponentObject = replayCar();
    addCameras(replay);
    // No countdown is given here, unlike in a race, as a replay has no start to wait for.
    addScenery({.weather = [shown = Ref<Replay>(replay)] { return shown->weatherNo(); }});
    addScreens(replay);
}

}  // namespace vx
