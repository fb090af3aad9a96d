// Renders one sheet of everything the text engine draws: the mapped faces
// with Latin, Arabic and mixed text, each DrawText flag group and turned
// text. The sheet is written to the test output folder for people to look
// at; the test itself checks that a second rendering is identical.
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextOut.h"

namespace {

using text_test::White;

// These are the colours of box frames, of text by default and of captions.
constexpr COLORREF Frame = RGB(180, 180, 200);
constexpr COLORREF Ink = RGB(0, 0, 0);
constexpr COLORREF Note = RGB(90, 90, 140);

// Only face, height, weight and charset are set, and every other request field keeps its default.
FontRequest Face(const char* face, int height, int weight = 0, std::uint8_t charSet = FontRequest::DefaultCharset) {
  FontRequest f;
  f.FaceName = face;
  f.Height = height;
  f.Weight = weight;
  f.CharSet = charSet;
  return f;
}

// The frame is one pixel wide on the inner edge of r. Right and bottom are exclusive, so the far
// lines are drawn at right - 1 and bottom - 1.
void Outline(Dib& dib, const RECT& r, COLORREF color) {
  for (int x = r.left; x < r.right; ++x) {
    dib.SetPixelColor(x, r.top, color);
    dib.SetPixelColor(x, r.bottom - 1, color);
  }
  for (int y = r.top; y < r.bottom; ++y) {
    dib.SetPixelColor(r.left, y, color);
    dib.SetPixelColor(r.right - 1, y, color);
  }
}

// The loops are clamped to the bitmap, so a rectangle partly off the surface fills only its
// visible part.
void Fill(Dib& dib, const RECT& r, COLORREF color) {
  for (int y = std::max(0, r.top); y < std::min(dib.Height(), r.bottom); ++y) {
    for (int x = std::max(0, r.left); x < std::min(dib.Width(), r.right); ++x) {
      dib.SetPixelColor(x, y, color);
    }
  }
}

class Sheet;
void Zoom(Sheet& sheet, const RECT& from, int x, int y, int factor, const std::string& caption);

// Owns a 720 by 840 white bitmap and one target that draws on all of it in Ink. The helpers share
// that target, so a helper that needs another colour works on a copy.
class Sheet {
 public:
  // dib_ is declared before target_, so it is built first. That matters because target_ is made
  // from it.
  Sheet() : dib_(White(720, 840)), target_(TextTarget::WholeSurface(dib_, Ink)) {}

  Dib& Bitmap() { return dib_; }

  void Label(int x, int y, const std::string& text) {
    // Working on a copy keeps the caption colour from lingering in target_ for later drawing.
    TextTarget t = target_;
    t.TextColor = Note;
    TextOut(t, Face("MS Sans Serif", -9), x, y, text);
  }

