#pragma once

namespace vx {

// clang-format off
/// The letters and the digits are each in order, so `Key::A` plus 2 is `Key::C`.
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down, Home, End,
    Space, Enter, Tab, Escape, Backspace, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};
// clang-format on

enum class MouseButton { Primary, Secondary, Middle, Count };

}  // namespace vx
