// What flat text and text in the world have in common, so that a `Ref<Caption>` can be either.
// Rich text is UTF-8 with line breaks, tabs and nested <b>, <i>, <size=N> and <color=name or #hex> tags in any case.
// Unknown tags show as they are.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace vx {

struct Caption {
    std::string text;
    Color color;
    /// Off for text from other players.
    bool rich = true;
};

/// Makes text from another player safe to put inside rich text: it shows as it was typed.
std::string escapeTags(std::string_view plain);
/// Text from outside as one line of at most `maxCharacters` characters: line breaks, tabs and other control
/// characters become spaces, a run of spaces one, and a longer text is cut short with an ellipsis. It stays plain.
std::string shownLine(std::string_view text, int maxCharacters);
/// Rich text as it reads on the screen.
std::string withoutTags(std::string_view rich);

}  // namespace vx
