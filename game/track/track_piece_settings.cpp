#include "game/track/track_piece_settings.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/track/layers.h"

namespace vx {
namespace {

/// The pit piece and the first lane piece lie below it, and stay.
constexpr int kFirstUndoablePiece = 3;

}  // namespace

void TrackPieceSettings::SetPeice(Object& parent, Vec3 pos) {
    object().setParent(parent);
    object().setPosition(pos);
}

void TrackPieceSettings::ResetColor() {
    showHighlight("red", false);
    showHighlight("green", false);
}

void TrackPieceSettings::onUpdate() {
    const Ref<UndoingBuilder> builder = instanceOf<UndoingBuilder>();
    // A track only ever travels from its builder's scene to a race, where the piece has nothing more to do.
    if (!builder) return setEnabled(false);

    // Sitting out the first frame keeps the release that switched undo mode on from counting as a tap.
    const bool wasOn = std::exchange(undo_, builder->undoMode());
    if (!wasOn || !undo_) return;
    if (destroy_) destroy(object());
    if (pieceNumber < kFirstUndoablePiece) return;
    showHighlight("red", false);
    showHighlight("green", true);
    if (!wasTapped()) return;
    builder->leaveUndoMode();
    builder->UndoAt(pieceNumber);
}

void TrackPieceSettings::showHighlight(std::string_view name, bool shown) {
    if (const Ref<Object> highlight = object().findChild(name)) highlight->setActive(shown);
}

bool TrackPieceSettings::wasTapped() const {
    if (!mouseReleased() || input().pointerOverOverlay()) return false;
    if (object().tag != "Fixed" && object().tag != "FixedOld") return false;
    const Ref<Camera> camera = Camera::main();
    return camera && raycast(camera->screenRay(pointerPosition()), kLargestFloat, kPieceLayer).object == &object();
}

}  // namespace vx
