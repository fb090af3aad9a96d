// Composing a control's look from its common skin data, and writing its
// caption in the section's colours.
#include <gtest/gtest.h>

#include <climits>

#include "SkinControlsFixture.h"
#include "framework/controls/GraphicControl.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Canvas.h"
#include "platform/Dib.h"
#include "platform/text/DrawText.h"
#include "skin/controls/ComposeSurface.h"
#include "skin/controls/DrawSkinText.h"
#include "skin/controls/SkinControlHelpers.h"
#include "support/Bitmaps.h"

using testing_support::SkinControlsTest;
using testing_support::SkinHost;
using testing_support::SolidDib;

namespace {

// The control is a 12x8 kind-94 graphic control on a green form. Its data is loaded, so it takes
// the BUTTON section.
class PaintingHelpersTest : public SkinControlsTest {
 protected:
  void SetUp() override {
    SkinControlsTest::SetUp();
    form = NewForm();
    form->SetColor(0x00FF00);
    control = new SkinHost<TGraphicControl>(form, 94);
    control->SetParent(form);
    control->SetBounds(0, 0, 12, 8);
    control->SkinData.Loaded();
    // Strokes wide enough to have pixels of full coverage in the text colour.
    control->Font().SetSize(26);
    control->Font().SetStyle(fsBold);
  }
  TForm* form = nullptr;
  SkinHost<TGraphicControl>* control = nullptr;
};

TEST_F(PaintingHelpersTest, ACustomColourReplacesTheSectionsLook) {
  // One solid red gradient stage at 100 % makes the section look plain red, so the centre pixel
  // tells the section from the custom colour.
  Section("BUTTON").GradientPercent = 100;
  Section("BUTTON").GradientArray = {TsGradStage{0x0000FF, 0x0000FF, 100, 0, 0}};
  Dib bmp = SolidDib(12, 8, 0);
  // Composed over the whole of a black 12x8 bitmap; the other arguments stay the same across these
  // tests.
  ComposeSurface(control->SkinData, {}, false, &bmp, {0, 0}, {0, 0, 12, 8}, 0, true);
  EXPECT_EQ(bmp.PixelColor(6, 4), 0x0000FFu);

  // With a custom colour the whole area, corner included, takes the control's colour instead of
  // the section's look.
  control->SetColor(0x123456);
  control->SkinData.SetCustomColor(true);
  ComposeSurface(control->SkinData, {}, false, &bmp, {0, 0}, {0, 0, 12, 8}, 0, true);
  EXPECT_EQ(bmp.PixelColor(6, 4), 0x123456u);
  EXPECT_EQ(bmp.PixelColor(0, 0), 0x123456u);
}

TEST_F(PaintingHelpersTest, WithoutTheParentsCacheASeeThroughSectionShowsTheParentsColour) {
  // No parent cache is supplied, so at transparency 100 the form's green shows through.
  Section("BUTTON").Transparency = 100;
  Dib bmp = SolidDib(12, 8, 0);
  ComposeSurface(control->SkinData, {}, false, &bmp, {0, 0}, {0, 0, 12, 8}, 0, true);
  EXPECT_EQ(bmp.PixelColor(6, 4), 0x00FF00u);
}

TEST_F(PaintingHelpersTest, NothingIsPaintedOutsideTheBitmapOrWithoutASection) {
  // Each rect reaches one pixel past an edge of the 12x8 bitmap. Such a rect paints nothing at
  // all, not even its inside pixel at (2,2).
  const RECT bad[] = {{-1, 0, 5, 5}, {0, -1, 5, 5}, {0, 0, 13, 8}, {0, 0, 12, 9}};
  for (const RECT& r : bad) {
    Dib bmp = SolidDib(12, 8, 0x010203);
    ComposeSurface(control->SkinData, {}, false, &bmp, {0, 0}, r, 0, true);
    EXPECT_EQ(bmp.PixelColor(2, 2), 0x010203u) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
  Dib bmp = SolidDib(12, 8, 0x010203);
  // An unknown section paints nothing, and a null bitmap returns without painting.
  control->SkinData.SetSkinSection("NOSUCH");
  ComposeSurface(control->SkinData, {}, false, &bmp, {0, 0}, {0, 0, 12, 8}, 0, true);
  EXPECT_EQ(bmp.PixelColor(2, 2), 0x010203u);
  ComposeSurface(control->SkinData, {}, false, nullptr, {0, 0}, {0, 0, 12, 8}, 0, true);
}

// Each channel is K of A plus (1 - K) of B, rounded to nearest: 0.4 * 255 = 102 = 0x66, 0.6 * 0xE0
// = 134.4 gives 0x86, and 0.5 * 1 = 0.5 rounds up to 1.
TEST(MixColor, TakesTheShareOfTheFirstColourRoundedToNearest) {
  const struct {
    TColor A, B;
    double K;
    TColor Expected;
  } cases[] = {
      {0xFFFFFF, 0x000000, 0.4, 0x666666}, {0x000000, 0xE0E0E0, 0.4, 0x868686}, {0x0000FF, 0xFF0000, 0.5, 0x800080},
      {0x000001, 0x000000, 0.5, 0x000001}, {0x102030, 0x102030, 0.4, 0x102030},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MixColor(c.A, c.B, c.K), c.Expected) << std::hex << c.A << " " << c.B;
  }
}

// The extent of the pixels of one colour in a bitmap.
RECT ExtentOf(TBitmap& bitmap, TColor colour) {
  // Starts inverted so that any hit shrinks it. A colour that never appears leaves left at
  // INT_MAX, which the tests read as absent by comparing left with the width 120.
  RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.Canvas().Pixel(x, y) == colour) {
        r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
             std::max<LONG>(r.bottom, y + 1)};
      }
    }
  }
  return r;
}

