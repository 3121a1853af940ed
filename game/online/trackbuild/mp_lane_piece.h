// Makes the shared builder's moving piece draggable by the racer whose turn it is. The piece snaps to the lattice,
// tells the others of each new cell, shows yellow on a candidate cell and red elsewhere, and is placed when it is let
// go.
#pragma once

#include "engine/input/pointer_handler.h"
#include "game/track/builder_view.h"

namespace vx {

class MP_LanePiece final : public Component, public PointerHandler {
public:
    /// Moves the piece onto the lattice point nearest to `position`.
    void putOn(Vec3 position);
    /// Colours the piece, and says whether it stands on a candidate cell.
    bool validateTrackPiece();

private:
    void onCreate() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    /// After the piece has been moved.
    void PositionNormalization();

    PointerDrag drag_;
    Vec2 pressedAt_{0, 0};
    /// The cell that the others know of.
    Vec3 LastSanppedPos = kZero;
    bool dragged_ = false;
};

using TR_MP_LanePiece = MP_LanePiece;
using GPE_LanePiece = MP_LanePiece;

}  // namespace vx
