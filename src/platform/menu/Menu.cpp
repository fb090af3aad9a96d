/*
 * Emulates the Win32 menu functions over MenuData objects kept in a process-wide SlotTable, so a
 * handle is a slot plus a generation that goes stale when its menu is destroyed. Items are found
 * through Locate, either by index in one menu or by command ID anywhere in the submenu tree. Every
 * path that attaches a submenu runs SubMenuAcceptable first, which keeps the trees free of cycles
 * so that the recursive search, containment test and DestroyMenu all end. Failures set the
 * thread's last error and return the Win32 failure value. GetSystemMenu keeps one lazily built
 * system menu per window and refreshes its enabled states on each call.
 */
#include "platform/menu/Menu.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/gdi/SlotTable.h"
#include "platform/menu/MenuData.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowApi.h"

namespace {

// Shared by every function here: the menu objects, a count of those not yet destroyed, and the
// per-window system menu copies.
struct MenuRegistry {
  SlotTable<MenuData> Table;
  int Live = 0;
  // Each window's system menu copy, by the window handle's bits.
  std::map<std::uintptr_t, HMENU> SystemMenus;
};

MenuRegistry& Registry() {
  static MenuRegistry registry;
  return registry;
}

// Gives null for a stale or never-issued handle without touching the last error; FindOrFail is the
// variant that sets it.
MenuData* Find(HMENU menu) { return Registry().Table.Find(menu.Slot(), menu.Generation()); }

MenuData* FindOrFail(HMENU menu) {
  MenuData* data = Find(menu);
  if (data == nullptr) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
  }
  return data;
}

HMENU NewMenu(bool popup) {
  auto data = std::make_unique<MenuData>();
  data->Popup = popup;
  // The returned handle is valid until DestroyMenu removes this slot.
  auto [slot, generation] = Registry().Table.Add(std::move(data));
  ++Registry().Live;
  return HMENU(slot, generation);
}

// Where an item lives: its menu and its index there.
struct ItemRef {
  // Menu points into the registry, and the Item() pointer is only valid until that menu's item
  // vector changes.
  MenuData* Menu = nullptr;
  HMENU Handle;
  std::size_t Index = 0;
  MenuItemData* Item() const { return &Menu->Items[Index]; }
};

// Depth-first, submenus before the item that opens them. Menus never contain
// themselves (insertion refuses cycles), so the recursion ends.
bool FindByCommand(HMENU handle, UINT id, ItemRef& out) {
  MenuData* data = Find(handle);
  if (data == nullptr) {
    return false;
  }
  for (std::size_t i = 0; i < data->Items.size(); ++i) {
    const MenuItemData& item = data->Items[i];
    // Because submenus are searched first, an ID used both inside a submenu and on a later item
    // resolves to the nested one.
    if (item.SubMenu && FindByCommand(item.SubMenu, id, out)) {
      return true;
    }
    if (item.ID == id) {
      out = {data, handle, i};
      return true;
    }
  }
  return false;
}

bool Locate(HMENU handle, UINT item, bool byPosition, ItemRef& out) {
  MenuData* data = FindOrFail(handle);
  if (data == nullptr) {
    return false;
  }
  if (byPosition) {
    // By position only this menu's own items count; an index past the end fails.
    if (item < data->Items.size()) {
      out = {data, handle, item};
      return true;
    }
  } else if (FindByCommand(handle, item, out)) {
    return true;
  }
  SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return false;
}

// True when wanted is outer itself or sits anywhere below it. Stale handles in the tree are
// skipped, not reported.
bool Contains(HMENU outer, HMENU wanted) {
  if (outer == wanted) {
    return true;
  }
  const MenuData* data = Find(outer);
  if (data == nullptr) {
    return false;
  }
  for (const MenuItemData& item : data->Items) {
    if (item.SubMenu && Contains(item.SubMenu, wanted)) {
      return true;
    }
  }
  return false;
}

