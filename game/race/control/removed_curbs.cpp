/*
 * Clears curbs and billboards around three consecutive pieces and later restores them.
 * `removeFrom` gathers candidates with a sphere around each piece, and `remove` sorts them. Boards
 * are hidden, while a removed curb stays active in the scene: it only changes its texture and
 * joins the list that `contains` searches. `ResetBoundaries` undoes both and leaves the lists
 * empty, so calling it again does nothing.
 */
#include "game/race/control/removed_curbs.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/race/bots/ai_controller.h"
#include "game/track/track_piece_settings.h"

namespace vx {
namespace {

constexpr float kPieceReach = 2.1f;
constexpr float kCellReach = 1;

// For a `firstPiece` of 4 this accepts 4, 5 and 6.
bool inWindow(int piece, int firstPiece) { return piece >= firstPiece && piece <= firstPiece + 2; }

Vec3 visibleCenter(const Object& piece) {
    std::optional<Bounds> box;
    for (const Ref<MeshRenderer>& renderer : piece.findAllBelow<MeshRenderer>()) {
        // Renderers that are not live would shift the centre, so they are left out. If none is
        // live, the piece's own position is used.
        if (renderer->isLive()) box = box ? box->joined(renderer->bounds()) : renderer->bounds();
    }
    return box ? box->center() : piece.position();
}

/// False where the place also borders a cell outside the window, which would open a short cut.
bool BoundaryInRange(Vec3 bPos, int currentNum) {
    return std::ranges::all_of(overlapSphere(bPos, kCellReach), [currentNum](const Ref<Object>& near) {
        // Objects without the "wp" tag, and cells without a node, have no say. A single cell
        // outside the window is enough to keep the curb or board in place.
        const Node* node = near->tag == "wp" ? AIController::self()->findNodeWithPosition(near->position()) : nullptr;
        return !node || inWindow(node->ParentNumber, currentNum);
    });
}

bool isRemovableCurb(const Object& object) {
    return object.tag == "boundry" && !object.name.starts_with("Cube") && !object.name.starts_with("pit_collider");
}

void dress(const Object& curb, const TextureRef& texture) {
    const Ref<Object> surface = curb.findDescendant("Tarmac");
    if (surface && surface->find<MeshRenderer>()) surface->get<MeshRenderer>().material().texture = texture;
}

}  // namespace

void RemovedCurbs::removeFrom(int pieceNumber) {
    for (const Ref<TrackPieceSettings>& piece : findComponents<TrackPieceSettings>()) {
        if (!inWindow(piece->pieceNumber, pieceNumber)) continue;
        for (const Ref<Object>& found : overlapSphere(visibleCenter(piece->object()), kPieceReach)) {
            remove(*found, pieceNumber);
        }
    }
}

void RemovedCurbs::remove(Object& found, int firstPiece) {
    const bool isBoard = found.tag == "billboard" || found.tag == "bigbill";
    // The spheres of neighbouring pieces can overlap and find the same curb twice. The `contains`
    // test keeps it from being listed again.
    if (!isBoard && (!isRemovableCurb(found) || contains(found))) return;
    if (!BoundaryInRange(found.position(), firstPiece)) return;

    if (found.tag == "billboard") {
        hidden_.emplace_back(found.setActive(false));
    } else if (found.tag == "bigbill") {
        // Scene objects: a big billboard's two faces are its first two children, and its frame stands.
        for (const int face : {0, 1}) hidden_.emplace_back(found.child(face).setActive(false));
    } else {
        removedBoundaries_.emplace_back(found);
        logInfo("Boundry found!");
        dress(found, tileTexture);
    }
}

void RemovedCurbs::ResetBoundaries() {
    // The exchange empties the member before the loop, so `contains` already answers false while
    // the curbs get their old texture back.
    for (const Ref<Object>& curb : std::exchange(removedBoundaries_, {})) dress(*curb, boundTexture);
    for (const Ref<Object>& board : std::exchange(hidden_, {})) board->setActive(true);
}

bool RemovedCurbs::contains(const Object& curb) const {
    return std::ranges::any_of(removedBoundaries_, [&](const Ref<Object>& removed) { return removed == &curb; });
}

}  // namespace vx
