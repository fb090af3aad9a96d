// Placement arithmetic of the plain controls: bit button, panel, label and
// the message form.
#include <gtest/gtest.h>

#include "framework/controls/ButtonLayout.h"
#include "framework/controls/ImageLayout.h"
#include "framework/controls/LabelLayout.h"
#include "framework/controls/PanelLook.h"
#include "framework/forms/MessageFormLayout.h"
#include "platform/Dib.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/DcText.h"

namespace {

TEST(ButtonLayout, GlyphAndCaptionPlacement) {
  // Each case gives the inputs of LayoutGlyphAndCaption and where the glyph's top-left corner and
  // the caption's rectangle should land.
  struct Case {
    const char* what;
    RECT client;
    SIZE glyph, text;
    bool rtl;
    int margin, spacing;
    TAlignment alignment;
    TButtonLayout layout;
    POINT glyphAt;
    RECT textAt;
  };
  // A 75 by 25 button. The default glyph of 18 by 14, spacing of 4 and caption of 30 make a block
  // 52 wide.
  const RECT button{0, 0, 75, 25};
  // Centred, the block starts at (75 - 52) / 2 = 11, so the text starts at 11 + 18 + 4 = 33. Left
  // alignment starts at 2 and right alignment ends at 73. With no caption, the glyph alone centres
  // at 28, and the empty text rectangle sits just after it at 46 without the spacing. Negative
  // spacing splits the free 27 pixels into three equal gaps of 9. With a fixed margin of 3, the
  // remaining 24 pixels split evenly between the gap and the end. A client offset moves everything
  // by (10, 20).
  const Case cases[] = {
      {"defaults centre the block",
       button,
       {18, 14},
       {30, 13},
       false,
       -1,
       4,
       taCenter,
       blGlyphLeft,
       {11, 6},
       {33, 6, 63, 19}},
      {"left aligned starts 2 px in",
       button,
       {18, 14},
       {30, 13},
       false,
       -1,
       4,
       taLeftJustify,
       blGlyphLeft,
       {2, 6},
       {24, 6, 54, 19}},
      {"right aligned ends 2 px in",
       button,
       {18, 14},
       {30, 13},
       false,
       -1,
       4,
       taRightJustify,
       blGlyphLeft,
       {21, 6},
       {43, 6, 73, 19}},
      {"no caption: glyph alone centred",
       button,
       {18, 14},
       {0, 0},
       false,
       -1,
       4,
       taCenter,
       blGlyphLeft,
       {28, 6},
       {46, 13, 46, 13}},
      {"glyph right", button, {18, 14}, {30, 13}, false, -1, 4, taCenter, blGlyphRight, {45, 6}, {11, 6, 41, 19}},
      {"right to left swaps sides",
       button,
       {18, 14},
       {30, 13},
       true,
       -1,
       4,
       taCenter,
       blGlyphLeft,
       {45, 6},
       {11, 6, 41, 19}},
      {"negative spacing spreads evenly",
       button,
       {18, 14},
       {30, 13},
       false,
       -1,
       -1,
       taCenter,
       blGlyphLeft,
       {9, 6},
       {36, 6, 66, 19}},
      {"fixed margin, spread spacing",
       button,
       {18, 14},
       {30, 13},
       false,
       3,
       -1,
       taLeftJustify,
       blGlyphLeft,
       {3, 6},
       {33, 6, 63, 19}},
      {"glyph top", {0, 0, 60, 60}, {16, 16}, {30, 13}, false, -1, 4, taCenter, blGlyphTop, {22, 13}, {15, 33, 45, 46}},
      {"glyph bottom",
       {0, 0, 60, 60},
       {16, 16},
       {30, 13},
       false,
       -1,
       4,
       taCenter,
       blGlyphBottom,
       {22, 31},
       {15, 14, 45, 27}},
      {"client offset moves both",
       {10, 20, 85, 45},
       {18, 14},
       {30, 13},
       false,
       -1,
       4,
       taCenter,
       blGlyphLeft,
       {21, 26},
       {43, 26, 73, 39}},
  };
  for (const Case& c : cases) {
    const TGlyphCaptionPlacement p =
        LayoutGlyphAndCaption(c.client, c.glyph, c.text, c.rtl, c.margin, c.spacing, c.alignment, c.layout);
    EXPECT_EQ(p.Glyph, c.glyphAt) << c.what << ": glyph at " << p.Glyph.x << "," << p.Glyph.y;
    EXPECT_EQ(p.Text, c.textAt) << c.what << ": text at " << p.Text.left << "," << p.Text.top << "," << p.Text.right
                                << "," << p.Text.bottom;
  }
}

// A glyph strip holds one cell per state up to the given count. Each state uses its own cell (up
// 0, disabled 1, down 2, exclusive 3) only when the strip has that many cells, and otherwise falls
// back to cell 0.
TEST(ButtonLayout, StatesWithoutTheirOwnCellShowTheUpImage) {
  struct Case {
    TButtonState state;
    int cells, expected;
  };
  const Case cases[] = {{bsUp, 1, 0},   {bsDisabled, 1, 0}, {bsDown, 1, 0},      {bsDisabled, 2, 1},
                        {bsDown, 2, 0}, {bsDown, 3, 2},     {bsExclusive, 3, 0}, {bsExclusive, 4, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(GlyphCell(c.state, c.cells), c.expected) << c.state << " of " << c.cells;
  }
}

// The arguments are outer bevel, inner bevel, bevel width, border width and colour. A raised bevel
// of width 1 gives one band and shrinks the interior by 1 on each side.
TEST(PanelLook, BandsFromTheOutsideIn) {
  const RECT client{0, 0, 100, 40};
  const TPanelFramePlan plain = PlanPanelFrame(client, bvRaised, bvNone, 1, 0, clBtnFace);
  ASSERT_EQ(plain.Bands.size(), 1u);
  EXPECT_EQ(plain.Bands[0].TopLeft, clBtnHighlight);
  EXPECT_EQ(plain.Bands[0].BottomRight, clBtnShadow);
  EXPECT_EQ(plain.Interior, (RECT{1, 1, 99, 39}));

  // Outer lowered bevel of 2, a border of 3 in the panel's colour, then the inner raised bevel of
  // 2. Bands begin at insets 0, 2 and 5, and the interior starts at 7.
  const TPanelFramePlan full = PlanPanelFrame(client, bvLowered, bvRaised, 2, 3, clRed);
  ASSERT_EQ(full.Bands.size(), 3u);
  EXPECT_EQ(full.Bands[0].TopLeft, clBtnShadow);  // lowered is lit from below
  EXPECT_EQ(full.Bands[1].Outer, (RECT{2, 2, 98, 38}));
  EXPECT_EQ(full.Bands[1].TopLeft, clRed);  // the border is the panel's colour
  EXPECT_EQ(full.Bands[2].Outer, (RECT{5, 5, 95, 35}));
  EXPECT_EQ(full.Interior, (RECT{7, 7, 93, 33}));

  // A space bevel paints both of its edges in the panel colour.
  const TPanelFramePlan space = PlanPanelFrame(client, bvSpace, bvNone, 4, 0, clLime);
  EXPECT_EQ(space.Bands[0].TopLeft, clLime);
  EXPECT_EQ(space.Bands[0].BottomRight, clLime);

  EXPECT_TRUE(PlanPanelFrame(client, bvNone, bvNone, 1, 0, clBtnFace).Bands.empty());
  // A frame wider than the panel leaves an empty interior, never an inverted one.
  const RECT tiny = PlanPanelFrame({0, 0, 6, 6}, bvRaised, bvRaised, 5, 5, clBtnFace).Interior;
  EXPECT_TRUE(IsRectEmpty(tiny));
  EXPECT_GE(tiny.right, tiny.left);
  EXPECT_GE(tiny.bottom, tiny.top);
}

// A 24-bit memory surface with a font selected.
class TextSurface {
 public:
  // Like the bar surface, but with an 11-pixel font selected as well (a negative lfHeight is the
  // character height), so text measured or drawn on it has a fixed size.
  TextSurface(int w, int h) : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(w, h, 1, 24, nullptr)) {
    oldBitmap_ = SelectObject(dc_, static_cast<HGDIOBJ>(bitmap_));
    LOGFONT lf;
    lf.lfHeight = -11;
    lf.lfFaceName = "MS Sans Serif";
    font_ = CreateFontIndirect(lf);
    oldFont_ = SelectObject(dc_, static_cast<HGDIOBJ>(font_));
  }
  // Font and bitmap are deselected before either is deleted.
  ~TextSurface() {
    SelectObject(dc_, oldFont_);
    SelectObject(dc_, oldBitmap_);
    DeleteObject(static_cast<HGDIOBJ>(font_));
    DeleteObject(static_cast<HGDIOBJ>(bitmap_));
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  const Dib& Pixels() const { return *GetBitmapDib(bitmap_); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HFONT font_;
  HGDIOBJ oldBitmap_, oldFont_;
};

// On a 6 by 5 panel, the top row and left column are light and the right column and bottom row are
// dark. Both the top-right and bottom-left corners go dark. Untouched interior pixels keep the
// fresh bitmap's 0.
TEST(PanelLook, RaisedFrameLightsTopLeftAndShadesBottomRight) {
  TextSurface s(6, 5);
  DrawPanelFrame(s.Dc(), PlanPanelFrame({0, 0, 6, 5}, bvRaised, bvNone, 1, 0, clBtnFace));
  const COLORREF light = ColorToRGB(clBtnHighlight);
  const COLORREF dark = ColorToRGB(clBtnShadow);
  const char* rows[] = {"LLLLLD", "L....D", "L....D", "L....D", "DDDDDD"};
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      const char want = rows[y][x];
      const COLORREF expected = want == 'L' ? light : want == 'D' ? dark : 0;
      EXPECT_EQ(s.Pixels().PixelColor(x, y), expected) << x << "," << y;
    }
  }
}

// The arguments are alignment, word wrap and accelerator display. Tabs always expand. Centre and
// right add their flags, wrapping adds DT_WORDBREAK, and turning accelerators off adds
// DT_NOPREFIX.
TEST(LabelLayout, FlagsFollowTheProperties) {
  EXPECT_EQ(LabelDrawFlags(taLeftJustify, false, true), DT_EXPANDTABS);
  EXPECT_EQ(LabelDrawFlags(taCenter, true, false), DT_EXPANDTABS | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  EXPECT_EQ(LabelDrawFlags(taRightJustify, false, true), DT_EXPANDTABS | DT_RIGHT);
}

// With accelerators on, the ampersand is consumed and draws nothing, so the literal form is wider
// at the same height.
TEST(LabelLayout, MeasuringHonoursAcceleratorsWrappingAndEmptyCaptions) {
  TextSurface s(1, 1);
  const SIZE withAccel = MeasureLabelText(s.Dc(), "&Open", 0, false, true);
  const SIZE literal = MeasureLabelText(s.Dc(), "&Open", 0, false, false);
  EXPECT_GT(literal.cx, withAccel.cx);  // the ampersand shows when it marks nothing
  EXPECT_EQ(literal.cy, withAccel.cy);

  const std::string words = "several words that will not fit";
  const SIZE oneLine = MeasureLabelText(s.Dc(), words, 0, false, true);
  // Wrapping at 60 pixels keeps the width within 60 and needs at least three lines for this
  // sentence.
  const SIZE wrapped = MeasureLabelText(s.Dc(), words, 60, true, true);
  EXPECT_LE(wrapped.cx, 60);
  EXPECT_GE(wrapped.cy, 3 * oneLine.cy);

  // An empty caption still measures one line high, so an autosized empty label keeps its height.
  const SIZE empty = MeasureLabelText(s.Dc(), "", 0, false, true);
  EXPECT_EQ(empty.cx, 0);
  EXPECT_EQ(empty.cy, oneLine.cy);
}

// The text rectangle keeps the full client width and the text's height, placed by layout: centred
// in 40 gives (40 - 10) / 2 = 15.
TEST(LabelLayout, TextRectAndAutoSizedBounds) {
  const RECT client{0, 0, 100, 40};
  EXPECT_EQ(LabelTextRect(client, {30, 10}, tlTop), (RECT{0, 0, 100, 10}));
  EXPECT_EQ(LabelTextRect(client, {30, 10}, tlCenter), (RECT{0, 15, 100, 25}));
  EXPECT_EQ(LabelTextRect(client, {30, 10}, tlBottom), (RECT{0, 30, 100, 40}));

  // Autosizing without wrap pins the edge the alignment names. Left keeps x 10, giving 10..40.
  // Right keeps 110, giving 80..110. Centre keeps the middle at 60, giving 45..75. With wrap, the
  // width stays and only the bottom moves, to 20 + 52 = 72.
  const RECT bounds{10, 20, 110, 60};
  EXPECT_EQ(AutoSizeLabelBounds(bounds, {30, 13}, false, taLeftJustify), (RECT{10, 20, 40, 33}));
  EXPECT_EQ(AutoSizeLabelBounds(bounds, {30, 13}, false, taRightJustify), (RECT{80, 20, 110, 33}));
  EXPECT_EQ(AutoSizeLabelBounds(bounds, {30, 13}, false, taCenter), (RECT{45, 20, 75, 33}));
  EXPECT_EQ(AutoSizeLabelBounds(bounds, {30, 52}, true, taCenter), (RECT{10, 20, 110, 72}));
}

TEST(MessageFormLayout, OneButtonCentredUnderTheTextAndTheFormOnTheScreen) {
  const SIZE screen{1024, 768};
  const SIZE frame{8, 30};
  const TMessageFormMetrics m;
  // Short text is padded to MinTextWidth and centred in it, and the single button is centred under
  // the text with at least TextToButtons between them. The form is centred on the screen after the
  // frame is added to the client size.
  const TMessageFormLayout shortText = LayoutMessageForm({40, 13}, false, 1, screen, frame);
  EXPECT_EQ(shortText.Client.cx, m.Margin + m.MinTextWidth + m.Margin);
  ASSERT_EQ(shortText.Buttons.size(), 1u);
  const RECT& ok = shortText.Buttons[0];
  EXPECT_EQ(ok.left, (shortText.Client.cx - m.ButtonWidth) / 2);
  EXPECT_EQ(RectWidth(ok), m.ButtonWidth);
  EXPECT_GE(ok.top, shortText.Text.bottom + m.TextToButtons);
  EXPECT_EQ(shortText.Client.cy, ok.bottom + m.Margin);
  EXPECT_EQ(shortText.Text.left, (shortText.Client.cx - 40) / 2);
  EXPECT_TRUE(IsRectEmpty(shortText.Icon));
  EXPECT_EQ(shortText.Position.x, (screen.cx - shortText.Client.cx - frame.cx) / 2);
  EXPECT_EQ(shortText.Position.y, (screen.cy - shortText.Client.cy - frame.cy) / 2);

  // With an icon, the text starts past the margin, the icon and the gap. The three-button row is
  // centred to within one pixel, rounding allowing, with ButtonGap between neighbours.
  const TMessageFormLayout wide = LayoutMessageForm({400, 52}, true, 3, screen, frame);
  EXPECT_EQ(wide.Text.left, m.Margin + m.IconSize + m.IconGap);
  EXPECT_EQ(wide.Client.cx, wide.Text.right + m.Margin);
  ASSERT_EQ(wide.Buttons.size(), 3u);
  EXPECT_NEAR(wide.Buttons[0].left, wide.Client.cx - wide.Buttons[2].right, 1);  // the row is centred
  EXPECT_EQ(wide.Buttons[1].left - wide.Buttons[0].right, m.ButtonGap);

  // A long title widens the box; the button row stays centred in it, and
  // the box never outgrows the screen.
  const TMessageFormLayout titled = LayoutMessageForm({40, 13}, false, 1, screen, frame, m, 300);
  EXPECT_EQ(titled.Client.cx, 300);
  EXPECT_EQ(titled.Buttons[0].left, (300 - m.ButtonWidth) / 2);
  // A title width of 5000 is clamped to the screen less the frame, 1024 - 8 = 1016.
  EXPECT_EQ(LayoutMessageForm({40, 13}, false, 1, screen, frame, m, 5000).Client.cx, screen.cx - frame.cx);

  // The text may take half the screen's width, 512 of 1024, and never less than 1, even for a zero
  // screen.
  EXPECT_EQ(MessageTextWidthLimit(screen), 512);
  EXPECT_EQ(MessageTextWidthLimit({0, 0}), 1);
}

}  // namespace

namespace {

// The box is 40 by 20. Centring an image of 10 by 8 gives (40 - 10) / 2 = 15 and (20 - 8) / 2 = 6.
// Proportional scaling of 80 by 10 halves it to 40 by 5. With stretch on, 10 by 10 grows to the
// box height as 20 by 20, then centres at x 10. A picture with zero width yields an empty
// rectangle at the origin.
TEST(ImageLayout, PictureRectForEachSizingMode) {
  struct Case {
    const char* what;
    SIZE picture;
    bool center, stretch, proportional;
    RECT expected;
  };
  const RECT box{0, 0, 40, 20};
  const Case cases[] = {
      {"own size, top left", {10, 8}, false, false, false, {0, 0, 10, 8}},
      {"own size, centred", {10, 8}, true, false, false, {15, 6, 25, 14}},
      {"too big is clipped, not shrunk", {80, 10}, false, false, false, {0, 0, 80, 10}},
      {"stretched to the box", {10, 8}, false, true, false, {0, 0, 40, 20}},
      {"proportional never enlarges without stretch", {10, 8}, false, false, true, {0, 0, 10, 8}},
      {"proportional shrinks a wide picture", {80, 10}, false, false, true, {0, 0, 40, 5}},
      {"proportional stretch fits the height", {10, 10}, true, true, true, {10, 0, 30, 20}},
      {"an empty picture takes no room", {0, 5}, true, true, true, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureRect(box, c.picture, c.center, c.stretch, c.proportional), c.expected) << c.what;
  }
}

}  // namespace