// A submenu may be attached to `menu` only when it exists and does not hold
// `menu` already; otherwise searches and destruction would never end.
bool SubMenuAcceptable(HMENU menu, HMENU sub) {
  // A null handle means no submenu and is always accepted.
  if (!sub) {
    return true;
  }
  if (Find(sub) == nullptr) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return false;
  }
  if (Contains(sub, menu)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

// Flags split into the item's type and state; MF_POPUP is kept out of both and becomes the SubMenu
// handle instead.
constexpr UINT TypeBitsOfFlags =
    MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY | MFT_RIGHTORDER;
constexpr UINT StateBitsOfFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

// The item that AppendMenu, InsertMenu and ModifyMenu describe with flags.
bool ItemFromFlags(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem, MenuItemData& out) {
  out = MenuItemData();
  out.Type = flags & TypeBitsOfFlags;
  out.State = flags & StateBitsOfFlags;
  if (flags & MF_POPUP) {
    // For a popup, idNewItem carries the submenu handle's bits, and the item's ID becomes -1 as
    // GetMenuItemID reports for popups.
    out.SubMenu = HMENU::FromBits(idNewItem);
    if (!out.SubMenu) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return false;
    }
    if (!SubMenuAcceptable(menu, out.SubMenu)) {
      return false;
    }
    out.ID = static_cast<UINT>(-1);
  } else {
    out.ID = static_cast<UINT>(idNewItem);
  }
  // A separator keeps no content, so newItem is ignored.
  if (out.Type & MFT_SEPARATOR) {
    return true;
  }
  // newItem's pointer value is reinterpreted by type: owner-draw keeps it as item data and bitmap
  // as a bitmap handle; only plain string items copy it as text.
  if (out.Type & MFT_OWNERDRAW) {
    out.Data = reinterpret_cast<ULONG_PTR>(newItem);
  } else if (out.Type & MFT_BITMAP) {
    out.Bitmap = HBITMAP::FromBits(reinterpret_cast<std::uintptr_t>(newItem));
  } else if (newItem != nullptr) {
    out.Text = newItem;
  }
  return true;
}

bool InsertAt(HMENU menu, UINT position, bool byPosition, MenuItemData item) {
  MenuData* data = FindOrFail(menu);
  if (data == nullptr) {
    return false;
  }
  if (byPosition) {
    // A position past the end, such as the -1 that AppendMenu passes, appends.
    std::size_t at = std::min<std::size_t>(position, data->Items.size());
    data->Items.insert(data->Items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return true;
  }
  ItemRef ref;
  if (!FindByCommand(menu, position, ref)) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return false;
  }
  // The submenu that receives the item must not end up holding itself.
  if (item.SubMenu && !SubMenuAcceptable(ref.Handle, item.SubMenu)) {
    return false;
  }
  // The new item goes before the found one, in whichever menu holds it.
  ref.Menu->Items.insert(ref.Menu->Items.begin() + static_cast<std::ptrdiff_t>(ref.Index), std::move(item));
  return true;
}

