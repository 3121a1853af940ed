// A piece that the player drags from lattice point to lattice point in the single-player builder's scene. It is yellow
// on a candidate cell and red elsewhere; placing it is the builder's business.
#pragma once

#include "engine/input/pointer_handler.h"
#include "game/track/builder_view.h"

namespace vx {

class DraggablePieceScript final : public Component, public PointerHandler {
public:
    void validateTrackPiece();

    // These judge the piece by what it touches, for a board that lays no candidate cells. The last two show the
    // verdict.
    bool isValidPitPiece() const;
    bool validateLanePiece();
    bool validateSectorPiece();

    /// Tints everything below `obj`, but for the pit's tiles and carports.
    static void changeColor(const Object& obj, Color color);

private:
    void onCreate() override { PositionNormalization(); }
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    void PositionNormalization();
    bool canBeDragged() const;
    std::vector<Ref<Object>> touched() const;
    bool showVerdict(bool isValid);

    PointerDrag drag_;
};

}  // namespace vx
