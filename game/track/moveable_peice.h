// The player's placement marker. It is dragged freely, is yellow while its trigger touches a candidate cell and red
// otherwise, and places the builder's piece on the cell over which it is let go.
#pragma once

#include "engine/input/pointer_handler.h"
#include "game/track/builder_view.h"

namespace vx {

class Moveable_Peice final : public Component, public PointerHandler {
public:
    static constexpr Color kRed = Color::hex(0xFF3B30);
    static constexpr Color kYellow = Color::hex(0xFFD60A);

    Ref<Object> currGridPeice;

    /// Beside that piece.
    void Change_Position(const Object& PiecePos);
    /// Out of the way, at random.
    void Reset_Position();
    /// Colours its "piece". Red also shows the builder's hint, where there is a builder.
    void Change_Color(bool isRed);

private:
    void onEnable() override;
    void onPointerDown() override { drag_.grab(object()); }
    void onPointerDrag() override { object().setPosition(drag_.position()); }
    void onPointerUp() override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;

    PointerDrag drag_;
};

}  // namespace vx