bool ApplyInfo(HMENU owner, MenuItemData& item, const MENUITEMINFO& info) {
  if (info.cbSize != sizeof(MENUITEMINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // The cycle test is skipped when the submenu does not change, so resubmitting an item's own
  // submenu does not fail.
  if ((info.fMask & MIIM_SUBMENU) && info.hSubMenu != item.SubMenu && !SubMenuAcceptable(owner, info.hSubMenu)) {
    return false;
  }
  if (info.fMask & MIIM_TYPE) {
    // The older combined mask: type and content together.
    item.Type = info.fType;
    item.Text.clear();
    if (info.fType & MFT_BITMAP) {
      item.Bitmap = HBITMAP::FromBits(reinterpret_cast<std::uintptr_t>(info.dwTypeData));
    } else if (!(info.fType & (MFT_SEPARATOR | MFT_OWNERDRAW)) && info.dwTypeData != nullptr) {
      item.Text = info.dwTypeData;
    }
  }
  if (info.fMask & MIIM_FTYPE) {
    item.Type = info.fType;
  }
  if (info.fMask & MIIM_STRING) {
    item.Text = info.dwTypeData != nullptr ? info.dwTypeData : "";
  }
  if (info.fMask & MIIM_STATE) {
    // Only these four state flags are stored; any other bits of fState are dropped.
    item.State = info.fState & (MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT);
  }
  if (info.fMask & MIIM_ID) {
    item.ID = info.wID;
  }
  if (info.fMask & MIIM_SUBMENU) {
    item.SubMenu = info.hSubMenu;
  }
  if (info.fMask & MIIM_CHECKMARKS) {
    item.Checked = info.hbmpChecked;
    item.Unchecked = info.hbmpUnchecked;
  }
  if (info.fMask & MIIM_DATA) {
    item.Data = info.dwItemData;
  }
  if (info.fMask & MIIM_BITMAP) {
    item.Bitmap = info.hbmpItem;
  }
  return true;
}

// Copies at most capacity - 1 bytes, cut back to a whole UTF-8 sequence.
UINT CopyCaption(const std::string& text, char* buffer, UINT capacity) {
  // Callers must pass a capacity of at least 1. For "añ" (bytes 61 C3 B1) and a capacity of 3, n
  // starts at 2, lands on the continuation byte B1 and backs off to 1, so just "a" is copied.
  std::size_t n = std::min<std::size_t>(text.size(), capacity - 1);
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
    --n;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

bool RemoveItem(HMENU menu, UINT position, UINT flags, bool destroySubMenu) {
  ItemRef ref;
  if (!Locate(menu, position, (flags & MF_BYPOSITION) != 0, ref)) {
    return false;
  }
  // The submenu handle is read before the erase invalidates the item reference.
  HMENU sub = ref.Item()->SubMenu;
  ref.Menu->Items.erase(ref.Menu->Items.begin() + static_cast<std::ptrdiff_t>(ref.Index));
  if (destroySubMenu && sub) {
    DestroyMenu(sub);
  }
  return true;
}

}  // namespace

const MenuData* FindMenuData(HMENU menu) { return Find(menu); }

HMENU CreateMenu() { return NewMenu(false); }

HMENU CreatePopupMenu() { return NewMenu(true); }

bool DestroyMenu(HMENU menu) {
  // Removing the slot first is what makes the handle stale for the loop below.
  std::unique_ptr<MenuData> data = Registry().Table.Remove(menu.Slot(), menu.Generation());
  if (!data) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return false;
  }
  // Live only counts menus; LiveMenuCount reports it.
  --Registry().Live;
  // The handle is stale before the submenus go, so a submenu shared with
  // another item of the same tree is destroyed once and then skipped.
  for (const MenuItemData& item : data->Items) {
    // Submenus are destroyed recursively, so a whole tree goes with its root.
    if (item.SubMenu && Find(item.SubMenu) != nullptr) {
      DestroyMenu(item.SubMenu);
    }
  }
  return true;
}

bool IsMenu(HMENU menu) { return Find(menu) != nullptr; }

bool AppendMenu(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
  if (FindOrFail(menu) == nullptr) {
    return false;
  }
  MenuItemData item;
  if (!ItemFromFlags(menu, flags, idNewItem, newItem, item)) {
    return false;
  }
  // The handle was already validated, so InsertAt with position -1 by position can only append
  // here.
  return InsertAt(menu, static_cast<UINT>(-1), true, std::move(item));
}

bool InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
  if (FindOrFail(menu) == nullptr) {
    return false;
  }
  MenuItemData item;
  if (!ItemFromFlags(menu, flags, idNewItem, newItem, item)) {
    return false;
  }
  return InsertAt(menu, position, (flags & MF_BYPOSITION) != 0, std::move(item));
}

