/*
 * Checks how DrawText lays out text: measuring with DT_CALCRECT, line breaks, word wrap, end
 * ellipsis, accelerator marks, alignment, tab expansion, margins and bidirectional order. Most
 * cases use a default TextTarget, so nothing is drawn. Calc adds DT_CALCRECT and returns the
 * rectangle DrawText wrote back. LayoutDrawText exposes the per-line rectangles, the calculated
 * rectangle and the value DrawText returns. Expected sizes come from the same font's TEXTMETRIC
 * and GetTextExtentPoint32 rather than fixed pixel counts, so the checks follow whichever font is
 * resolved.
 */
#include "platform/text/DrawText.h"

#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "platform/text/TextMetrics.h"

namespace {

using text_test::DialogFont;

class DrawTextLayoutTest : public testing::Test {
 protected:
  // The assertion stops a test whose metrics lookup fails before any expectation compares against
  // an unfilled tm.
  void SetUp() override { ASSERT_TRUE(GetTextMetrics(font, &tm)); }
  int Width(std::string_view text) {
    SIZE size;
    EXPECT_TRUE(GetTextExtentPoint32(font, text, &size));
    return size.cx;
  }
  // The default rectangle has no size and sits at (10, 20), so the result shows how far the text
  // grows right and down from that corner. The rectangle is taken by value, so the caller's copy
  // is left unchanged.
  RECT Calc(std::string_view text, UINT format, RECT rect = RECT{10, 20, 10, 20}) {
    const TextTarget none;
    DrawText(none, font, text, rect, format | DT_CALCRECT);
    return rect;
  }

