// Draws one sheet of everything the graphics objects do and writes it to the
// test output folder, to be looked at; the checks below it are layout facts
// that hold whatever the installed fonts look like.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Canvas.h"
#include "framework/graphics/Icon.h"
#include "platform/PngWriter.h"
#include "platform/gdi/Gdi.h"
#include "support/SkinFiles.h"

using testing_support::ReadFileBytes;

namespace {

// The bounding box of pixels in rect that differ from background.
RECT InkIn(TCanvas& canvas, const RECT& rect, TColor background) {
  RECT box{rect.right, rect.bottom, rect.left - 1, rect.top - 1};
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      if (canvas.Pixel(x, y) != background) {
        box = {std::min(box.left, x), std::min(box.top, y), std::max<int>(box.right, x + 1),
               std::max<int>(box.bottom, y + 1)};
      }
    }
  }
  return box;
}

void Caption(TCanvas& canvas, int x, int y, const std::string& text) {
  canvas.Font().SetName("MS Sans Serif");
  canvas.Font().SetHeight(-11);
  canvas.Font().SetStyle(0);
  canvas.Font().SetCharset(DEFAULT_CHARSET);
  canvas.Font().SetColor(clGray);
  canvas.Brush().SetStyle(bsClear);
  canvas.TextOut(x, y, text);
}

}  // namespace

