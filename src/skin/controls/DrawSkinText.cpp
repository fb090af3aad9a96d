/*
 * Draws skinned captions and blends colours. DrawSkinText takes the host control's font,
 * underlines hot captions of the WEBBUTTON section, and clips the canvas to rect. When enabled,
 * DrawContour may write the text up to four times, each pass shifted one pixel, in the section's
 * edge colours; a final pass then uses the font colour. Disabled text gets a MixColor blend of the
 * font colour and the section colour. The DC state is saved before clipping and restored at the
 * end, so the clip does not carry over to later painting on the same canvas.
 */
#include "skin/controls/DrawSkinText.h"

#include <cmath>

#include "framework/controls/Control.h"
#include "framework/graphics/Canvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/DrawText.h"
#include "skin/controls/TsCommonData.h"
#include "skin/data/TsGeneralData.h"

namespace {

void DrawOnce(TCanvas& canvas, std::string_view text, RECT rect, UINT flags) { canvas.TextRect(rect, text, flags); }

void DrawContour(TCanvas& canvas, std::string_view text, const RECT& rect, UINT flags, const TsFontColor& colours) {
  struct Side {
    TColor Color;
    int Dx;
    int Dy;
  };
  // Entries run left, top, right, bottom, and each one moves the text one pixel toward its side:
  // Left draws at rect.left - 1 and rect.right - 1. A colour of -1 marks a side that gets no
  // contour pass.
  const Side sides[] = {{colours.Left, -1, 0}, {colours.Top, 0, -1}, {colours.Right, 1, 0}, {colours.Bottom, 0, 1}};
  for (const Side& side : sides) {
    if (side.Color == -1) {
      continue;
    }
    canvas.Font().SetColor(side.Color);
    DrawOnce(canvas, text, {rect.left + side.Dx, rect.top + side.Dy, rect.right + side.Dx, rect.bottom + side.Dy},
             flags);
  }
}

}  // namespace

TColor MixColor(TColor c1, TColor c2, double k) {
  const COLORREF a = ColorToRGB(c1);
  const COLORREF b = ColorToRGB(c2);
  TColor result = 0;
  // Walks the three low bytes of the COLORREF one channel at a time. The byte above bit 24 of the
  // result stays zero.
  for (int shift = 0; shift < 24; shift += 8) {
    const int x = static_cast<int>((a >> shift) & 0xFF);
    const int y = static_cast<int>((b >> shift) & 0xFF);
    // With k = 0.4, x = 200 and y = 100, this gives 100 + 100 * 0.4 = 140. k = 1 gives c1 and k =
    // 0 gives c2.
    const int mixed = static_cast<int>(std::lround(y + (x - y) * k));
    result |= static_cast<TColor>(mixed & 0xFF) << shift;
  }
  return result;
}

void DrawSkinText(TCanvas& canvas, std::string_view text, bool enabled, RECT rect, UINT flags,
                  const TsCommonData& skinData, bool hot) {
  if (const TControl* owner = skinData.HostControl()) {
    canvas.SetFont(owner->Font());
  }
  if (hot && skinData.SkinSection() == "WEBBUTTON") {
    canvas.Font().SetStyle(canvas.Font().Style() | fsUnderline);
  }
  const HDC dc = canvas.Handle();
  const int saved = SaveDC(dc);
  // Clips the DC itself, so neither the shifted contour passes nor the DT_NOCLIP pass below can
  // paint outside rect.
  IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  if (!text.empty()) {
    // A clear brush keeps TextRect from filling the text background over the skinned look already
    // on the canvas.
    canvas.Brush().SetStyle(bsClear);
  }
  const TsGeneralData* section = skinData.Section();
  if (enabled) {
    if (section && !skinData.CustomFont()) {
      const TsFontColor& colours = hot ? section->HotFontColor : section->FontColor;
      DrawContour(canvas, text, rect, flags, colours);
      canvas.Font().SetColor(colours.Color);
    }
    // DT_NOCLIP spares DrawText its own clipping, and the clip rectangle set above still bounds
    // the output. Without a section, or with CustomFont, this single pass uses the canvas font
    // colour as it stands.
    DrawOnce(canvas, text, rect, flags | DT_NOCLIP);
  } else {
    if (section) {
      // 40 % of the font colour against 60 % of the section colour.
      canvas.Font().SetColor(MixColor(section->FontColor.Color, section->Color, 0.4));
    }
    DrawOnce(canvas, text, rect, flags);
  }
  RestoreDC(dc, saved);
}
