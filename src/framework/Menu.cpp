/*
 * Owns a root TMenuItem and routes platform notifications back to the items of its tree. Each
 * dispatch looks an item up by command id, submenu handle or shortcut through a depth-first search
 * and clicks it. The root item is matched only by handle, and only by the explicit check in
 * FindItem, as FindInTree visits descendants alone.
 */
#include "framework/Menu.h"

#include <vector>

#include "framework/PropertyHelpers.h"
#include "platform/menu/MenuNavigation.h"

namespace {

// Preorder search: a child is tested before its own sub-items, and the first match wins.
template <class Match>
TMenuItem* FindInTree(TMenuItem* item, const Match& match) {
  for (int i = 0; i < item->Count(); ++i) {
    TMenuItem* child = item->Items(i);
    if (match(child)) {
      return child;
    }
    if (TMenuItem* found = FindInTree(child, match)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

// The root item is owned by the menu; menu_ marks it as root, so its handle comes from
// CreateMenuHandle.
TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this)) { items_->menu_ = this; }

TMenu::~TMenu() {
  // Set before deleting the tree, so item changes during teardown no longer call MenuChanged on
  // this menu.
  destroying_ = true;
  delete items_;
}

HMENU TMenu::CreateMenuHandle() { return CreatePopupMenu(); }

void TMenu::MenuChanged(TMenuItem*) {}

void TMenu::SetOwnerDraw(bool ownerDraw) {
  if (ownerDraw != ownerDraw_) {
    ownerDraw_ = ownerDraw;
    // The whole tree is rebuilt because the owner-draw flag is set on each item's entry as it is
    // appended.
    items_->RebuildTree();
    MenuChanged(items_);
  }
}

TMenuItem* TMenu::FindItem(UINT_PTR value, TFindItemKind kind) const {
  if (kind == fkHandle && items_->HandleAllocated() && items_->handle_.Bits() == value) {
    return items_;
  }
  return FindInTree(items_, [&](TMenuItem* item) {
    switch (kind) {
      case fkCommand:
        return item->Command() == value;
      case fkHandle:
        return item->HandleAllocated() && item->handle_.Bits() == value;
      case fkShortCut:
        return item->ShortCut() != scNone && item->ShortCut() == value;
    }
    return false;
  });
}

bool TMenu::DispatchCommand(WORD command) {
  TMenuItem* item = FindItem(command, fkCommand);
  if (!item) {
    return false;
  }
  item->Click();
  return true;
}

bool TMenu::DispatchPopup(HMENU submenu) {
  TMenuItem* item = FindItem(submenu.Bits(), fkHandle);
  if (!item) {
    return false;
  }
  item->Click();
  return true;
}

bool TMenu::IsShortCut(unsigned key, TShiftState shift) {
  const TShortCut shortCut = ::ShortCut(key, shift);
  TMenuItem* item = shortCut == scNone ? nullptr : FindItem(shortCut, fkShortCut);
  if (!item) {
    return false;
  }
  const UINT command = item->Command();
  // The menus above the item get their OnClick as if opened, so they can
  // update the item's state before it is judged.
  std::vector<TMenuItem*> above;
  // Collects the ancestors below the root, innermost first; the reverse loop then clicks the
  // outermost first, as if opened from the top down.
  for (TMenuItem* p = item->Parent(); p && p != items_; p = p->Parent()) {
    above.push_back(p);
  }
  for (auto it = above.rbegin(); it != above.rend(); ++it) {
    (*it)->Click();
    // A handler may have freed or moved the item.
    if (FindItem(command, fkCommand) != item) {
      return false;
    }
  }
  for (TMenuItem* p = item; p && p != items_; p = p->Parent()) {
    if (!p->Enabled()) {
      return false;
    }
  }
  item->Click();
  return true;
}

LRESULT TMenu::ProcessMenuChar(char32_t ch, HMENU menu) const {
  TMenuItem* parent = FindItem(menu.Bits(), fkHandle);
  if (!parent) {
    return 0;
  }
  const char32_t key = (ch >= 'a' && ch <= 'z') ? ch - 'a' + 'A' : ch;
  // Counts only visible items, matching the positions PopulateHandle gives them: with a hidden
  // first item, a separator and "&Save", Save is at position 1.
  int position = 0;
  for (int i = 0; i < parent->Count(); ++i) {
    const TMenuItem* item = parent->Items(i);
    if (!item->Visible()) {
      continue;
    }
    if (!item->IsLine() && MnemonicOf(item->Caption()) == key) {
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(position), MNC_EXECUTE));
    }
    ++position;
  }
  return 0;
}

const TClassInfo& TMenu::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TMenu", &TComponent::StaticClassInfo());
    c.AddProperty(BooleanProperty<TMenu>("OwnerDraw", &TMenu::SetOwnerDraw));
    return c;
  }();
  return info;
}
