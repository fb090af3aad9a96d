/*
 * Composes the non-windowed children of a windowed control over that control's cached look.
 * PaintGraphicChildren first gathers the paintable children whose rectangles are visible on dc. It
 * then fills a memory bitmap of the parent's size under each of them, from the cache returned by
 * AskParentCache or from an opaque child's own colour. Each child then paints into that bitmap
 * with the viewport origin and clip moved onto its own rectangle, and the result is copied to dc.
 * When done, the shared SkinExchange cache answer is marked not ready.
 */
#include "skin/controls/PaintGraphicChildren.h"

#include <vector>

#include "framework/controls/WinControl.h"
#include "platform/Dib.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Messages.h"
#include "skin/data/SkinCommandQueries.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinExchange.h"
#include "skin/render/PieceCopy.h"

namespace {

// Only graphic children qualify, since a windowed child paints in its own window. A child must be
// visible, or being designed without csNoDesignVisible; it must not be under destruction and must
// be at least 1 × 1 pixels.
bool Paintable(const TControl& child) {
  const bool designing = child.HasState(csDesigning);
  if (!(child.Visible() || designing) || dynamic_cast<const TWinControl*>(&child) != nullptr) {
    return false;
  }
  if (designing && (child.ControlStyle() & csNoDesignVisible) != 0) {
    return false;
  }
  return !child.HasState(csDestroying) && child.Width() >= 1 && child.Height() >= 1;
}

// The memory bitmap under every child: the control's cache, or the child's
// own colour where the child paints every pixel itself.
void FillUnderChildren(Dib& memory, const std::vector<TControl*>& children, const CacheRef& cache) {
  for (const TControl* child : children) {
    const RECT bounds = child->BoundsRect();
    if ((child->ControlStyle() & csOpaque) != 0) {
      FillRectRgb(memory, bounds, ColorToRGB(child->Color()));
    } else if (cache.Bmp) {
      // cache.X and cache.Y give where the parent's origin lies in the cache. A child at (10, 5)
      // with a cache offset of (3, 4) reads from (13, 9).
      const RECT src{bounds.left + cache.X, bounds.top + cache.Y, bounds.right + cache.X, bounds.bottom + cache.Y};
      CopyOpaqueRect(memory, bounds.left, bounds.top, *cache.Bmp, src);
    }
  }
}

}  // namespace

void PaintGraphicChildren(HDC dc, TControl* control, POINT offset) {
  auto* parent = dynamic_cast<TWinControl*>(control);
  if (!parent || !(parent->Visible() || parent->HasState(csDesigning)) || parent->ControlCount() == 0) {
    return;
  }
  RECT clip{};
  // A failed or empty clip box leaves nothing of dc to paint, so the parent is only marked as
  // partly painted.
  if (GetClipBox(dc, &clip) == 0 || IsRectEmpty(clip)) {
    PerformSkinCommand(parent, SKC_SETPARTLYPAINTED, 0);
    return;
  }
  const CacheRef cache = AskParentCache(parent);
  // Without a ready parent cache there is nothing to compose under the children, so nothing is
  // drawn.
  if (!cache.Ready) {
    return;
  }
  std::vector<TControl*> children;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* child = parent->Controls(i);
    const RECT bounds = child->BoundsRect();
    // offset maps a child's rectangle from parent coordinates to dc coordinates; RectVisible drops
    // children wholly outside the clip.
    const RECT onDc{bounds.left + offset.x, bounds.top + offset.y, bounds.right + offset.x, bounds.bottom + offset.y};
    if (Paintable(*child) && RectVisible(dc, &onDc)) {
      children.push_back(child);
    }
  }
  if (children.empty()) {
    return;
  }
  HDC memoryDc = CreateCompatibleDC(dc);
  // The bitmap has the parent's size, so each child keeps its own Left and Top inside it.
  HBITMAP memoryBitmap = CreateCompatibleBitmap(dc, parent->Width(), parent->Height());
  HGDIOBJ previous = SelectObject(memoryDc, memoryBitmap);
  if (Dib* memory = GetBitmapDib(memoryBitmap)) {
    FillUnderChildren(*memory, children, cache);
  }
  const bool paintCopy = (parent->ControlState() & csPaintCopy) != 0;
  for (TControl* child : children) {
    const int saved = SaveDC(memoryDc);
    // Moving the origin lets a child that paints from (0, 0) land at its place in the bitmap. The
    // clip keeps it inside its own size, and RestoreDC undoes both before the next child.
    SetViewportOrgEx(memoryDc, child->Left(), child->Top(), nullptr);
    IntersectClipRect(memoryDc, 0, 0, child->Width(), child->Height());
    // A paint-copy pass of the parent is passed to each child only for the length of its own
    // paint, then cleared again.
    if (paintCopy) {
      child->SetControlState(child->ControlState() | csPaintCopy);
    }
    child->Perform(WM_PAINT, static_cast<WPARAM>(memoryDc.Bits()), 0);
    if (paintCopy) {
      child->SetControlState(child->ControlState() & ~csPaintCopy);
    }
    RestoreDC(memoryDc, saved);
  }
  for (const TControl* child : children) {
    const int x = child->Left() + offset.x;
    const int y = child->Top() + offset.y;
    if (GetPixel(memoryDc, x, y) != 0xFF00FF) {
      // Copies the child's whole rectangle from its place in the memory bitmap to its place plus
      // offset on dc.
      BitBlt(dc, x, y, child->Width(), child->Height(), memoryDc, child->Left(), child->Top(), SRCCOPY);
    }
  }
  // The previous object is selected back before the bitmap is deleted, because GDI does not delete
  // a bitmap still selected into a DC.
  SelectObject(memoryDc, previous);
  DeleteObject(memoryBitmap);
  DeleteDC(memoryDc);
  // Keeps a later reader of the shared record from taking this cache answer as current.
  SkinExchange().Cache.Ready = false;
}