  FontRequest font = DialogFont();
  TEXTMETRIC tm;
};

TEST_F(DrawTextLayoutTest, CalcRectOfOneLineIsItsExtent) {
  RECT r{10, 20, 10, 20};
  const TextTarget none;
  // The return value is the text height, and the rectangle keeps its left and top while right and
  // bottom move out by the extent.
  EXPECT_EQ(DrawText(none, font, "Open file", r, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  EXPECT_EQ(r, (RECT{10, 20, 10 + Width("Open file"), 20 + tm.tmHeight}));
  // The menu's measuring flags: calculate, no clip, expand tabs, single line.
  EXPECT_EQ(Calc("Open file", 0x560), r);
}

TEST_F(DrawTextLayoutTest, EmptyTextMeasuresNothing) {
  RECT r{5, 5, 50, 50};
  const TextTarget none;
  // Empty text returns 0 and collapses the 45 by 45 rectangle onto its top-left corner.
  EXPECT_EQ(DrawText(none, font, "", r, DT_CALCRECT), 0);
  EXPECT_EQ(r, (RECT{5, 5, 5, 5}));
  // A lone accelerator mark is empty text as well; with DT_NOPREFIX it is an "&".
  EXPECT_EQ(Calc("&", 0), (RECT{10, 20, 10, 20}));
  // With DT_NOPREFIX the ampersand is ordinary text, one character wide and one line high.
  EXPECT_EQ(Calc("&", DT_NOPREFIX), (RECT{10, 20, 10 + Width("&"), 20 + tm.tmHeight}));
}

TEST_F(DrawTextLayoutTest, LineBreaksMakeLinesUnlessSingleLine) {
  struct Case {
    const char* text;
    UINT format;
    int lines;
  };
  // A CR LF pair, a lone LF and a lone CR each end a line. The empty line between two breaks in
  // "a\r\n\r\nb" counts as the second of three lines.
  const Case cases[] = {
      {"one\r\ntwo\r\nthree", 0, 3}, {"one\ntwo", 0, 2}, {"one\rtwo", 0, 2}, {"one\r\ntwo\r\nthree", DT_SINGLELINE, 1},
      {"a\r\n\r\nb", 0, 3},
  };
  for (const Case& c : cases) {
    const RECT r = Calc(c.text, c.format);
    EXPECT_EQ(RectHeight(r), c.lines * tm.tmHeight) << c.text;
  }
  // The calculated width is that of the widest line, here "three".
  EXPECT_EQ(RectWidth(Calc("one\r\ntwo\r\nthree", 0)), Width("three"));
  // Under DT_SINGLELINE the break characters take no width at all, so the text measures as
  // "onetwo".
  EXPECT_EQ(RectWidth(Calc("one\r\ntwo", DT_SINGLELINE)), Width("onetwo"));
}

TEST_F(DrawTextLayoutTest, WordBreakWrapsAtBlanksWithinTheWidth) {
  const std::string text = "The quick brown fox jumps over the lazy dog again and again";
  // The width is exactly that of the first three words, so the first line can hold "The quick
  // brown" and nothing more.
  const int width = Width("The quick brown");
  const DrawTextLayout layout = LayoutDrawText(font, text, RECT{0, 0, width, 200}, DT_WORDBREAK);
  ASSERT_GT(layout.Lines.size(), 3u);
  for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
    EXPECT_LE(RectWidth(layout.Lines[i]), width) << i;
    // Lines stack from the rectangle's top with no gap, so line i starts i line heights down.
    EXPECT_EQ(layout.Lines[i].top, static_cast<int>(i) * tm.tmHeight);
    EXPECT_EQ(RectHeight(layout.Lines[i]), tm.tmHeight);
  }
  EXPECT_EQ(layout.Result, static_cast<int>(layout.Lines.size()) * tm.tmHeight);

  // Calculating keeps the width at the widest line and grows the height.
  const RECT r = Calc(text, DT_WORDBREAK, RECT{0, 0, width, 0});
  EXPECT_EQ(RectHeight(r), layout.Result);
  EXPECT_LE(RectWidth(r), width);
  // The lower bound guards against the calculated width shrinking to a single short word.
  EXPECT_GT(RectWidth(r), width / 2);

  // Without word break the same text is one line.
  EXPECT_EQ(RectHeight(Calc(text, 0, RECT{0, 0, width, 0})), tm.tmHeight);
  // Word break has no effect on a single line.
  EXPECT_EQ(RectHeight(Calc(text, DT_WORDBREAK | DT_SINGLELINE, RECT{0, 0, width, 0})), tm.tmHeight);
}

TEST_F(DrawTextLayoutTest, AWordWiderThanTheRectangleWidensTheCalculatedRectangle) {
  // "tiny" fills the first line. The longer word cannot be split, so it takes the second line and
  // widens the rectangle beyond the width asked for. The minus one allows a pixel of rounding.
  const RECT r = Calc("tiny extraordinarily", DT_WORDBREAK, RECT{0, 0, Width("tiny"), 0});
  EXPECT_EQ(RectHeight(r), 2 * tm.tmHeight);
  EXPECT_GE(RectWidth(r), Width("extraordinarily") - 1);
}

TEST_F(DrawTextLayoutTest, EndEllipsisKeepsEachLineInsideTheRectangle) {
  const std::string title = "..:: Vexlor Editor V1.0 ::..  ..:: By : Quorvan ::..";
  const int full = Width(title);
  // The rectangle is half the title's width and one line high.
  const RECT narrow{0, 0, full / 2, tm.tmHeight};
  const DrawTextLayout cut = LayoutDrawText(font, title, narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
  ASSERT_EQ(cut.Lines.size(), 1u);
  EXPECT_LE(RectWidth(cut.Lines[0]), full / 2);
  // The lower bound checks that shortening keeps a good part of the text rather than leaving
  // little more than the ellipsis.
  EXPECT_GT(RectWidth(cut.Lines[0]), full / 4);

  const DrawTextLayout uncut = LayoutDrawText(font, title, narrow, DT_SINGLELINE);
  // Without DT_END_ELLIPSIS the line keeps its full width and runs past the rectangle.
  EXPECT_EQ(RectWidth(uncut.Lines[0]), full);
  // Text that fits is not touched.
  const DrawTextLayout fits = LayoutDrawText(font, title, RECT{0, 0, full + 10, 20}, DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(RectWidth(fits.Lines[0]), full);
  // Measuring ignores the ellipsis.
  EXPECT_EQ(RectWidth(Calc(title, DT_SINGLELINE | DT_END_ELLIPSIS, narrow)), full);

  // Several lines: each is shortened on its own.
  const DrawTextLayout lines = LayoutDrawText(font, title + "\n" + title, narrow, DT_END_ELLIPSIS);
  ASSERT_EQ(lines.Lines.size(), 2u);
  EXPECT_LE(RectWidth(lines.Lines[1]), full / 2);

  // With word break, the last line that fits in the height ends the text.
  const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda";
  // Two lines plus three pixels leave no room for a third line, so wrapping ends after two and the
  // second line carries the ellipsis.
  const RECT box{0, 0, Width("alpha beta"), 2 * tm.tmHeight + 3};
  const DrawTextLayout wrapped = LayoutDrawText(font, words, box, DT_WORDBREAK | DT_END_ELLIPSIS);
  EXPECT_EQ(wrapped.Lines.size(), 2u);
  for (const RECT& line : wrapped.Lines) {
    EXPECT_LE(RectWidth(line), RectWidth(box));
  }
}

TEST_F(DrawTextLayoutTest, AcceleratorMarksTakeNoRoom) {
  EXPECT_EQ(RectWidth(Calc("&Save", 0)), Width("Save"));
  EXPECT_EQ(RectWidth(Calc("&Save", DT_HIDEPREFIX)), Width("Save"));
  EXPECT_EQ(RectWidth(Calc("&Save", DT_NOPREFIX)), Width("&Save"));
  EXPECT_EQ(RectWidth(Calc("Save && Exit", 0)), Width("Save & Exit"));
  EXPECT_EQ(RectWidth(Calc("Save&", 0)), Width("Save"));
}

TEST_F(DrawTextLayoutTest, HorizontalAlignment) {
  const RECT box{10, 5, 210, 45};
  const int w = Width("Save As");
  struct Case {
    UINT format;
    int left;
  };
  // The box is 200 wide. For a text 50 wide, centring gives 10 + 75 = 85, and integer division
  // drops an odd half pixel. DT_RTLREADING does not mirror DT_RIGHT.
  const Case cases[] = {
      {DT_LEFT, 10},
      {DT_CENTER, 10 + (200 - w) / 2},
      {DT_RIGHT, 210 - w},
      {DT_RIGHT | DT_RTLREADING, 210 - w},
  };
  for (const Case& c : cases) {
    const DrawTextLayout layout = LayoutDrawText(font, "Save As", box, c.format | DT_SINGLELINE);
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_EQ(layout.Lines[0], (RECT{c.left, 5, c.left + w, 5 + tm.tmHeight})) << c.format;
  }
  // Each line of a paragraph is aligned on its own.
  const DrawTextLayout two = LayoutDrawText(font, "a\nlonger line", box, DT_RIGHT);
  ASSERT_EQ(two.Lines.size(), 2u);
  EXPECT_EQ(two.Lines[0].right, 210);
  EXPECT_EQ(two.Lines[1].right, 210);
}

TEST_F(DrawTextLayoutTest, VerticalPlacementOnASingleLine) {
  const RECT box{0, 10, 100, 50};
  const int h = tm.tmHeight;
  struct Case {
    UINT format;
    int top;
    int result;
  };
  // The result is measured from the box top to the text bottom. With h = 13, DT_VCENTER puts the
  // top at 10 + 13 = 23 and returns 13 + 13 = 26, while DT_BOTTOM returns the full 40.
  const Case cases[] = {
      {DT_SINGLELINE | DT_TOP, 10, h},
      {DT_SINGLELINE | DT_VCENTER, 10 + (40 - h) / 2, (40 - h) / 2 + h},
      {DT_SINGLELINE | DT_BOTTOM, 50 - h, 40},
      // Vertical placement needs a single line: a paragraph starts at the top.
      {DT_VCENTER, 10, h},
      {DT_BOTTOM, 10, h},
  };
  for (const Case& c : cases) {
    const DrawTextLayout layout = LayoutDrawText(font, "Caption", box, c.format);
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_EQ(layout.Lines[0].top, c.top) << c.format;
    EXPECT_EQ(layout.Result, c.result) << c.format;
  }
  // Text taller than the box is centred about the box's middle all the same.
  const DrawTextLayout tall = LayoutDrawText(font, "Caption", RECT{0, 10, 100, 14}, DT_SINGLELINE | DT_VCENTER);
  // A 4-pixel box makes (4 - h) / 2 negative. With h = 13 that is -4, since integer division
  // truncates toward zero, so the text starts at 6, above the box.
  EXPECT_EQ(tall.Lines[0].top, 10 + (4 - h) / 2);
}

TEST_F(DrawTextLayoutTest, TabsExpandOnlyWhenAsked) {
  const int blank = RectWidth(Calc("a\tb", DT_SINGLELINE));
  // Without DT_EXPANDTABS a tab measures as one blank.
  EXPECT_EQ(blank, Width("a b"));
  const int expanded = RectWidth(Calc("a\tb", DT_SINGLELINE | DT_EXPANDTABS));
  // The default tab stop lies eight average character widths from the start, so "b" begins there.
  // The upper bound allows the width of "b" and two pixels.
  EXPECT_GE(expanded, 8 * tm.tmAveCharWidth);
  EXPECT_LT(expanded, 8 * tm.tmAveCharWidth + Width("b") + 2);

  DRAWTEXTPARAMS params;
  // iTabLength counts average character widths, so the stop moves to four of them and the width
  // drops below the default case.
  params.iTabLength = 4;
  RECT r{0, 0, 0, 0};
  const TextTarget none;
  DrawTextEx(none, font, "a\tb", r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT, &params);
  EXPECT_GE(RectWidth(r), 4 * tm.tmAveCharWidth);
  EXPECT_LT(RectWidth(r), expanded);
  // All three characters of "a\tb" are reported as processed.
  EXPECT_EQ(params.uiLengthDrawn, 3u);
}

TEST_F(DrawTextLayoutTest, MarginsShiftAndWidenTheText) {
  DRAWTEXTPARAMS params;
  params.iLeftMargin = 7;
  params.iRightMargin = 5;
  const DrawTextLayout layout = LayoutDrawText(font, "Edit", RECT{0, 0, 100, 20}, DT_SINGLELINE, &params);
  EXPECT_EQ(layout.Lines[0].left, 7);
  // The calculated rectangle includes both margins. A text 25 wide gives 7 + 25 + 5 = 37.
  EXPECT_EQ(RectWidth(layout.CalcRect), 7 + Width("Edit") + 5);
  const DrawTextLayout right = LayoutDrawText(font, "Edit", RECT{0, 0, 100, 20}, DT_SINGLELINE | DT_RIGHT, &params);
  // Right alignment ends inside the right margin, at 100 - 5.
  EXPECT_EQ(right.Lines[0].right, 95);
}

TEST(DrawTextDirection, ArabicRunsRightToLeft) {
  const FontRequest font = text_test::ArabicFont();
  const std::vector<RECT> boxes = GetTextCharacterBoxes(font, text_test::ArabicCaption);
  // The caption gives one box per character, in logical order.
  ASSERT_EQ(boxes.size(), 18u);
  // First logical character at the right, last at the left.
  EXPECT_GT(boxes.front().left, boxes.back().left);
  EXPECT_GT(boxes[0].left, boxes[1].left);
  // The third argument asks for a right-to-left base direction, and a wholly Arabic run keeps the
  // same order under it.
  const std::vector<RECT> rtl = GetTextCharacterBoxes(font, text_test::ArabicCaption, true);
  EXPECT_GT(rtl.front().left, rtl.back().left);
}

TEST(DrawTextDirection, MixedTextFollowsTheBaseDirection) {
  const FontRequest font = DialogFont();
  // "abc" then an Arabic word: two characters of the Arabic part are 4 and 5.
  const std::string text = "abc \u062A\u0645\u062A";
  const std::vector<RECT> ltr = GetTextCharacterBoxes(font, text);
  ASSERT_EQ(ltr.size(), 7u);
  EXPECT_LT(ltr[0].left, ltr[1].left);
  EXPECT_LT(ltr[2].left, ltr[4].left);  // Latin left of Arabic
  EXPECT_GT(ltr[4].left, ltr[6].left);  // Arabic itself right to left

  const std::vector<RECT> rtl = GetTextCharacterBoxes(font, text, true);
  ASSERT_EQ(rtl.size(), 7u);
  EXPECT_LT(rtl[0].left, rtl[1].left);  // Latin still left to right inside
  EXPECT_GT(rtl[0].left, rtl[4].left);  // but the Latin run now stands right of the Arabic
  EXPECT_GT(rtl[4].left, rtl[6].left);
}

}  // namespace
