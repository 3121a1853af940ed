// The arithmetic of laps and sector times. Times are lengths divided by the speed figure, not clock
// times, because a turn takes as long as the driver likes.
#pragma once

#include <optional>

#include "contract/school_pace.h"

namespace vx {

/// A lap with fewer moves than this cannot have gone round the track.
inline constexpr int kFewestMovesAtLine = schoolPace::kFewestMovesAtLine;
inline constexpr int kFewestMovesByTokens = 16;
inline constexpr float kLengthPerPiece = 250;
inline constexpr float kSchoolLapLength = 6250;

/// A token is one piece of progress; they count a lap that the line has missed.
int tokensAfterStep(int tokens, int fromPiece, int toPiece, int pieceCount);

/// Any sector but 1 and 2 stands for the whole lap. None while there is no speed to divide by.
std::optional<float> sectorTime(int sector, float lapLength, float speed);

}  // namespace vx
