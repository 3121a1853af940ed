#pragma once

namespace vx {

enum class Font {
    /// Inter Medium.
    Body,
    Bold,
    Italic,
    BoldItalic,
    /// Inter Display Black Italic, for headings and big figures.
    Title,
    /// Play Bold, whose digits are equally wide: for timers.
    Digits,
    /// Material Icons. The text is an icon's name, such as "local_gas_station"; an icon is as wide as the font size.
    Icons,
};

// A font size is the height of the em. These are fractions of it, and hold well enough for every face.
inline constexpr float kLineHeight = 1.21f;
/// From the top of a line down to its baseline.
inline constexpr float kAscent = 0.97f;

}  // namespace vx
