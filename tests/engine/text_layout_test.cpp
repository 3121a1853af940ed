/*
 * Checks how marked-up text is split into runs, cleaned, broken into lines and shrunk to fit. A
 * display whose letter widths are simple products replaces the real one, so each expected position
 * can be worked out by counting bytes. Letters outside ASCII take two or three bytes and are that
 * much wider.
 */
#include "engine/ui/text_layout.h"

#include <gmock/gmock.h>

#include "engine/render/display.h"
#include "engine/ui/ui.h"

namespace vx {
namespace {

using ::testing::ElementsAre;

/// Every byte is as wide as the font size.
struct SquareLetters : NullDisplay {
    float textWidth(std::string_view text, Font, float fontSize) override { return text.size() * fontSize; }
};

class TextLayoutTest : public ::testing::Test {
protected:
    // Layout asks the runtime's Display for widths, so this has to be in place before any text is
    // laid out.
    TextLayoutTest() { game.install<Display>(std::make_shared<SquareLetters>()); }

    static std::vector<std::string> runsOf(std::string_view text, TextStyle style) {
        // With size 1 a width equals a number of bytes, so maxWidth in the tests below reads as
        // bytes per line.
        style.size = 1;
        std::vector<std::string> runs;
        for (const DrawText& run : layOutText(text, style).runs) runs.push_back(run.text);
        return runs;
    }

    Runtime game;
};

TEST_F(TextLayoutTest, NestedTagsInAnyCaseStyleTheirRuns) {
    const auto runs = layOutText("a<B>b<i><Color=#0000FF80>c</color></I><SIZE=40>d</size></b>e", {.size = 20}).runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1].font, Font::Bold);
    EXPECT_EQ(runs[2].font, Font::BoldItalic);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_EQ(runs[2].color, kBlue.withAlpha(128 / 255.f));
    EXPECT_EQ(runs[3].size, 40);
    EXPECT_EQ(runs[3].color, kWhite);
    EXPECT_EQ(runs[4].font, Font::Body);
    // Three letters of size 20 and one of size 40 come before it: 3 * 20 + 40 = 100.
    EXPECT_EQ(runs[4].origin, Vec2(100, runs[0].origin.y));
}

TEST_F(TextLayoutTest, WhatIsNoTagShowsAsItIs) {
    for (const char* text : {"a < b > c", "<u>x</u>", "<color=nosuch>x", "<size=big>", "<>", "<b"}) {
        EXPECT_EQ(withoutTags(text), text);
    }
    const std::string typed = "<size=500><b>me</b><lt>";
    // Only the outer bold pair may vanish. The typed text looks like tags itself and has to come
    // back byte for byte.
    EXPECT_EQ(withoutTags("<b>" + escapeTags(typed) + "</b>"), typed);
    EXPECT_THAT(runsOf(typed, {.rich = false}), ElementsAre(typed));
}

TEST_F(TextLayoutTest, TextFromOutsideShowsAsOneShortLine) {
    const struct {
        std::string text;
        int most;
        std::string shown;
    } cases[] = {
        {"Ben", 10, "Ben"},
        {"\n\n Run\r\n\tDry \n", 10, "Run Dry"},
        {std::string(100000, '\n') + "x", 10, "x"},
        {"abcdefghijk", 10, "abcdefghi…"},
        {"abcdefghij", 10, "abcdefghij"},
        {"æøåæøåæøåæøå", 4, "æøå…"},
        {"one      two\x7f", 20, "one two"},
    };
    for (const auto& [text, most, shown] : cases) EXPECT_EQ(shownLine(text, most), shown) << text.substr(0, 20);
}

TEST_F(TextLayoutTest, LinesBreakAtBlanksAndInsideWordsOnlyWhenTheyMust) {
    EXPECT_THAT(runsOf("one two three\nfour", {.maxWidth = 8}), ElementsAre("one two", "three", "four"));
    // A word longer than the line first gets a line of its own and is then cut every 4 bytes.
    EXPECT_THAT(runsOf("a abcdefghij", {.maxWidth = 4}), ElementsAre("a", "abcd", "efgh", "ij"));
    // Even one letter is too wide here. Each line must still take one whole letter, or the layout
    // would never advance or would split a two-byte character.
    EXPECT_THAT(runsOf("æøå", {.maxWidth = 0.5f}), ElementsAre("æ", "ø", "å"));
    // Six bytes of text and the three of the ellipsis fill the width of 9 exactly.
    EXPECT_THAT(runsOf("one two three", {.maxWidth = 9, .ellipsis = true}), ElementsAre("one tw…"));

    const auto styledWord = layOutText("ab c<b>de</b>", {.size = 1, .maxWidth = 5}).runs;
    // "ab c" would fit on the first line, but the word goes on in bold and is 3 wide. A change of
    // style is no place to break, so both parts move down together.
    EXPECT_EQ(styledWord.at(1).origin.y, styledWord.at(2).origin.y);
}

TEST_F(TextLayoutTest, TextShrinksUntilItFitsItsElement) {
    for (const Text::Overflow overflow : {Text::Overflow::Shrink, Text::Overflow::Wrap}) {
        Text& text = createObject("text").add<Text>();
        text.text = "aaaa bbbb cccc dddd";
        text.overflow = overflow;
        DrawList list;
        text.draw({list, {200, 50}});
        ASSERT_FALSE(list.commands().empty());
        for (const DrawCommand& command : list.commands()) {
            const auto& run = std::get<DrawText>(command.what);
            // The run's width follows from the display above, its bytes times its size; the extra
            // 1 on the 200 allows for rounding.
            EXPECT_LE(run.origin.x + run.text.size() * run.size, 201);
            EXPECT_GE(run.origin.y, 0);
        }
    }
}

}  // namespace
}  // namespace vx
