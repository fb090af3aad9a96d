/*
 * Paints texture pieces over rectangles. Plain textures are tiled with opaque copies, stretched,
 * or laid as a single band along one edge. Each of these reports in rect the part still unpainted,
 * so a caller can finish the rest. Masked textures draw whole tiles through their mask, then fill
 * the leftover strips from the parent's cache or the hole colour.
 */
#include "skin/render/TextureFill.h"

#include <algorithm>

#include "platform/Dib.h"
#include "skin/render/CompositionColours.h"
#include "skin/render/CopyMaskRowRect.h"
#include "skin/render/MaskFrame.h"
#include "skin/render/PieceCopy.h"

namespace {

// Tiles srcRect of src over area with opaque copies, cutting the last tile of
// each row and column.
void TileOver(Dib& dst, RECT area, const Dib& src, RECT srcRect) {
  const int w = RectWidth(srcRect);
  const int h = RectHeight(srcRect);
  if (w <= 0 || h <= 0 || IsRectEmpty(area)) {
    return;
  }
  // Tiles wholly above or left of the bitmap are never visible; start at the
  // first one that can be.
  const int firstY = area.top < 0 ? area.top + (-area.top / h) * h : area.top;
  const int firstX = area.left < 0 ? area.left + (-area.left / w) * w : area.left;
  const int lastY = std::min(area.bottom, dst.Height());
  const int lastX = std::min(area.right, dst.Width());
  for (int y = firstY; y < lastY; y += h) {
    // The last tile of a row or column is cut at the area's edge; any part past the bitmap is
    // clipped by CopyOpaqueRect.
    const int th = std::min(h, area.bottom - y);
    for (int x = firstX; x < lastX; x += w) {
      const int tw = std::min(w, area.right - x);
      CopyOpaqueRect(dst, x, y, src, {srcRect.left, srcRect.top, srcRect.left + tw, srcRect.top + th});
    }
  }
}

}  // namespace

void TilePatternImage(Dib& canvas, RECT rect, const Dib& image) {
  TileOver(canvas, rect, image, {0, 0, image.Width(), image.Height()});
}

void FillRectWithTexture(const TsSkinTables& skin, Dib& canvas, RECT& rect, const Dib* image, int drawMode,
                         const TsMaskData& mask) {
  if (IsRectEmpty(rect)) {
    return;
  }
  if (image != nullptr && !image->Empty()) {
    TilePatternImage(canvas, rect, *image);
    // NoRemainingRect tells the caller the whole rect was painted.
    rect = NoRemainingRect;
    return;
  }
  const RECT tex = ImageRect(mask);
  if (!skin.MasterBitmap || skin.MasterBitmap->Empty() || IsRectEmpty(tex)) {
    return;
  }
  const Dib& src = *skin.MasterBitmap;
  // The texture's width and height set the thickness of the single band that modes 2 to 7 paint.
  const int w = RectWidth(tex);
  const int h = RectHeight(tex);
  const RECT r = rect;
  switch (drawMode) {
    case 1:
      StretchRect(canvas, r, src, tex, false);
      rect = NoRemainingRect;
      break;
    case 2: {
      // With r.top = 0, r.bottom = 30 and h = 10, the band covers rows 0 to 9 and rect becomes
      // rows 10 to 29; a rect shorter than h leaves an empty remainder.
      const int edge = std::min(r.top + h, r.bottom);
      TileOver(canvas, {r.left, r.top, r.right, edge}, src, tex);
      rect = {r.left, edge, r.right, r.bottom};
      break;
    }
    case 3: {
      const int edge = std::min(r.left + w, r.right);
      TileOver(canvas, {r.left, r.top, edge, r.bottom}, src, tex);
      rect = {edge, r.top, r.right, r.bottom};
      break;
    }
    // The stretched band keeps the image's height (width) even where the rect
    // is smaller: it then reaches past the rect, as far as the canvas goes.
    case 4: {
      StretchRect(canvas, {r.left, r.top, r.right, r.top + h}, src, tex, false);
      // The remainder starts no lower than r.bottom, even though the band itself may reach past
      // it.
      rect = {r.left, std::min(r.top + h, r.bottom), r.right, r.bottom};
      break;
    }
    case 5: {
      StretchRect(canvas, {r.left, r.top, r.left + w, r.bottom}, src, tex, false);
      rect = {std::min(r.left + w, r.right), r.top, r.right, r.bottom};
      break;
    }
    case 6: {
      // With r.top = 0, r.bottom = 30 and h = 10, the band covers rows 20 to 29 and the top 20
      // rows are handed back.
      const int edge = std::max(r.bottom - h, r.top);
      TileOver(canvas, {r.left, edge, r.right, r.bottom}, src, tex);
      rect = {r.left, r.top, r.right, edge};
      break;
    }
    case 7: {
      const int edge = std::max(r.right - w, r.left);
      TileOver(canvas, {edge, r.top, r.right, r.bottom}, src, tex);
      rect = {r.left, r.top, edge, r.bottom};
      break;
    }
    default:
      TileOver(canvas, r, src, tex);
      rect = NoRemainingRect;
      break;
  }
}

void FillRectWithMaskedTexture(const TsSkinTables& skin, Dib& dst, RECT rect, const CacheRef& cache, int drawMode,
                               const TsMaskData& mask) {
  // Any other draw mode, an empty rect or an empty bitmap paints nothing.
  if ((drawMode != 0 && drawMode != 10) || IsRectEmpty(rect) || dst.Empty()) {
    return;
  }
  const MaskFrame f = MaskFrameFor(skin, mask, 0);
  const int w = f.Width;
  // The tile height is MaskOffset when that is positive, otherwise the frame's Height.
  const int h = f.MaskOffset > 0 ? f.MaskOffset : f.Height;
  if (f.Source == nullptr || w <= 0 || h <= 0) {
    return;
  }
  // Whole tiles only, and only where the bitmap can show them.
  const int right = rect.left + (RectWidth(rect) / w) * w;
  const int bottom = rect.top + (RectHeight(rect) / h) * h;
  const RECT src{f.X, f.Y, f.X + w, f.Y + h};
  // For a negative top the start moves down by whole tiles (top -25 with h = 10 gives -5). For a
  // positive top the second term is at most rect.top, so max keeps rect.top.
  for (int y = std::max(rect.top, rect.top + ((0 - rect.top) / h) * h); y < std::min(bottom, dst.Height()); y += h) {
    for (int x = std::max(rect.left, rect.left + ((0 - rect.left) / w) * w); x < std::min(right, dst.Width()); x += w) {
      CopyThroughMask(dst, {x, y, x + w, y + h}, *f.Source, src, f.MaskOffset, nullptr, {}, false, 0);
    }
  }
  // The right strip runs the full height; the bottom strip stops at right, so the corner is filled
  // only once.
  const RECT strips[2] = {{right, rect.top, rect.right, rect.bottom}, {rect.left, bottom, right, rect.bottom}};
  const CompositionColours& cells = CompositionColourCells();
  for (const RECT& strip : strips) {
    if (IsRectEmpty(strip)) {
      continue;
    }
    if (cache.Ready && cache.Bmp != nullptr) {
      CopyOpaqueRect(dst, strip.left, strip.top, *cache.Bmp,
                     {cache.X + strip.left, cache.Y + strip.top, cache.X + strip.right, cache.Y + strip.bottom});
    } else if (cells.HoleSet()) {
      // With no ready cache and no hole colour set, the strips are left as they were.
      FillRectRgb(dst, strip, cells.Hole);
    }
  }
}