  // A framed box with a caption above it and text drawn with `format`.
  void Box(const RECT& box, const std::string& caption, const FontRequest& font, const std::string& text, UINT format) {
    // The caption sits 12 pixels above the box, so callers leave that much room above each box.
    Label(box.left, box.top - 12, caption);
    Outline(dib_, box, Frame);
    // The text rectangle is inset by one pixel, so it starts inside the frame rather than on it.
    RECT r{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    DrawText(target_, font, text, r, format);
  }

  void Line(int x, int y, const std::string& caption, const FontRequest& font, const std::string& text,
            UINT format = 0) {
    Label(x, y + 4, caption);
    // Sample text starts 150 pixels right of the caption and runs to x 710, inside the 720-pixel
    // width, in a 40-pixel-high rectangle.
    RECT r{x + 150, y, 710, y + 40};
    // DT_NOPREFIX makes an ampersand in sample text appear as written.
    DrawText(target_, font, text, r, format | DT_SINGLELINE | DT_NOPREFIX);
  }

  TextTarget& Target() { return target_; }

 private:
  Dib dib_;
  TextTarget target_;
};

// Each source pixel becomes a factor-by-factor block with its top-left at (x, y). The source is
// read from the same bitmap, so the enlarged area must not overlap it or it would copy pixels
// already enlarged.
void Zoom(Sheet& sheet, const RECT& from, int x, int y, int factor, const std::string& caption) {
  sheet.Label(x, y - 12, caption);
  for (int yy = from.top; yy < from.bottom; ++yy) {
    for (int xx = from.left; xx < from.right; ++xx) {
      const int zx = x + (xx - from.left) * factor;
      const int zy = y + (yy - from.top) * factor;
      Fill(sheet.Bitmap(), RECT{zx, zy, zx + factor, zy + factor}, sheet.Bitmap().PixelColor(xx, yy));
    }
  }
}

Dib RenderSheet() {
  Sheet sheet;
  const FontRequest dialog = Face("MS Sans Serif", -11);
  const FontRequest dialogBold = Face("MS Sans Serif", -11, FontRequest::BoldWeight);
  const FontRequest comic = Face("Comic Sans MS", -19, 0, FontRequest::AnsiCharset);
  const FontRequest comicBold = Face("Comic Sans MS", -19, FontRequest::BoldWeight, FontRequest::AnsiCharset);
  const FontRequest arabic = Face("Arabic Transparent", -19, 0, FontRequest::ArabicCharset);
  FontRequest link = dialog;
  link.Underline = true;
  FontRequest styled = Face("Tahoma", -13);
  styled.Italic = true;
  styled.StrikeOut = true;

  // Rows step 18 pixels for the 11 to 13 pixel faces and more for the 19-pixel ones, so each line
  // clears the one above.
  int y = 6;
  sheet.Line(8, y, "MS Sans Serif -11", dialog, "..:: Vexlor Editor V1.0 ::..  ..:: By : Quorvan ::.. 0123456789");
  y += 18;
  sheet.Line(8, y, "MS Sans Serif -11 bold", dialogBold, "The quick brown fox jumps over the lazy dog");
  y += 18;
  sheet.Line(8, y, "Segoe UI -12 (caption)", Face("Segoe UI", -12, FontRequest::BoldWeight), "Open  Save As  About");
  y += 18;
  sheet.Line(8, y, "Tahoma -13 italic, struck", styled, "Italic and struck out");
  y += 18;
  sheet.Line(8, y, "MS Sans Serif underlined", link, "http://forum.example/vexlor");
  y += 18;
  sheet.Line(8, y, "Comic Sans MS -19", comic, "Quorvan");
  y += 26;
  sheet.Line(8, y, "Comic Sans MS -19 bold", comicBold, "Vexlor EditorV1.0");
  y += 28;
  sheet.Line(8, y, "Arabic Transparent -19", arabic,
             ":\u062A\u0645\u062A \u0628\u0631\u0645\u062C\u0629 \u0627\u0644\u0628\u0631\u0645\u062C\u0629 "
             "\u0628\u0648\u0627\u0633\u0637\u0629");
  y += 32;
  sheet.Line(8, y, "Arabic caption -19", arabic, text_test::ArabicCaption);
  y += 32;
  sheet.Line(8, y, "Notice, dialog face", dialog, text_test::NoticeText);
  y += 22;
  sheet.Line(8, y, "Notice, right to left", dialog, text_test::NoticeText, DT_RTLREADING);
  y += 22;
  sheet.Line(8, y, "Mixed, left to right", dialog, "File \u0645\u0644\u0641 12 abc \u062A\u0645\u062A.");
  y += 22;
  sheet.Line(8, y, "Mixed, right to left", dialog, "File \u0645\u0644\u0641 12 abc \u062A\u0645\u062A.", DT_RTLREADING);
  y += 34;

  // Flag groups.
  const std::string para = "Word break keeps whole words together and wraps the rest onto following lines.";
  // Boxes are 160 by 70 and each starts 174 pixels right of the last, leaving a 14-pixel gap.
  const int boxW = 160;
  const int boxH = 70;
  int x = 8;
  sheet.Box(RECT{x, y, x + boxW, y + boxH}, "DT_WORDBREAK", dialog, para, DT_WORDBREAK);
  x += boxW + 14;
  sheet.Box(RECT{x, y, x + boxW, y + boxH}, "DT_WORDBREAK | DT_CENTER", dialog, para, DT_WORDBREAK | DT_CENTER);
  x += boxW + 14;
  // This box is only 44 pixels high, so the doubled paragraph is cut where the lines stop fitting
  // and the last line shown ends in an ellipsis.
  sheet.Box(RECT{x, y, x + boxW, y + 44}, "WORDBREAK | END_ELLIPSIS, 3 lines", dialog, para + " " + para,
            DT_WORDBREAK | DT_END_ELLIPSIS);
  x += boxW + 14;
  sheet.Box(RECT{x, y, x + boxW, y + boxH}, "DT_RIGHT, three lines", dialog, "Right\nAligned text\nlines", DT_RIGHT);
  y += boxH + 22;

  x = 8;
  // Rows of single-line boxes are 24 high, with 20 more pixels before the next row for its
  // captions.
  const int rowH = 24;
  const std::string title = "..:: Vexlor Editor V1.0 ::..  ..:: By : Quorvan ::..";
  sheet.Box(RECT{x, y, x + boxW, y + rowH}, "SINGLELINE | END_ELLIPSIS", dialog, title,
            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  x += boxW + 14;
  sheet.Box(RECT{x, y, x + boxW, y + rowH}, "prefix: &File  Save && Exit", dialog, "&File   Save && Exit",
            DT_SINGLELINE | DT_VCENTER);
  x += boxW + 14;
  sheet.Box(RECT{x, y, x + boxW, y + rowH}, "DT_HIDEPREFIX", dialog, "&File   Save && Exit",
            DT_SINGLELINE | DT_VCENTER | DT_HIDEPREFIX);
  x += boxW + 14;
  sheet.Box(RECT{x, y, x + boxW, y + rowH}, "DT_NOPREFIX", dialog, "&File   Save && Exit",
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  y += rowH + 20;

  x = 8;
  sheet.Box(RECT{x, y, x + boxW, y + rowH}, "LEFT | VCENTER", dialog, "Left", DT_SINGLELINE | DT_VCENTER);
  x += boxW + 14;
  sheet.Box(RECT{x, y, x + boxW, y + rowH}, "CENTER | VCENTER", dialog, "Centre",
            DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  x += boxW + 14;
  sheet.Box(RECT{x, y, x + boxW, y + rowH}, "RIGHT | BOTTOM", dialog, "Right", DT_SINGLELINE | DT_BOTTOM | DT_RIGHT);
  x += boxW + 14;
  sheet.Box(RECT{x, y, x + boxW, y + rowH}, "EXPANDTABS", dialog, "Open\tCtrl+O",
            DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
  y += rowH + 20;

  // DT_CALCRECT: the measured rectangle, then the text drawn into it.
  x = 8;
  sheet.Label(x, y - 12, "DT_CALCRECT then draw (single line, word break in 120 px)");
  // The rectangle starts with no size at (x, y). DT_CALCRECT grows it to the text, it is filled
  // pale, and the same text is drawn into it.
  RECT calc{x, y, x, y};
  DrawText(sheet.Target(), comic, "Measured", calc, DT_CALCRECT | DT_SINGLELINE);
  Fill(sheet.Bitmap(), calc, RGB(255, 240, 200));
  DrawText(sheet.Target(), comic, "Measured", calc, DT_SINGLELINE);
  // The rectangle is 120 pixels wide, so word break keeps that width and DT_CALCRECT grows only
  // the height.
  RECT calc2{x + 150, y, x + 270, y};
  DrawText(sheet.Target(), dialog, para, calc2, DT_CALCRECT | DT_WORDBREAK);
  Fill(sheet.Bitmap(), calc2, RGB(255, 240, 200));
  DrawText(sheet.Target(), dialog, para, calc2, DT_WORDBREAK);

  // The 90 pixels leave room for the wrapped paragraph above.
  y += 90;

  // Turned text: the menus' extra-line band reads upwards from its bottom.
  sheet.Label(8, y - 12, "escapement 900 (menu band, Arabic), 2700, 1800");
  // The band is 22 pixels wide and 150 high, and its text starts 12 pixels above its bottom.
  const RECT band{8, y, 30, y + 150};
  Fill(sheet.Bitmap(), band, RGB(40, 70, 140));
  TextTarget onBand = sheet.Target();
  onBand.TextColor = RGB(255, 255, 255);
  FontRequest up = dialogBold;
  // Escapement is given in tenths of a degree: 900 reads upwards, 2700 downwards and 1800 upside
  // down.
  up.Escapement = 900;
  TextOut(onBand, up, band.left + 4, band.bottom - 12, "Vexlor Editor");
  FontRequest upArabic = arabic;
  upArabic.Escapement = 900;
  // The Arabic caption starts at the foot of the band's height and reads upwards.
  TextOut(sheet.Target(), upArabic, 44, y + 150, text_test::ArabicCaption);
  FontRequest down = dialog;
  down.Escapement = 2700;
  TextOut(sheet.Target(), down, 100, y, "Reads downwards");
  FontRequest flipped = comic;
  flipped.Escapement = 1800;
  TextOut(sheet.Target(), flipped, 250, y + 30, "Upside down");

  // Enlarged: the notice in both reading orders and the accelerator boxes.
  Zoom(sheet, RECT{156, 214, 316, 258}, 280, y, 3, "x3: the notice, left to right and right to left");
  // The second row of boxes sits at y 406, with boxes starting at x 182 and 356, each 160 wide.
  // The source 182..516 by 405..431 takes the prefix box and the DT_HIDEPREFIX box.
  Zoom(sheet, RECT{182, 405, 516, 431}, 8, y + 180, 2, "x2: accelerator marks shown and hidden");
  // The bitmap is moved out, since the sheet is discarded on return.
  return std::move(sheet.Bitmap());
}

TEST(TextContactSheet, RendersIdenticallyTwice) {
  const Dib first = RenderSheet();
  // Clearing the cache makes the second sheet shape every string afresh, so equality shows that
  // cached and freshly shaped layouts draw alike.
  TextEngine::Instance().ClearLayoutCache();
  const Dib second = RenderSheet();
  // Saving comes before the comparison, so a mismatch still leaves the first sheet to inspect.
  text_test::Save(first, "text-contact-sheet.png");
  EXPECT_TRUE(first.SamePixels(second));
}

}  // namespace