bool InsertMenuItem(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* info) {
  if (FindOrFail(menu) == nullptr) {
    return false;
  }
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  MenuItemData data;
  // The item starts empty, so only the fields named in fMask are set.
  if (!ApplyInfo(menu, data, *info)) {
    return false;
  }
  return InsertAt(menu, item, byPosition, std::move(data));
}

bool ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
  ItemRef ref;
  if (!Locate(menu, position, (flags & MF_BYPOSITION) != 0, ref)) {
    return false;
  }
  MenuItemData replacement;
  HMENU old = ref.Item()->SubMenu;
  // The old submenu is about to leave the tree, so it may become the new one.
  if ((flags & MF_POPUP) && HMENU::FromBits(idNewItem) == old) {
    ref.Item()->SubMenu = HMENU();
  }
  if (!ItemFromFlags(ref.Handle, flags, idNewItem, newItem, replacement)) {
    ref.Item()->SubMenu = old;
    return false;
  }
  *ref.Item() = std::move(replacement);
  // A submenu replaced by a different one, or by none, is destroyed, as the replaced item owned
  // it.
  if (old && old != ref.Item()->SubMenu) {
    DestroyMenu(old);
  }
  return true;
}

// RemoveMenu detaches a submenu and leaves it alive; DeleteMenu below destroys it.
bool RemoveMenu(HMENU menu, UINT position, UINT flags) { return RemoveItem(menu, position, flags, false); }

bool DeleteMenu(HMENU menu, UINT position, UINT flags) { return RemoveItem(menu, position, flags, true); }

int EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  ItemRef ref;
  if (!Locate(menu, item, (enable & MF_BYPOSITION) != 0, ref)) {
    return -1;
  }
  UINT& state = ref.Item()->State;
  // Returns the previous MF_GRAYED and MF_DISABLED bits and sets both bits from enable, so
  // MF_ENABLED (no bits) clears them.
  int previous = static_cast<int>(state & (MF_GRAYED | MF_DISABLED));
  state = (state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  ItemRef ref;
  if (!Locate(menu, item, (check & MF_BYPOSITION) != 0, ref)) {
    return static_cast<DWORD>(-1);
  }
  UINT& state = ref.Item()->State;
  // Returns the previous MF_CHECKED bit and sets it from check; -1 means the item was not found.
  DWORD previous = state & MF_CHECKED;
  state = (state & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

bool CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  bool byPosition = (flags & MF_BYPOSITION) != 0;
  ItemRef from, to, checked;
  if (!Locate(menu, first, byPosition, from) || !Locate(menu, last, byPosition, to) ||
      !Locate(menu, check, byPosition, checked)) {
    return false;
  }
  // All three items must resolve to the same menu, with check between first and last by index.
  // Found by command, they may sit in a submenu.
  if (from.Menu != to.Menu || checked.Menu != from.Menu || from.Index > to.Index || checked.Index < from.Index ||
      checked.Index > to.Index) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Every item in the range loses its check mark, and only the chosen one gains it and the radio
  // style. Other items keep their radio style.
  for (std::size_t i = from.Index; i <= to.Index; ++i) {
    MenuItemData& item = from.Menu->Items[i];
    if (i == checked.Index) {
      item.State |= MFS_CHECKED;
      item.Type |= MFT_RADIOCHECK;
    } else {
      item.State &= ~MFS_CHECKED;
    }
  }
  return true;
}

bool GetMenuItemInfo(HMENU menu, UINT item, bool byPosition, MENUITEMINFO* info) {
  if (info == nullptr || info->cbSize != sizeof(MENUITEMINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  ItemRef ref;
  if (!Locate(menu, item, byPosition, ref)) {
    return false;
  }
  const MenuItemData& data = *ref.Item();
  if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) {
    info->fType = data.Type;
  }
  if (info->fMask & MIIM_STATE) {
    info->fState = data.State;
  }
  if (info->fMask & MIIM_ID) {
    info->wID = data.ID;
  }
  if (info->fMask & MIIM_SUBMENU) {
    info->hSubMenu = data.SubMenu;
  }
  if (info->fMask & MIIM_CHECKMARKS) {
    info->hbmpChecked = data.Checked;
    info->hbmpUnchecked = data.Unchecked;
  }
  if (info->fMask & MIIM_DATA) {
    info->dwItemData = data.Data;
  }
  if (info->fMask & MIIM_BITMAP) {
    info->hbmpItem = data.Bitmap;
  }
  // Separators, owner-draw and bitmap items report no text. With no buffer or cch of 0, cch
  // returns the text length without the terminator; otherwise it returns the bytes copied.
  if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
    if (data.Type & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_BITMAP)) {
      info->cch = 0;
    } else if (info->dwTypeData == nullptr || info->cch == 0) {
      info->cch = static_cast<UINT>(data.Text.size());
    } else {
      info->cch = CopyCaption(data.Text, info->dwTypeData, info->cch);
    }
  }
  return true;
}