// A 120x48 bitmap filled with one colour, white by default.
std::unique_ptr<TBitmap> WhiteBitmap(TColor background = 0xFFFFFF) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(120, 48);
  bitmap->Canvas().Brush().SetColor(background);
  bitmap->Canvas().FillRect({0, 0, 120, 48});
  return bitmap;
}

// Compares over a's size, so b must be at least as large.
bool SamePixels(TBitmap& a, TBitmap& b) {
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Canvas().Pixel(x, y) != b.Canvas().Pixel(x, y)) {
        return false;
      }
    }
  }
  return true;
}

// Single-line centred text in a box inset 4 and 2 pixels from the bitmap's edges, which leaves
// room for a one-pixel contour shift.
constexpr UINT Centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr RECT TextBox{4, 2, 116, 46};

// Each contour colour is the caption drawn once more one pixel to its side,
// under the caption: the same as drawing the two by hand.
TEST_F(PaintingHelpersTest, ContourColoursLieOnePixelToTheirSide) {
  constexpr TColor Red = 0x0000FF;
  const struct {
    TColor TsFontColor::*Side;
    int Dx, Dy;
  } sides[] = {{&TsFontColor::Left, -1, 0},
               {&TsFontColor::Top, 0, -1},
               {&TsFontColor::Right, 1, 0},
               {&TsFontColor::Bottom, 0, 1}};
  for (const auto& side : sides) {
    // Only one side is set to red on each pass, so each pass tests a single contour direction.
    TsFontColor colours;
    colours.Color = 0x000000;
    colours.*side.Side = Red;
    Section("BUTTON").FontColor = colours;
    auto skinned = WhiteBitmap();
    DrawSkinText(skinned->Canvas(), "IH", true, TextBox, Centred, control->SkinData, false);

    auto byHand = WhiteBitmap();
    TCanvas& canvas = byHand->Canvas();
    // Drawn by hand: the red caption first, moved by the side's offset, then the black caption
    // unmoved on top. The clear brush keeps the second drawing from erasing the first.
    canvas.SetFont(control->Font());
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().SetColor(Red);
    RECT moved{TextBox.left + side.Dx, TextBox.top + side.Dy, TextBox.right + side.Dx, TextBox.bottom + side.Dy};
    canvas.TextRect(moved, "IH", Centred);
    canvas.Font().SetColor(0x000000);
    RECT plain = TextBox;
    canvas.TextRect(plain, "IH", Centred);
    EXPECT_TRUE(SamePixels(*skinned, *byHand)) << side.Dx << "," << side.Dy;
    // A black pixel inside the bitmap shows that the red copy did not cover the caption.
    EXPECT_LT(ExtentOf(*skinned, 0x000000).left, 120) << "the caption itself is on top";
  }
}

TEST_F(PaintingHelpersTest, ADisabledCaptionIsFortyPercentFontColour) {
  // Disabled text on a 0xE0E0E0 ground mixes 40 % of the black font colour with the background,
  // giving 0x868686 as in MixColor's second case. Neither the red left contour nor pure black may
  // appear.
  Section("BUTTON").FontColor.Color = 0x000000;
  Section("BUTTON").FontColor.Left = 0x0000FF;
  auto bitmap = WhiteBitmap(0xE0E0E0);
  DrawSkinText(bitmap->Canvas(), "IH", false, TextBox, Centred, control->SkinData, false);
  const RECT mixed = ExtentOf(*bitmap, 0x868686);
  EXPECT_LT(mixed.left, mixed.right) << "full-coverage pixels take the mixed colour";
  EXPECT_GT(ExtentOf(*bitmap, 0x0000FF).left, 120) << "no contour when disabled";
  EXPECT_GT(ExtentOf(*bitmap, 0x000000).left, 120);
}

}  // namespace
