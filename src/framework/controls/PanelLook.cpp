/*
 * Plans and paints a panel's frame as bands, from the outside in. PlanPanelFrame applies the outer
 * bevel, the border and the inner bevel in turn; each band shrinks the rectangle for the next, and
 * what remains becomes the interior. DrawPanelFrame then draws each band as nested rings, one
 * pixel each.
 */
#include "framework/controls/PanelLook.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SolidPaint.h"
#include "platform/text/DrawText.h"

namespace {

RECT Inset(const RECT& r, int by) {
  RECT inner{r.left + by, r.top + by, r.right - by, r.bottom - by};
  // A frame wider than the panel leaves an empty interior, not an inverted one.
  if (inner.right < inner.left) {
    // E.g. left 0, right 10 and an inset of 6 would give 6..4; both edges become 5 instead.
    inner.left = inner.right = (r.left + r.right) / 2;
  }
  if (inner.bottom < inner.top) {
    inner.top = inner.bottom = (r.top + r.bottom) / 2;
  }
  return inner;
}

void AddBand(TPanelFramePlan& plan, RECT& rect, TPanelBevel bevel, int width, TColor color) {
  // bvNone or a width of 0 or less adds no band and does not shrink the rectangle.
  if (bevel == bvNone || width <= 0) {
    return;
  }
  TPanelFrameBand band{rect, width, clBtnHighlight, clBtnShadow};
  if (bevel == bvLowered) {
    std::swap(band.TopLeft, band.BottomRight);
  } else if (bevel == bvSpace) {
    // bvSpace uses the panel colour on both sides, so it shows as plain margin.
    band.TopLeft = band.BottomRight = color;
  }
  plan.Bands.push_back(band);
  rect = Inset(rect, width);
}

void Line(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  // Empty or inverted strips are not filled.
  if (right > left && bottom > top) {
    FillSolidRect(dc, RECT{left, top, right, bottom}, color);
  }
}

}  // namespace

TPanelFramePlan PlanPanelFrame(const RECT& client, TPanelBevel outer, TPanelBevel inner, int bevelWidth,
                               int borderWidth, TColor color) {
  TPanelFramePlan plan;
  RECT rect = client;
  AddBand(plan, rect, outer, bevelWidth, color);
  // The border is a bvSpace band in the panel colour, present only for a positive width.
  AddBand(plan, rect, borderWidth > 0 ? bvSpace : bvNone, borderWidth, color);
  AddBand(plan, rect, inner, bevelWidth, color);
  plan.Interior = rect;
  return plan;
}

void DrawPanelFrame(HDC dc, const TPanelFramePlan& plan) {
  for (const TPanelFrameBand& band : plan.Bands) {
    const COLORREF light = ColorToRGB(band.TopLeft);
    const COLORREF dark = ColorToRGB(band.BottomRight);
    RECT r = band.Outer;
    // Each ring steps one pixel inward; drawing stops early once the rectangle is empty.
    for (int i = 0; i < band.Width && !IsRectEmpty(r); ++i) {
      // Top and left take the corner they share; bottom and right the rest.
      Line(dc, r.left, r.top, r.right - 1, r.top + 1, light);
      Line(dc, r.left, r.top, r.left + 1, r.bottom - 1, light);
      Line(dc, r.left, r.bottom - 1, r.right, r.bottom, dark);
      Line(dc, r.right - 1, r.top, r.right, r.bottom, dark);
      r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
  }
}

unsigned PanelCaptionFlags(TAlignment alignment) {
  // There is no DT_NOPREFIX, so "&" is drawn as an accelerator underline.
  unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
  if (alignment == taCenter) {
    flags |= DT_CENTER;
  } else if (alignment == taRightJustify) {
    flags |= DT_RIGHT;
  }
  return flags;
}