TEST(GraphicsSheet, EverythingDrawsAndTheSheetIsWritten) {
  constexpr TColor Paper = clWhite;
  TBitmap sheet;
  sheet.SetSize(720, 460);
  TCanvas& c = sheet.Canvas();

  // Lines: widths, a dotted pen and an inverting one.
  Caption(c, 10, 4, "Lines");
  for (int i = 0; i < 3; ++i) {
    c.Pen().SetWidth(i + 1);
    c.Pen().SetColor(clNavy);
    c.MoveTo(10, 24 + 10 * i);
    c.LineTo(130, 24 + 10 * i);
  }
  c.Pen().SetWidth(1);
  c.Pen().SetStyle(psDot);
  c.MoveTo(10, 56);
  c.LineTo(130, 56);
  c.Pen().SetStyle(psSolid);
  c.Brush().SetColor(clBlack);
  c.FillRect(RECT{10, 62, 130, 70});
  c.Pen().SetMode(pmNot);
  c.MoveTo(10, 66);
  c.LineTo(130, 66);
  c.Pen().SetMode(pmCopy);

  // Shapes with pen and brush.
  Caption(c, 150, 4, "Shapes");
  c.Pen().SetColor(clMaroon);
  c.Brush().SetColor(clYellow);
  c.Rectangle(150, 20, 200, 70);
  c.Pen().SetWidth(3);
  c.Brush().SetColor(clAqua);
  c.Rectangle(RECT{210, 20, 260, 70});
  c.Pen().SetWidth(1);
  c.Brush().SetColor(clLime);
  c.Ellipse(270, 20, 330, 70);
  c.Brush().SetColor(clFuchsia);
  c.Pie(340, 20, 400, 70, 400, 45, 370, 20);
  c.Brush().SetColor(clSilver);
  c.RoundRect(410, 20, 470, 70, 16, 16);
  c.Brush().SetColor(clRed);
  c.FrameRect(RECT{480, 20, 530, 70});
  c.DrawFocusRect(RECT{486, 26, 524, 64});

  // Text: Latin faces, an accelerator, underline, and Arabic in its charset.
  Caption(c, 10, 84, "Text");
  c.Font().SetColor(clBlack);
  c.Font().SetName("Comic Sans MS");
  c.Font().SetCharset(ANSI_CHARSET);
  c.Font().SetHeight(-19);
  c.Font().SetStyle(fsBold);
  c.TextOut(10, 100, "Vexlor EditorV1.0");
  c.Font().SetStyle(0);
  c.TextOut(10, 126, "Quorvan");
  c.Font().SetName("MS Sans Serif");
  c.Font().SetHeight(-11);
  c.Font().SetCharset(DEFAULT_CHARSET);
  c.Font().SetStyle(fsUnderline);
  c.TextOut(10, 154, "forum.example.org");
  c.Font().SetStyle(0);
  c.Brush().SetColor(clBtnFace);
  RECT button{10, 172, 85, 197};
  c.FillRect(button);
  c.Brush().SetStyle(bsClear);
  c.TextRect(button, "&Open", tfCenter | tfVerticalCenter | tfSingleLine);

  // The label's caption keeps its colon first in storage order.
  const std::string programmedBy =
      ":\xd8\xaa\xd9\x85\xd8\xaa \xd8\xa8\xd8\xb1\xd9\x85\xd8\xac\xd8\xa9 "
      "\xd8\xa7\xd9\x84\xd8\xa8\xd8\xb1\xd9\x85\xd8\xac\xd8\xa9 "
      "\xd8\xa8\xd9\x88\xd8\xa7\xd8\xb3\xd8\xb7\xd8\xa9";
  c.Font().SetName("Arabic Transparent");
  c.Font().SetCharset(ARABIC_CHARSET);
  c.Font().SetHeight(-19);
  RECT arabic{200, 96, 500, 130};
  c.TextRect(arabic, programmedBy, tfRight | tfRtlReading | tfSingleLine | tfVerticalCenter);
  const std::string notice =
      " ! \xd8\xaa\xd9\x85\xd8\xaa \xd8\xa7\xd9\x84\xd8\xb9\xd9\x85\xd9\x84\xd9\x8a\xd8\xa9 "
      "\xd8\xa8\xd9\x86\xd8\xac\xd8\xa7\xd8\xad";
  c.Font().SetName("MS Sans Serif");
  c.Font().SetHeight(-11);
  RECT noticeRect{200, 140, 500, 160};
  c.TextRect(noticeRect, notice, tfRight | tfRtlReading | tfSingleLine);

  // A glyph drawn with its bottom-left colour left out, and stretched.
  Caption(c, 540, 84, "Glyph");
  TBitmap glyph;
  glyph.SetSize(18, 14);
  glyph.Canvas().Brush().SetColor(clFuchsia);
  glyph.Canvas().FillRect(RECT{0, 0, 18, 14});
  glyph.Canvas().Brush().SetColor(clGreen);
  glyph.Canvas().Ellipse(2, 1, 16, 13);
  glyph.SetTransparent(true);
  c.Brush().SetColor(static_cast<TColor>(0xF0CAA6));  // sky blue
  c.FillRect(RECT{540, 100, 640, 140});
  c.Draw(548, 112, glyph);
  c.StretchDraw(RECT{580, 102, 634, 138}, glyph);

  // The icon at the sizes the program shows it.
  Caption(c, 10, 206, "Icon at 16, 32, 48 and 256");
  TIcon icon;
  icon.LoadFromBytes(ReadFileBytes(std::string(VX_TEST_DATA_DIR) + "/ico/sizes.ico"));
  const RECT iconRects[] = {{10, 224, 26, 240}, {40, 224, 72, 256}, {90, 224, 138, 272}, {160, 196, 416, 452}};
  for (const RECT& r : iconRects) {
    c.StretchDraw(r, icon);
  }

  std::filesystem::create_directories(VX_TEST_OUTPUT_DIR);
  WritePng(*GetBitmapDib(sheet.Handle()), std::string(VX_TEST_OUTPUT_DIR) + "/graphics-sheet.png");

  // Lines: the inverting pen turned black into white; the dotted pen leaves gaps.
  EXPECT_EQ(c.Pixel(60, 66), clWhite);
  EXPECT_NE(c.Pixel(60, 56) == Paper, c.Pixel(61, 56) == Paper);
  // Shapes: outlines in the pen colour, insides in the brush colour.
  EXPECT_EQ(c.Pixel(150, 45), clMaroon);
  EXPECT_EQ(c.Pixel(175, 45), clYellow);
  EXPECT_EQ(c.Pixel(212, 45), clMaroon);
  EXPECT_EQ(c.Pixel(300, 45), clLime);
  EXPECT_EQ(c.Pixel(480, 45), clRed);
  // The right-aligned Arabic line ends at the rectangle's right edge and
  // stays inside it; the notice too.
  const RECT arabicInk = InkIn(c, RECT{200, 96, 520, 130}, Paper);
  EXPECT_GE(arabicInk.left, 200);
  EXPECT_LE(arabicInk.right, 500);
  EXPECT_GE(arabicInk.right, 496);
  EXPECT_GT(RectWidth(arabicInk), 100);
  const RECT noticeInk = InkIn(c, RECT{200, 140, 520, 160}, Paper);
  EXPECT_LE(noticeInk.right, 500);
  EXPECT_GE(noticeInk.right, 496);
  // The glyph's fuchsia stayed out.
  for (int y = 100; y < 140; ++y) {
    for (int x = 540; x < 640; ++x) {
      ASSERT_NE(c.Pixel(x, y), clFuchsia) << x << "," << y;
    }
  }
  // Each icon size drew its own image.
  const TColor discs[] = {static_cast<TColor>(0x008000), clYellow, clAqua, clFuchsia};
  for (std::size_t i = 0; i < std::size(iconRects); ++i) {
    const RECT& r = iconRects[i];
    EXPECT_EQ(c.Pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2), discs[i]) << i;
    EXPECT_EQ(c.Pixel(r.left, r.top), clBlack) << i;
  }
  EXPECT_TRUE(std::filesystem::exists(std::string(VX_TEST_OUTPUT_DIR) + "/graphics-sheet.png"));
}