bool SetMenuItemInfo(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* info) {
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  ItemRef ref;
  if (!Locate(menu, item, byPosition, ref)) {
    return false;
  }
  // Changes are applied to a copy, so a failed ApplyInfo leaves the item as it was.
  MenuItemData changed = *ref.Item();
  if (!ApplyInfo(ref.Handle, changed, *info)) {
    return false;
  }
  *ref.Item() = std::move(changed);
  return true;
}

int GetMenuItemCount(HMENU menu) {
  const MenuData* data = FindOrFail(menu);
  return data == nullptr ? -1 : static_cast<int>(data->Items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
  ItemRef ref;
  // A popup item reports -1 rather than its stored ID.
  if (position < 0 || !Locate(menu, static_cast<UINT>(position), true, ref) || ref.Item()->SubMenu) {
    return static_cast<UINT>(-1);
  }
  return ref.Item()->ID;
}

HMENU GetSubMenu(HMENU menu, int position) {
  ItemRef ref;
  if (position < 0 || !Locate(menu, static_cast<UINT>(position), true, ref)) {
    return HMENU();
  }
  return ref.Item()->SubMenu;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  ItemRef ref;
  if (!Locate(menu, item, (flags & MF_BYPOSITION) != 0, ref)) {
    return static_cast<UINT>(-1);
  }
  const MenuItemData& data = *ref.Item();
  // For a popup item, only the low byte of flags is kept, plus MF_POPUP and the submenu's item
  // count (capped at 255) in bits 8 to 15. A submenu of 3 items adds 0x300.
  UINT result = (data.Type & (TypeBitsOfFlags | MFT_RADIOCHECK)) | data.State;
  if (data.SubMenu) {
    const MenuData* sub = Find(data.SubMenu);
    UINT count = sub == nullptr ? 0 : static_cast<UINT>(std::min<std::size_t>(sub->Items.size(), 255));
    result = (result & 0xFF) | MF_POPUP | (count << 8);
  }
  return result;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags) {
  ItemRef ref;
  if (!Locate(menu, item, (flags & MF_BYPOSITION) != 0, ref)) {
    return 0;
  }
  const std::string& text = ref.Item()->Text;
  if (buffer == nullptr) {
    return static_cast<int>(text.size());
  }
  if (maxCount <= 0) {
    return 0;
  }
  return static_cast<int>(CopyCaption(text, buffer, static_cast<UINT>(maxCount)));
}

bool SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  MenuData* data = FindOrFail(menu);
  if (data == nullptr) {
    return false;
  }
  // Defaults to one past the last item, so an item of -1 clears the default flag from every item.
  std::size_t target = data->Items.size();
  if (item != static_cast<UINT>(-1)) {
    if (byPosition) {
      target = item;
    } else {
      // Only the menu's own items can be its default, not its submenus'.
      target = static_cast<std::size_t>(
          std::find_if(data->Items.begin(), data->Items.end(), [&](const MenuItemData& i) { return i.ID == item; }) -
          data->Items.begin());
    }
    if (target >= data->Items.size()) {
      SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
      return false;
    }
  }
  for (std::size_t i = 0; i < data->Items.size(); ++i) {
    // At most one item keeps MFS_DEFAULT afterwards.
    data->Items[i].State = i == target ? data->Items[i].State | MFS_DEFAULT : data->Items[i].State & ~MFS_DEFAULT;
  }
  return true;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags) {
  const MenuData* data = FindOrFail(menu);
  if (data == nullptr) {
    return static_cast<UINT>(-1);
  }
  for (std::size_t i = 0; i < data->Items.size(); ++i) {
    const MenuItemData& item = data->Items[i];
    if (!(item.State & MFS_DEFAULT)) {
      continue;
    }
    // Only the first default item is looked at; if it is disabled and GMDI_USEDISABLED is absent,
    // the result is -1 without searching further.
    if (!item.IsEnabled() && !(flags & GMDI_USEDISABLED)) {
      return static_cast<UINT>(-1);
    }
    // With GMDI_GOINTOPOPUPS the submenu's own default wins, and the popup item itself is the
    // fallback.
    if ((flags & GMDI_GOINTOPOPUPS) && item.SubMenu) {
      UINT inner = GetMenuDefaultItem(item.SubMenu, byPosition, flags);
      if (inner != static_cast<UINT>(-1)) {
        return inner;
      }
    }
    return byPosition ? static_cast<UINT>(i) : item.ID;
  }
  return static_cast<UINT>(-1);
}

