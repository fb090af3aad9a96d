/*
 * Fills a device context's rectangle with a temporary GDI solid brush.
 */
#include "skin/render/FillSolid.h"

#include "platform/gdi/Gdi.h"

void FillSolid(HDC dc, const RECT& rect, TColor colour) {
  // SaveDC and RestoreDC give the caller the context back as it was.
  const int saved = SaveDC(dc);
  const HBRUSH brush = CreateSolidBrush(ColorToRGB(colour));
  FillRect(dc, &rect, brush);
  RestoreDC(dc, saved);
  DeleteObject(brush);
}
