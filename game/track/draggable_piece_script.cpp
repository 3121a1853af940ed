/*
 * Moves a piece with the pointer, snaps it to the lattice and colours it by the candidate cells
 * near it. Each drag event does this in that order, so the colour is judged at the snapped place
 * and not at the pointer. The remaining checks work from the colliders that the piece touches:
 * they turn distance and heading to each fixed piece into a verdict, show it as a highlight and
 * return it.
 */
#include "game/track/draggable_piece_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/candidate_cells.h"
#include "game/track/piece_geometry.h"
#include "game/track/track_building_controller.h"
#include "game/track/track_pieces.h"

namespace vx {
namespace {

// Also the sign that a piece has been snapped: `onPointerUp` compares the height with this very
// value, so nothing else may set a slightly different one.
constexpr float kDragHeight = 0.02f;
// Tested on x and z separately, so a cell 0.014 away on both axes still counts.
constexpr float kCandidateReach = 0.015f;
constexpr char kOldSectorName[] = "sectorPiece2(Clone)";

// The parent's name tells the kinds of tile apart, as the tiles themselves are all called "tile".
// A root object is none.
bool isTileOf(const Object& thing, std::string_view parentName) {
    return thing.name == "tile" && thing.parent() && thing.parent()->name == parentName;
}

/// How a piece lies to another.
struct Bearing {
    float distance;
    int heading;

    Bearing(const Object& from, const Object& to)
        : distance(levelDistance(from.position(), to.position())),
          heading(roundToInt(headingOf(to.position() - from.position()))) {}

    bool isBent() const { return isBentDistance(distance, BentWindow::Narrow); }
    bool isAnyOf(std::initializer_list<int> headings) const { return std::ranges::count(headings, heading) > 0; }

    /// None for the right distance at a wrong heading.
    std::optional<bool> isNeighbour() const {
        // With a distance of 0.0538, heading 90 gives true and heading 45 gives no answer, which
        // lets the caller keep its verdict so far. A distance of 0.06 gives false at any heading.
        if (!isStraightDistance(distance) && !isBent()) return false;
        if (isBent() ? isBentHeading(heading) : heading % 30 == 0) return true;
        return std::nullopt;
    }
};

}  // namespace

void DraggablePieceScript::onPointerDown() {
    if (canBeDragged()) drag_.grab(object());
}

void DraggablePieceScript::onPointerDrag() {
    // Asked again at each event, so a piece stops following the pointer when the turn ends during
    // a drag.
    if (!canBeDragged()) return;
    object().setPosition(drag_.position());
    PositionNormalization();
    validateTrackPiece();
}

// A dragged piece is on the lattice already, and rounding down a second time could move it by a column.
void DraggablePieceScript::onPointerUp() {
    if (TrackBuildingController::self()->isPlayerTurn() && object().position().y != kDragHeight)
        PositionNormalization();
}

// The snap keeps the height it is given, so the drag height is set afterwards.
void DraggablePieceScript::PositionNormalization() {
    const Vec3 snapped = snapPosition(object().position(), kDragSnap);
    object().setPosition({snapped.x, kDragHeight, snapped.z});
}

bool DraggablePieceScript::canBeDragged() const {
    return object().name != "pit_piece2" && object().name != kPitPieceName &&
           TrackBuildingController::self()->isPlayerTurn();
}

void DraggablePieceScript::validateTrackPiece() {
    if (object().name == kPitPieceName) return;
    // With no candidate cells on the board the piece turns red.
    const bool onCandidate = std::ranges::any_of(candidateCells(), [this](const Ref<Object>& cell) {
        const Vec3 gap = glm::abs(cell->position() - object().position());
        return gap.x < kCandidateReach && gap.z < kCandidateReach;
    });
    highlight(object(), onCandidate ? Highlight::Yellow : Highlight::Red);
}

std::vector<Ref<Object>> DraggablePieceScript::touched() const {
    return overlapSphere(object().position(), object().get<Collider>().bounds().size().x / 2);
}

// Hands its argument back, so that a check can show and return its verdict in one statement.
bool DraggablePieceScript::showVerdict(bool isValid) {
    highlight(object(), isValid ? Highlight::None : Highlight::Red);
    return isValid;
}

// The first telling thing met decides; touching neither kind means invalid.
bool DraggablePieceScript::isValidPitPiece() const {
    for (const Ref<Object>& thing : touched()) {
        if (isTileOf(*thing, "outerTile")) return false;
        if (thing->name == "trackArea") return true;
    }
    return false;
}

// Touching a normal tile is enough for a valid verdict. An old piece rejects at once, while a
// fixed one replaces the verdict so far, unless its bearing gives no answer.
bool DraggablePieceScript::validateLanePiece() {
    bool isValid = false;
    for (const Ref<Object>& thing : touched()) {
        isValid |= isTileOf(*thing, "normalTile");
        if (thing->tag == kFixedOldTag) return showVerdict(false);
        if (thing->tag != kFixedTag) continue;
        // The sector check starts afresh with its own verdict, and what was found here is dropped.
        if (thing->name == kOldSectorName) return validateSectorPiece();
        const Bearing bearing(object(), *thing);
        // The piece itself, or one at the same place, has no heading to judge.
        if (bearing.distance == 0) continue;
        // A sector piece interlocks at only four of the twelve bent headings: at 71, for example,
        // it is refused, though another piece would pass.
        const bool postInTheWay =
            object().name == kOldSectorName && bearing.isBent() && !bearing.isAnyOf({11, 169, 191, 349});
        isValid = !postInTheWay && bearing.isNeighbour().value_or(isValid);
    }
    return showVerdict(isValid);
}

bool DraggablePieceScript::validateSectorPiece() {
    bool isValid = false;
    for (const Ref<Object>& thing : touched()) {
        if (thing->tag != kFixedTag) continue;
        const Bearing bearing(object(), *thing);
        logInfo(fmt::format("Dist : {} ==== Angle : {}", bearing.distance, bearing.heading));
        // The three headings are refused whatever the distance says: 71 would pass as bent and 90
        // as straight, and 79 could otherwise keep an earlier true.
        isValid = bearing.isNeighbour().value_or(isValid) && !bearing.isAnyOf({71, 79, 90});
    }
    return showVerdict(isValid);
}

void DraggablePieceScript::changeColor(const Object& obj, Color color) {
    constexpr std::array<std::string_view, 7> kUntinted{"gafTile",   "Carport00", "Carport01", "Carport02",
                                                        "Carport03", "Carport04", "Carport05"};
    // Scene objects: every part of the piece but those named above takes the colour.
    for (const Object* part : obj.childList()) {
        // Names are compared for direct children only, and a match spares everything below that
        // child as well.
        if (std::ranges::count(kUntinted, part->name) > 0) continue;
        for (const Ref<MeshRenderer>& renderer : part->findAllBelow<MeshRenderer>()) renderer->material().color = color;
    }
}

}  // namespace vx
