/*
 * Sets up the scene in which a single player builds a track, and the screen that lies over it. The
 * scene function makes the site, the builder and the grid of nodes first, and the canvas last. The
 * widgets keep references to the builder: they bind their objects into its fields, call its
 * methods when pressed, and ask it each frame what to show. Whether the loop is closed is read
 * from `Nodes`, not from the builder.
 */
#include "content/scenes/scene_table.h"
#include "content/screens/building_hud.h"
#include "content/screens/heat_screen.h"
#include "content/world/build_markers.h"
#include "content/world/build_site.h"
#include "content/world/pieces.h"
#include "game/app/scenes.h"
#include "game/menu/l8_gp_controller.h"
#include "game/track/candidate_cells.h"
#include "game/track/moveable_peice.h"
#include "game/track/nodes.h"
#include "game/track/track_building_controller.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;
using Builder = TrackBuildingController;

/// On the pit's straight, where the player finds the marker at first.
constexpr Hex kMarkerStart{0, 1};

// Looks up `Nodes` at each call, so it can be passed on as a plain function, but the `Nodes`
// component must exist by the first frame.
bool isComplete() { return Nodes::self()->isTrackCompleted; }
bool isBuilding(const Builder& builder) { return builder.isReady && !isComplete(); }

/// The piece of the turn has no cell to go to.
bool isAtDeadEnd(const Builder& builder) {
    const Ref<Object>& piece = builder.CurrentPiece;
    // The pit piece is left out although it can be moveable, so a lack of candidate cells during
    // its placement does not count as a dead end.
    return isBuilding(builder) && piece && piece->tag == kMoveableTag && piece->name != kPitPieceName &&
           !findWithTag(kCandidateTag);
}

/// The builder hides the button on the others' turns, and leaves it to the screen to offer it again.
Widget undoButton(Builder& builder) {
    const auto hasPlacedPiece = [&builder] {
        // The first two children of the track do not count. With three children of which the last
        // is still moveable this is false; once that third one is set down, it is true.
        return builder.trackObj->childCount() > 2 && builder.trackObj->child(2).tag != kMoveableTag;
    };
    // `shownWhile` sets the button itself active or inactive in each frame, so this condition
    // overrides what the builder last did to it.
    return shownWhile([=, &builder] { return isBuilding(builder) && builder.isPlayerTurn() && hasPlacedPiece(); },
                      button("undo", "Undo", call(builder, &Builder::UndoAction))
                          .width(220)
                          .at(Anchor::BottomLeft, kEdgeMargin)
                          .bind(builder.btnUndo)
                          .bind(builder.btnUndoText));
}

/// The marker does their work, so the builder keeps them hidden.
Widget pieceButtons(Builder& builder) {
    Widget nudges = row().hidden().bind(builder.btnFix);
    // The position in the list is the argument of `UI_MoveBtns`: east 0, west 1, north 2, south 3,
    // check 4. Reordering the names changes what the buttons do.
    int nudge = 0;
    for (const char* name : {"east", "west", "north", "south", "check"}) {
        nudges.add(iconButton(name, name, call(builder, &Builder::UI_MoveBtns, nudge++)));
    }
    return row({iconButton("rotate_left", "Left", call(builder, &Builder::RotateLeft))
                    .hidden()
                    .bind(builder.btnRotateLeft),
                nudges,
                iconButton("rotate_right", "Right", call(builder, &Builder::RotateRight))
                    .hidden()
                    .bind(builder.btnRotateRight)})
        .at(Anchor::TopRight, kEdgeMargin);
}

Widget hints(Builder& builder) {
    // All hints share one place at the bottom. The dead end gives way to undo mode, so those two
    // are never shown together.
    return layer(
        "Hints",
        {hintWhile([&builder] { return builder.PlayerMovePeice->isLive(); },
                   hintPlate("open_with", kSelection, "Drag the red piece onto a blue cell").bind(builder.Info_Text)),
         hintWhile([&builder] { return builder.undoMode(); }, undoHint()),
         hintWhile([&builder] { return !builder.undoMode() && isAtDeadEnd(builder); }, deadEndHint())});
}

Widget buildingScreen(Builder& builder, const BuildSite& site, Action back) {
    const TurnCues cues{[&builder] { return builder.isPlayerTurn(); },
                        [&builder] { return builder.timer / Builder::kTurnSeconds; }};
    // Leaves room for the back button, counted as one control height wide, and a gap. The turn
    // plate and the completion plate can share this spot because `isBuilding` is false as soon as
    // the track is complete.
    constexpr float kBesideBack = kEdgeMargin + kControlHeight + kGap;
    return layer(
        "Building",
        {overviewMap(site.overviewCamera, isComplete),
         iconButton("arrow_back", "Back", std::move(back)).at(Anchor::TopLeft, kEdgeMargin),
         shownWhile([&builder] { return isBuilding(builder); },
                    turnPlate(builder.txtTurn, builder.txtTimer, cues).at(Anchor::TopLeft, kBesideBack, kEdgeMargin)),
         shownWhile(isComplete, completionPlate().at(Anchor::TopLeft, kBesideBack, kEdgeMargin)), hints(builder),
         undoButton(builder), pieceButtons(builder),
         raceButton("Play", call(builder, &Builder::playGame)).bind(builder.btnPlay)});
}

}  // namespace

void buildTrackBuildingScene() {
    const BuildSite site = addBuildSite(Corridor::SinglePlayer);
    Object& scripts = createObject("Scripts");
    addTrackTools(scripts);
    Builder& builder = scripts.add<Builder>();
    builder.LanePieceModel = lanePiece();
    builder.PitPieceModel = pitPiece();
    builder.gridPieceModel = candidateCell();
    builder.trackObj = site.track;
    builder.trackBounds = site.trackBounds;
    builder.zoomCamera = site.zoomCamera;
    builder.PlayerMovePeice = addPlacementMarker(kMarkerStart);
    // Must be in place before the screen runs, since its conditions go through `Nodes::self()`.
    scripts.add<Nodes>().nodePosition = site.nodePosition;

    auto& grandPrix = createObject("GrandPrix").add<L8_GPController>();
    canvas("Canvas", {buildingScreen(builder, site, call(grandPrix, &L8_GPController::Load_Level, scenes::kMainMenu)),
                      heatScreen(grandPrix, builder.noTrackMessage).bind(builder.gpUI)});
}

}  // namespace vx
