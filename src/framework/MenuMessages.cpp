/*
 * Routes the menu messages of a menu's window into a TMenu. Commands and popup openings go to the
 * menu's dispatchers. Owner-draw measure and draw requests are matched to a TMenuItem through
 * their item data and given a TCanvas over the platform's device context. Menu-character lookups
 * go to ProcessMenuChar. Command, popup, measure and draw handlers run inside GuardDispatch. Each
 * canvas only borrows its context: it is attached before the item's handler runs and detached
 * before the context is released or restored.
 */
#include "framework/MenuMessages.h"

#include <algorithm>

#include "framework/DispatchBoundary.h"
#include "framework/Menu.h"
#include "framework/graphics/Canvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/menu/MenuLoop.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"

namespace {

// The item data carries the item's command identifier. Zero and values above 0xFFFF map to no
// item, so the message is left to default handling.
TMenuItem* ItemOfData(TMenu& menu, ULONG_PTR data) {
  return data == 0 || data > 0xFFFF ? nullptr : menu.FindItem(data, fkCommand);
}

// True only when the menu creates a bar and the item's parent is the menu's own item list; items
// inside submenus give false.
bool OnTheBar(TMenu& menu, const TMenuItem& item) { return menu.CreatesBar() && item.Parent() == menu.Items(); }

bool MeasureItem(TMenu& menu, HWND hwnd, MEASUREITEMSTRUCT& measure) {
  TMenuItem* item = ItemOfData(menu, measure.itemData);
  if (!item) {
    return false;
  }
  // Measuring brings no device context with it, so one is borrowed from the window and released
  // only after the canvas has let go of it.
  const HDC dc = GetDC(hwnd);
  {
    TCanvas canvas;
    canvas.SetHandle(dc);
    // The handler starts from the sizes in the message, so one that changes nothing hands back the
    // system's values.
    int width = static_cast<int>(measure.itemWidth);
    int height = static_cast<int>(measure.itemHeight);
    GuardDispatch([&] { item->MeasureItem(&canvas, width, height); });
    // Negative sizes from the handler are clamped to 0 before going into the unsigned fields, e.g.
    // a width of -5 becomes 0.
    measure.itemWidth = static_cast<UINT>(std::max(width, 0));
    measure.itemHeight = static_cast<UINT>(std::max(height, 0));
    canvas.SetHandle(HDC());
  }
  ReleaseDC(hwnd, dc);
  return true;
}

bool DrawItem(TMenu& menu, const DRAWITEMSTRUCT& draw) {
  TMenuItem* item = ItemOfData(menu, draw.itemData);
  if (!item) {
    return false;
  }
  TCanvas canvas;
  canvas.SetHandle(draw.hDC);
  // The handler may change pens, brushes, fonts or clipping on the system's context; SaveDC and
  // RestoreDC put it back after the canvas is detached.
  const int saved = SaveDC(draw.hDC);
  GuardDispatch([&] {
    item->AdvancedDrawItem(&canvas, draw.rcItem, OwnerDrawStateFromItemState(draw.itemState), OnTheBar(menu, *item));
  });
  canvas.SetHandle(HDC());
  RestoreDC(draw.hDC, saved);
  return true;
}

}  // namespace

bool HandleMenuMessage(TMenu& menu, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      // Menus send notification code 0 (1 for accelerators) and no control.
      if (lParam != 0 || HIWORD(wParam) > 1) {
        return false;
      }
      bool found = false;
      GuardDispatch([&] { found = menu.DispatchCommand(LOWORD(wParam)); });
      result = 0;
      return found;
    }
    case WM_INITMENUPOPUP: {
      if (HIWORD(lParam) != 0) {
        return false;  // the system menu
      }
      bool found = false;
      // The popup's handle arrives in wParam. If DispatchPopup returns false, the message goes on
      // to default handling.
      GuardDispatch([&] { found = menu.DispatchPopup(HMENU::FromBits(wParam)); });
      result = 0;
      return found;
    }
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!measure || measure->CtlType != ODT_MENU || !MeasureItem(menu, hwnd, *measure)) {
        return false;
      }
      // Returning 1 tells the system the item was measured; WM_DRAWITEM below answers the same
      // way.
      result = 1;
      return true;
    }
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!draw || draw->CtlType != ODT_MENU || !DrawItem(menu, *draw)) {
        return false;
      }
      result = 1;
      return true;
    }
    case WM_MENUCHAR: {
      // The menu's answer goes back unchanged; 0 counts as not handled, so the default procedure
      // answers instead.
      result = menu.ProcessMenuChar(LOWORD(wParam), HMENU::FromBits(static_cast<std::uintptr_t>(lParam)));
      return result != 0;
    }
    default:
      return false;
  }
}
