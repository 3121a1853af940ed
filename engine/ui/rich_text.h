// Reads the tags of rich text.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/text_layout.h"

namespace vx {

/// The text's stretches of one face, size and colour. Their origins are not set.
std::vector<DrawText> splitIntoSpans(std::string_view text, const TextStyle& style);

/// These two know the letters of English and Danish.
std::string toCapitals(std::string text);
bool startsWithInAnyCase(std::string_view text, std::string_view start);

}  // namespace vx
