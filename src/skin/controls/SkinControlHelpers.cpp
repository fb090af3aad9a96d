/*
 * Lets controls query their parents and notify their children through skin commands. The cache
 * queries reset the shared SkinExchange record, send the command, and read the answer back from
 * that record. A caller must therefore use a result before the next query overwrites it.
 * ControlCanPaint gates painting on the control's life-cycle state, and the two notify functions
 * send the update-done command one level down.
 */
#include "skin/controls/SkinControlHelpers.h"

#include "framework/controls/WinControl.h"
#include "framework/graphics/Bitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowApi.h"
#include "skin/controls/TsCommonData.h"
#include "skin/data/SkinCommandQueries.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinExchange.h"

Dib* CacheDib(TBitmap& bitmap) { return bitmap.Empty() ? nullptr : GetBitmapDib(bitmap.Handle()); }

CacheRef AskParentCache(const TsCommonData& skinData) {
  // Reset first, so a host with no parent, or a parent that does not answer, leaves Ready false
  // instead of an older answer.
  SkinExchange().Cache.Ready = false;
  const TControl* control = skinData.HostControl();
  if (!control || !control->Parent()) {
    return {};
  }
  // Hands over to the overload that takes a control, which sends the cache command to the parent.
  return AskParentCache(static_cast<TControl*>(control->Parent()));
}

CacheRef AskParentWindowCache(HWND wnd) {
  SkinExchange().Cache.Ready = false;
  // A null wnd is treated as having no parent.
  const HWND parent = wnd ? GetParent(wnd) : HWND{};
  if (!parent) {
    return {};
  }
  SendSkinCommand(parent, SKC_GETCACHE, 0);
  return SkinExchange().Cache;
}

COLORREF GetControlColor(TControl* control) { return AskBgColor(control); }

bool ControlCanPaint(const TControl* control) {
  if (!control) {
    return false;
  }
  const auto* windowed = dynamic_cast<const TWinControl*>(control);
  // A windowed control without a window cannot paint yet; graphic controls skip this test.
  if (windowed && !windowed->HandleAllocated()) {
    return false;
  }
  return (control->ControlState() & (csCreating | csReadingState)) == 0 &&
         !control->HasState(csLoading | csReading | csDestroying) && control->Parent() != nullptr;
}

void NotifyChildrenReady(TControl* control) {
  auto* parent = dynamic_cast<TWinControl*>(control);
  if (!parent) {
    return;
  }
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(parent->Controls(i));
    if (child && !child->HasState(csDestroying) && child->HandleAllocated() && child->Showing()) {
      SendSkinCommand(child->Handle(), SKC_UPDATEDONE, 0);
    }
  }
}

void NotifyChildWindowsReady(HWND wnd) {
  if (!wnd) {
    return;
  }
  // GetWindow with GW_CHILD and GW_HWNDNEXT walks the direct children only, not their descendants.
  for (HWND child = GetWindow(wnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLong(child, GWL_STYLE) & WS_CHILD) != 0) {
      SendSkinCommand(child, SKC_UPDATEDONE, 0);
    }
  }
}
