/*
 * Lays out text in stages: spans of one look are split into measured pieces, the pieces are
 * gathered into lines by wrapping or cutting, and each line's pieces are joined again into runs
 * with an origin. Pieces refer to the text and look of their span, so the spans must stay alive
 * and in place until the runs are built. Text in the icon font skips all this.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/display.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/utf8.h"

namespace vx {
namespace {

/// In font sizes.
constexpr float kTabStop = 2;
constexpr const char* kEllipsis = "…";

/// A word, a blank, a tab or a line break, in the look of its span.
struct Piece {
    std::string_view text;
    const DrawText* span;
    float width = 0;

    bool isGap() const { return text == " " || text == "\t"; }
};

struct Line {
    std::vector<Piece> pieces;
    /// The font size of a line without pieces.
    float emptySize = 0;
    float width = 0;

    // A tab's width depends on where it falls. At size 20 the stops are 40 apart, so after 50 it
    // is 30 wide, and on a stop it is a full 40.
    void push(Piece piece) {
        const float stop = kTabStop * piece.span->size;
        if (piece.text == "\t") piece.width = stop - std::fmod(width, stop);
        width += piece.width;
        pieces.push_back(piece);
    }
    Piece pop() {
        const Piece last = pieces.back();
        pieces.pop_back();
        width -= last.width;
        return last;
    }
    float fontSize() const {
        float size = pieces.empty() ? emptySize : 0;
        for (const Piece& piece : pieces) size = std::max(size, piece.span->size);
        return size;
    }
};

Piece measured(std::string_view text, const DrawText& span) {
    const bool control = text == "\n" || text == "\t";
    return {text, &span, control ? 0 : display().textWidth(text, span.font, span.size)};
}

std::vector<Piece> splitIntoPieces(const std::vector<DrawText>& spans) {
    std::vector<Piece> pieces;
    for (const DrawText& span : spans) {
        for (std::string_view rest = span.text; !rest.empty();) {
            // A separator at the front gives 0, raised to 1 so that it becomes a piece by itself;
            // no separator gives npos, lowered to the rest. "ab cd" becomes "ab", " " and "cd".
            const std::size_t length = std::clamp<std::size_t>(rest.find_first_of(" \t\r\n"), 1, rest.size());
            if (rest.front() != '\r') pieces.push_back(measured(rest.substr(0, length), span));
            rest.remove_prefix(length);
        }
    }
    return pieces;
}

/// The longest start of a word that fits `room`, and at least one character.
Piece headOf(const Piece& word, float room) {
    Piece head = measured(word.text.substr(0, utf8::next(word.text, 0)), *word.span);
    while (head.text.size() < word.text.size()) {
        const Piece longer = measured(word.text.substr(0, utf8::next(word.text, head.text.size())), *word.span);
        if (longer.width > room) break;
        head = longer;
    }
    return head;
}

/// Adds a word, breaking at the last gap before it, or inside it where the line has no gap.
void wrap(std::vector<Line>& lines, Piece word, float maxWidth) {
    while (!word.text.empty() && lines.back().width + word.width > maxWidth) {
        Line& line = lines.back();
        Line next{.emptySize = word.span->size};
        // Pieces after the last gap are the start of this same word in another look, so they move
        // down with it. Gaps at the break are dropped. The carried pieces hold no gap, so if the
        // word is still too wide, the next pass splits it.
        if (std::ranges::any_of(line.pieces, &Piece::isGap)) {
            std::vector<Piece> carried;
            while (!line.pieces.back().isGap()) carried.insert(carried.begin(), line.pop());
            while (!line.pieces.empty() && line.pieces.back().isGap()) line.pop();
            for (const Piece& piece : carried) next.push(piece);
        } else {
            // The head has at least one character, so the loop ends even where nothing fits.
            const Piece head = headOf(word, maxWidth - line.width);
            line.push(head);
            if (head.text.size() == word.text.size()) return;
            word = measured(word.text.substr(head.text.size()), *word.span);
        }
        lines.push_back(std::move(next));
    }
    lines.back().push(word);
}

// With a limit of 100 and an ellipsis 10 wide, pieces of 60, 10 and 50 lose the last, and up to 20
// of it goes back in front of the ellipsis. If not even the ellipsis fits, it stands alone.
void cutShort(Line& line, float maxWidth) {
    if (line.width <= maxWidth) return;
    const Piece ellipsis = measured(kEllipsis, *line.pieces.back().span);
    const float room = maxWidth - ellipsis.width;
    Piece last = line.pop();
    while (!line.pieces.empty() && line.width > room) last = line.pop();
    if (!last.isGap()) {
        const Piece head = headOf(last, room - line.width);
        // `headOf` returns one character even where none fits.
        if (line.width + head.width <= room) line.push(head);
    }
    line.push(ellipsis);
}

std::vector<Line> breakIntoLines(const std::vector<Piece>& pieces, const TextStyle& style) {
    const bool limited = style.maxWidth > 0;
    std::vector<Line> lines{{.emptySize = style.size}};
    for (const Piece& piece : pieces) {
        if (piece.text == "\n") {
            lines.push_back({.emptySize = piece.span->size});
        } else if (limited && !style.ellipsis && !piece.isGap()) {
            wrap(lines, piece, style.maxWidth);
        } else {
            // When wrapping, a gap may run past the limit; a word after it then breaks there and
            // drops it.
            lines.back().push(piece);
        }
    }
    if (limited && style.ellipsis) {
        for (Line& line : lines) cutShort(line, style.maxWidth);
    }
    return lines;
}

/// Joins the pieces of one span, so that they are shaped and drawn together.
void addRuns(std::vector<DrawText>& runs, const Line& line, Vec2 origin) {
    // A tab ends the run, because its width is not part of any text drawn.
    const DrawText* open = nullptr;
    for (const Piece& piece : line.pieces) {
        if (piece.text == "\t") {
            open = nullptr;
        } else if (std::exchange(open, piece.span) == piece.span) {
            runs.back().text += piece.text;
        } else {
            runs.push_back({std::string(piece.text), origin, open->font, open->size, open->color});
        }
        origin.x += piece.width;
    }
}

}  // namespace

TextBlock layOutText(std::string_view text, const TextStyle& style) {
    if (style.font == Font::Icons) {
        return {Vec2(style.size), {{std::string(text), {0, 0}, style.font, style.size, style.color}}};
    }
    const std::vector<DrawText> spans = splitIntoSpans(text, style);
    const std::vector<Line> lines = breakIntoLines(splitIntoPieces(spans), style);
    TextBlock block;
    // The lines align within the widest of them, not within `maxWidth`, so this must be known
    // first.
    for (const Line& line : lines) block.size.x = std::max(block.size.x, line.width);
    for (const Line& line : lines) {
        const float size = line.fontSize();
        if (&line != &lines.front()) block.size.y += size * kLineHeight * (style.lineSpacing - 1);
        // Lines go downwards from 0 here; the loop below lifts the runs by the total height, which
        // puts the bottom at 0.
        addRuns(block.runs, line, {(block.size.x - line.width) * style.alignment, -block.size.y - size * kAscent});
        block.size.y += size * kLineHeight;
    }
    for (DrawText& run : block.runs) run.origin.y += block.size.y;
    return block;
}

}  // namespace vx
