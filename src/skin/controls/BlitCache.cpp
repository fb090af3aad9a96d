/*
 * Paints a control's cached skin bitmap onto a device context while clipping out the children that
 * paint themselves, and can first restore the parent's image under the frame's see-through
 * corners. Both blit functions follow the same order: optional corner restore, SaveDC, clip to the
 * target rectangle, exclude children, BitBlt from the cache, RestoreDC. The control variant walks
 * the framework's child list. The window variant walks child windows and treats group boxes
 * specially.
 */
#include "skin/controls/BlitCache.h"

#include "framework/controls/WinControl.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Canvas.h"
#include "platform/controls/RectMath.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowApi.h"
#include "skin/controls/SkinControlHelpers.h"
#include "skin/controls/TsCommonData.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinLookup.h"
#include "skin/data/TsSkinManager.h"
#include "skin/render/NinePiece.h"

namespace {

// Compared with the low three bits of a child window's style.
constexpr DWORD GroupBoxStyle = 7;

}  // namespace

// Returns without change if the skin, cache, section, border mask or DIB is missing. Otherwise the
// parent's offset is shifted by the host control's position, so the parent's coordinates line up
// with this cache's origin: parent X 5 and control Left 20 give 25.
void RestoreParentCorners(TsCommonData& skinData, const CacheRef& parent) {
  const TsSkinTables* skin = skinData.Skin();
  TBitmap* cache = skinData.CacheBitmap();
  if (!skin || !cache || !skinData.Section() || !ImageIndexValid(*skin, skinData.BorderMaskIndex)) {
    return;
  }
  Dib* pixels = CacheDib(*cache);
  if (!pixels) {
    return;
  }
  const TControl* control = skinData.HostControl();
  const POINT at = control ? POINT{control->Left(), control->Top()} : POINT{0, 0};
  const CacheRef moved{parent.Bmp, parent.X + at.x, parent.Y + at.y, parent.Ready};
  RestoreNinePieceCorners(*skin, *pixels, {0, 0, pixels->Width(), pixels->Height()},
                          skin->Masks[static_cast<std::size_t>(skinData.BorderMaskIndex)], moved);
}

namespace {

// Copies a destRect-sized block starting at srcPoint of the cache. A missing or empty cache draws
// nothing.
void CopyCache(TsCommonData& skinData, POINT srcPoint, HDC dc, const RECT& destRect) {
  TBitmap* cache = skinData.CacheBitmap();
  if (!cache || cache->Empty()) {
    return;
  }
  HDC source = cache->Canvas().Handle();
  BitBlt(dc, destRect.left, destRect.top, destRect.right - destRect.left, destRect.bottom - destRect.top, source,
         srcPoint.x, srcPoint.y, SRCCOPY);
}

void ExcludeRect(HDC dc, const RECT& r, int offsetX, int offsetY) {
  ExcludeClipRect(dc, r.left + offsetX, r.top + offsetY, r.right + offsetX, r.bottom + offsetY);
}

// Clips out children at design time, opaque children and non-windowed (graphic) children.
bool ClipsOutOfParent(const TControl& child) {
  return child.HasState(csDesigning) || (child.ControlStyle() & csOpaque) != 0 ||
         dynamic_cast<const TWinControl*>(&child) == nullptr;
}

}  // namespace

// Takes offsetY before offsetX.
void BlitControlCache(TControl* control, TsCommonData& skinData, POINT srcPoint, int offsetY, int offsetX,
                      bool updateCorners, HDC dc, RECT destRect) {
  if (updateCorners) {
    RestoreParentCorners(skinData, AskParentCache(skinData));
  }
  // SaveDC and RestoreDC bracket the clip changes, so the exclusions do not affect the caller's
  // later drawing on dc.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, destRect.left, destRect.top, destRect.right, destRect.bottom);
  if (auto* parent = dynamic_cast<TWinControl*>(control)) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      const TControl* child = parent->Controls(i);
      const RECT bounds = child->BoundsRect();
      // Overlap is tested with unshifted bounds, but the excluded rectangle is moved by the
      // offsets.
      if (child->Visible() && !IsRectEmpty(rectmath::Intersect(bounds, destRect)) && ClipsOutOfParent(*child)) {
        ExcludeRect(dc, bounds, offsetX, offsetY);
      }
    }
  }
  CopyCache(skinData, srcPoint, dc, destRect);
  RestoreDC(dc, saved);
}

void BlitWindowCache(HWND wnd, TsCommonData& skinData, POINT srcPoint, int offsetY, int offsetX, bool updateCorners,
                     HDC dc, RECT destRect) {
  if (updateCorners) {
    RestoreParentCorners(skinData, AskParentWindowCache(wnd));
  }
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, destRect.left, destRect.top, destRect.right, destRect.bottom);
  RECT own{};
  // Child rectangles are in screen coordinates. Subtracting this window's origin and then the
  // offsets makes them local: own.left 100, child left 130 and offsetX 10 give 20.
  GetWindowRect(wnd, &own);
  for (HWND child = GetWindow(wnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) {
      continue;
    }
    RECT r{};
    GetWindowRect(child, &r);
    r = {r.left - own.left - offsetX, r.top - own.top - offsetY, r.right - own.left - offsetX,
         r.bottom - own.top - offsetY};
    const auto style = static_cast<DWORD>(GetWindowLong(child, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLong(child, GWL_EXSTYLE));
    const bool groupBox = (style & 7) == GroupBoxStyle && (exStyle & WS_EX_CLIENTEDGE) == 0;
    TsSkinManager* manager = DefaultManager();
    // Any child that is not a group box, or any child when no default manager exists, is excluded
    // whole.
    if (!groupBox || !manager) {
      ExcludeRect(dc, r, 0, 0);
      continue;
    }
    const TsSkinTables& skin = manager->Skin();
    const int section = FindSectionIndex(skin, "GROUPBOX");
    const int frame = FindMaskIndex(skin, section, "GROUPBOX", "BORDERSMASK");
    // The group box reports its caption height through a skin command. The frame mask gives the
    // side and bottom border widths.
    const int caption = static_cast<int>(SendSkinCommand(child, SKC_GETCAPTIONHEIGHT, 0));
    const int wl = MaskBorderLeft(skin, frame);
    const int wr = MaskBorderRight(skin, frame);
    const int wb = MaskBorderBottom(skin, frame);
    // Only the caption strip and three border strips are excluded, so the group box's interior
    // still receives the cache copy.
    ExcludeRect(dc, {r.left, r.top, r.right, r.top + caption}, 0, 0);
    ExcludeRect(dc, {r.left, r.top, r.left + wl, r.bottom}, 0, 0);
    ExcludeRect(dc, {r.right - wr, r.top, r.right, r.bottom}, 0, 0);
    ExcludeRect(dc, {r.left, r.bottom - wb, r.right, r.bottom}, 0, 0);
  }
  CopyCache(skinData, srcPoint, dc, destRect);
  RestoreDC(dc, saved);
}