namespace {

// Sets each system command's enabled state from the window's current style and show state, every
// time the menu is handed out.
void UpdateSystemMenu(HWND hwnd, HMENU menu) {
  auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  bool minimized = IsIconic(hwnd);
  bool maximized = IsZoomed(hwnd);
  auto enable = [&](WPARAM command, bool on) {
    EnableMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  };
  enable(SC_RESTORE, minimized || maximized);
  enable(SC_MOVE, !maximized);
  enable(SC_SIZE, (style & WS_THICKFRAME) != 0 && !minimized && !maximized);
  enable(SC_MINIMIZE, (style & WS_MINIMIZEBOX) != 0 && !minimized);
  enable(SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) != 0 && !maximized);
  enable(SC_CLOSE, true);
  // Close becomes the menu's default item.
  SetMenuDefaultItem(menu, static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND);
}

HMENU BuildSystemMenu() {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
  AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
  AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
  AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
  AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
  return menu;
}

}  // namespace

HMENU GetSystemMenu(HWND hwnd, bool revert) {
  auto& menus = Registry().SystemMenus;
  // Copies of windows that died go with them.
  for (auto it = menus.begin(); it != menus.end();) {
    // Pruning runs on every call, so copies of destroyed windows are freed here and not elsewhere.
    if (!IsWindow(HWND::FromBits(it->first))) {
      DestroyMenu(it->second);
      it = menus.erase(it);
    } else {
      ++it;
    }
  }
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return HMENU();
  }
  auto found = menus.find(hwnd.Bits());
  if (revert) {
    if (found != menus.end()) {
      DestroyMenu(found->second);
      menus.erase(found);
    }
    // revert drops the window's copy and always returns a null handle.
    return HMENU();
  }
  // A copy that the caller destroyed is rebuilt instead of being handed out stale.
  if (found == menus.end() || !IsMenu(found->second)) {
    found = menus.insert_or_assign(hwnd.Bits(), BuildSystemMenu()).first;
  }
  UpdateSystemMenu(hwnd, found->second);
  return found->second;
}

// Counts menus created minus menus destroyed, including system menu copies.
int LiveMenuCount() { return Registry().Live; }
