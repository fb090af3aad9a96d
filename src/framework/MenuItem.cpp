/*
 * Keeps a tree of menu items in step with platform menus: each item owns its sub-items and, once
 * asked for its Handle, a platform menu listing its visible sub-items. A change to an item's state
 * rebuilds in place the menu of its parent, which holds the item's entry, and then notifies the
 * TMenu at the root of the tree. Command ids come from one shared pool, and the same id is stored
 * as the entry's item data. Measuring and drawing fall back to a built-in look when no handler is
 * set.
 */
#include "framework/MenuItem.h"

#include <algorithm>
#include <cctype>

#include "framework/Menu.h"
#include "framework/PropertyHelpers.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Canvas.h"

namespace {

// Command ids are handed out round-robin rather than lowest-first, so a
// WM_COMMAND still queued for a freed item does not reach the next new one.
class CommandPool {
 public:
  // Scans at most Count ids starting at next_, which wraps from 0xFFFF back to 1, so id 0 is never
  // handed out. With ids 1 and 2 taken and next_ at 1, the call returns 3 and leaves next_ at 4.
  UINT Allocate() {
    for (UINT tried = 0; tried < Count; ++tried) {
      const UINT id = next_;
      next_ = next_ % Count + 1;
      if (!used_[id]) {
        used_[id] = true;
        return id;
      }
    }
    throw EMenuError("Too many menu items");
  }
  // Ids outside 1..Count are ignored.
  void Release(UINT id) {
    if (id >= 1 && id <= Count) {
      used_[id] = false;
    }
  }

 private:
  static constexpr UINT Count = 0xFFFF;  // ids 1..0xFFFF fit WM_COMMAND's word
  std::vector<bool> used_ = std::vector<bool>(Count + 1, false);
  UINT next_ = 1;
};

// A function-local static, so the pool is built on first use and shared by every item.
CommandPool& Commands() {
  static CommandPool pool;
  return pool;
}

// "&&" stays a literal "&"; single "&" marks go.
std::string StripHotkey(std::string_view caption) {
  // For "&File" the result is "File", for "Save && Exit" it is "Save & Exit"; a trailing "&" has
  // no next character and is kept.
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
    }
    out += caption[i];
  }
  return out;
}

// Compares the stripped captions byte by byte after std::toupper, so "&Open" matches "OPEN".
bool SameCaption(std::string_view a, std::string_view b) {
  const std::string x = StripHotkey(a);
  const std::string y = StripHotkey(b);
  return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) {
           return std::toupper(static_cast<unsigned char>(p)) == std::toupper(static_cast<unsigned char>(q));
         });
}

// Width of the check and glyph column of a submenu item, used by both measuring and drawing.
constexpr int CheckColumn = 18;

}  // namespace

TOwnerDrawState OwnerDrawStateFromItemState(UINT itemState) {
  // Each bit of the table found in itemState sets the framework flag paired with it; bits absent
  // from the table are dropped.
  static constexpr std::pair<UINT, TOwnerDrawStateItem> Map[] = {
      {ODS_SELECTED, odSelected},         {ODS_GRAYED, odGrayed},     {ODS_DISABLED, odDisabled},
      {ODS_CHECKED, odChecked},           {ODS_FOCUS, odFocused},     {ODS_DEFAULT, odDefault},
      {ODS_HOTLIGHT, odHotLight},         {ODS_INACTIVE, odInactive}, {ODS_NOACCEL, odNoAccel},
      {ODS_NOFOCUSRECT, odNoFocusRect},   {0x0400, odReserved1},      {0x0800, odReserved2},
      {ODS_COMBOBOXEDIT, odComboBoxEdit},
  };
  TOwnerDrawState state = 0;
  for (const auto& [bit, item] : Map) {
    if (itemState & bit) {
      state |= item;
    }
  }
  return state;
}

// The id is taken at construction, so the item has one for its whole life, whether or not it is
// ever listed.
TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(Commands().Allocate()) {}

TMenuItem::~TMenuItem() {
  // Unhooked first, so changes to the bitmap during teardown no longer call MenuChanged on this
  // item.
  if (bitmap_) {
    bitmap_->OnChange = nullptr;
  }
  // Out of the parent's platform menu first, so it never lists a handle
  // destroyed below.
  if (parent_) {
    parent_->Remove(this);
  }
  // Each sub-item's destructor takes itself out of items_ through parent_->Remove, so the loop
  // ends once all are freed.
  while (!items_.empty()) {
    delete items_.back();
  }
  // Runs after the sub-items, whose destructors already freed their own menus, so only this item's
  // menu is destroyed here.
  DestroyHandle();
  Commands().Release(command_);
}

void TMenuItem::SetCaption(const std::string& caption) {
  if (caption != caption_) {
    caption_ = caption;
    MenuChanged();
  }
}

void TMenuItem::SetEnabled(bool enabled) {
  if (enabled != enabled_) {
    enabled_ = enabled;
    MenuChanged();
  }
}

void TMenuItem::SetVisible(bool visible) {
  if (visible != visible_) {
    visible_ = visible;
    MenuChanged();
  }
}

void TMenuItem::SetChecked(bool checked) {
  if (checked != checked_) {
    checked_ = checked;
    // Only checking a radio item turns its group off; unchecking never checks another item.
    if (checked && radioItem_) {
      TurnSiblingsOff();
    }
    MenuChanged();
  }
}

void TMenuItem::SetRadioItem(bool radio) {
  if (radio != radioItem_) {
    radioItem_ = radio;
    if (checked_ && radio) {
      TurnSiblingsOff();
    }
    MenuChanged();
  }
}

void TMenuItem::SetGroupIndex(std::uint8_t index) {
  if (index != groupIndex_) {
    groupIndex_ = index;
    // A checked radio item moved into another group unchecks that group's checked radio siblings.
    if (checked_ && radioItem_) {
      TurnSiblingsOff();
    }
    MenuChanged();
  }
}

void TMenuItem::SetDefault(bool isDefault) {
  if (isDefault != default_) {
    // One default item per menu, as the platform keeps it.
    if (isDefault && parent_) {
      // Siblings' flags are cleared directly; the rebuild of the parent's menu done by MenuChanged
      // below shows all of them at once.
      for (TMenuItem* sibling : parent_->items_) {
        if (sibling != this) {
          sibling->default_ = false;
        }
      }
    }
    default_ = isDefault;
    MenuChanged();
  }
}

void TMenuItem::SetBreak(TMenuBreak value) {
  if (value != break_) {
    break_ = value;
    MenuChanged();
  }
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
  if (shortCut != shortCut_) {
    shortCut_ = shortCut;
    MenuChanged();
  }
}

void TMenuItem::SetImageIndex(int index) {
  if (index != imageIndex_) {
    imageIndex_ = index;
    MenuChanged();
  }
}

TBitmap& TMenuItem::Bitmap() {
  if (!bitmap_) {
    bitmap_ = std::make_unique<TBitmap>();
    // Any change to the bitmap rebuilds the parent's menu, as a non-empty bitmap switches the
    // entry to owner-draw.
    bitmap_->OnChange = [this](TPersistent*) { MenuChanged(); };
  }
  return *bitmap_;
}

void TMenuItem::SetBitmap(const TBitmap& bitmap) { Bitmap().Assign(bitmap); }

bool TMenuItem::HasBitmap() const { return bitmap_ && !bitmap_->Empty(); }

void TMenuItem::TurnSiblingsOff() {
  if (!parent_) {
    return;
  }
  for (TMenuItem* sibling : parent_->items_) {
    // Only checked radio siblings with the same group index are touched, without their own
    // MenuChanged; the caller's rebuild of the shared parent menu covers them.
    if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_ && sibling->checked_) {
      sibling->checked_ = false;
    }
  }
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) {
    throw EMenuError("Menu index out of range: " + std::to_string(index));
  }
  return items_[static_cast<std::size_t>(index)];
}

bool TMenuItem::ContainsItem(const TMenuItem* item) const {
  // True when item is this item or one of its ancestors, which Insert uses to refuse a cycle.
  for (const TMenuItem* p = this; p; p = p->parent_) {
    if (p == item) {
      return true;
    }
  }
  return false;
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) {
    throw EMenuError("No menu item to insert");
  }
  if (item->parent_) {
    throw EMenuError("Menu inserted twice");
  }
  // menu_ is set only on a root item, so a menu's root can never become a sub-item.
  if (item->menu_ || ContainsItem(item)) {
    throw EMenuError("A menu item cannot contain itself or its menu");
  }
  if (index < 0 || index > Count()) {
    throw EMenuError("Menu index out of range: " + std::to_string(index));
  }
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  // An item arriving already checked as a radio item unchecks the checked radio items of its group
  // among its new siblings.
  if (item->checked_ && item->radioItem_) {
    item->TurnSiblingsOff();
  }
  // Rebuilds this item's menu and then its parent's, since this item may now open a submenu.
  SubItemsChanged();
}

void TMenuItem::Delete(int index) {
  TMenuItem* item = Items(index);
  // The item is only unlinked; the caller keeps it and must free or re-insert it.
  items_.erase(items_.begin() + index);
  item->parent_ = nullptr;
  SubItemsChanged();
}

void TMenuItem::Remove(TMenuItem* item) {
  const int index = IndexOf(item);
  if (index < 0) {
    throw EMenuError("The item is not in this menu");
  }
  Delete(index);
}

void TMenuItem::Clear() {
  while (!items_.empty()) {
    // Each delete removes the item from items_ through its destructor, so the vector shrinks until
    // empty.
    delete items_.back();
  }
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenuItem* TMenuItem::Find(std::string_view caption) const {
  for (TMenuItem* item : items_) {
    if (SameCaption(item->caption_, caption)) {
      return item;
    }
  }
  return nullptr;
}

int TMenuItem::MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

void TMenuItem::SetMenuIndex(int index) {
  if (!parent_) {
    return;
  }
  TMenuItem* parent = parent_;
  const int count = parent->Count();
  // Clamped to the current positions: for 3 siblings, 7 becomes 2 and -1 becomes 0; after Delete
  // there are 2, so Insert at 2 puts the item last.
  index = std::clamp(index, 0, count - 1);
  if (index == MenuIndex()) {
    return;
  }
  parent->Delete(MenuIndex());
  parent->Insert(index, this);
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* root = this;
  while (root->parent_) {
    root = root->parent_;
  }
  return root->menu_;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  if (auto* menu = dynamic_cast<TMenu*>(parent)) {
    menu->Items()->Add(this);
  } else if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
    item->Add(this);
  }
}

bool TMenuItem::HandleAllocated() const { return handle_ && IsMenu(handle_); }

HMENU TMenuItem::Handle() {
  if (!HandleAllocated()) {
    // Only a menu's root item asks the menu for its kind of platform menu; every other item gets a
    // popup.
    handle_ = menu_ ? menu_->CreateMenuHandle() : CreatePopupMenu();
    if (!handle_) {
      throw EMenuError("The platform refused to create a menu");
    }
    // Filling the new menu calls Handle on each visible sub-item that has sub-items of its own, so
    // the whole submenu tree below is built now.
    PopulateHandle();
  }
  return handle_;
}

void TMenuItem::DestroyHandle() {
  if (!HandleAllocated()) {
    handle_ = HMENU();
    return;
  }
  // Detach the submenus first: each belongs to its own item, which destroys
  // it, while DestroyMenu would take them all.
  while (GetMenuItemCount(handle_) > 0) {
    RemoveMenu(handle_, 0, MF_BYPOSITION);
  }
  DestroyMenu(handle_);
  handle_ = HMENU();
}

void TMenuItem::PopulateHandle() {
  for (TMenuItem* item : items_) {
    if (item->visible_) {
      item->AppendTo(handle_);
    }
  }
}

void TMenuItem::RebuildHandle() {
  if (!HandleAllocated()) {
    return;
  }
  // Entries are replaced in place, so a handle already installed on a window or open in a menu
  // loop stays valid.
  while (GetMenuItemCount(handle_) > 0) {
    RemoveMenu(handle_, 0, MF_BYPOSITION);
  }
  PopulateHandle();
}

void TMenuItem::RebuildTree() {
  // Sub-items rebuild their own menus before this menu lists them again.
  for (TMenuItem* item : items_) {
    item->RebuildTree();
  }
  RebuildHandle();
}

std::string TMenuItem::PlatformCaption() const {
  if (IsLine()) {
    return {};
  }
  // Items listed directly on a menu bar show no shortcut text; elsewhere the shortcut text follows
  // the caption after a tab.
  const bool onBar = parent_ && parent_->menu_ && parent_->menu_->CreatesBar();
  if (shortCut_ == scNone || onBar) {
    return caption_;
  }
  const std::string keys = ShortCutToText(shortCut_);
  return keys.empty() ? caption_ : caption_ + "\t" + keys;
}

void TMenuItem::AppendTo(HMENU menu) {
  const TMenu* owner = GetParentMenu();
  const std::string text = PlatformCaption();
  MENUITEMINFO info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_STRING | MIIM_SUBMENU;
  info.fType = (IsLine() ? MFT_SEPARATOR : MFT_STRING) | (radioItem_ ? MFT_RADIOCHECK : 0) |
               (break_ == mbBreak ? MFT_MENUBREAK : 0) | (break_ == mbBarBreak ? MFT_MENUBARBREAK : 0) |
               ((owner && owner->OwnerDraw()) || HasBitmap() ? MFT_OWNERDRAW : 0);
  info.fState = (enabled_ ? MFS_ENABLED : MFS_GRAYED) | (checked_ ? MFS_CHECKED : 0) | (default_ ? MFS_DEFAULT : 0);
  info.wID = command_;
  // Owner-draw requests find the item by its command, which cannot dangle.
  info.dwItemData = command_;
  // The text buffer only needs to last until InsertMenuItem below copies it.
  info.dwTypeData = const_cast<char*>(text.c_str());
  // Only items with sub-items get a submenu, built now through Handle if need be.
  info.hSubMenu = items_.empty() ? HMENU() : Handle();
  // Appended at the current count, so entries keep the order of items_.
  InsertMenuItem(menu, static_cast<UINT>(GetMenuItemCount(menu)), true, &info);
}

void TMenuItem::MenuChanged() {
  TComponent* owner = Owner();
  // Changes made while the owner is being destroyed skip the rebuild, as the items are going away.
  if (owner && owner->HasState(csDestroying)) {
    return;
  }
  if (parent_) {
    // The parent's menu holds this item's entry, so that menu is rebuilt rather than the item's
    // own.
    parent_->RebuildHandle();
  }
  TMenu* menu = GetParentMenu();
  if (menu && !menu->destroying_) {
    menu->MenuChanged(this);
  }
}

void TMenuItem::SubItemsChanged() {
  RebuildHandle();
  // This item may have become, or stopped being, one that opens a submenu.
  MenuChanged();
}

void TMenuItem::Click() {
  // A disabled item ignores clicks entirely, AutoCheck included.
  if (!enabled_) {
    return;
  }
  if (autoCheck_) {
    // Goes through SetChecked, so a radio item unchecks its group and the menu is rebuilt before
    // OnClick runs.
    SetChecked(!checked_);
  }
  if (onClick_) {
    onClick_(this);
  }
}

void TMenuItem::MeasureItem(TCanvas* canvas, int& width, int& height) {
  const bool onBar = parent_ && parent_->menu_ && parent_->menu_->CreatesBar();
  // Separators are 8 high and, on a bar, 6 wide. For a 40x16 caption in a submenu: width 40 + 36 =
  // 76, height max(20, 19) = 20; a 24x24 bitmap adds max(0, 24 + 4 - 18) = 10 to the width, giving
  // 86, and raises the height to 28. OnMeasureItem may then change both.
  if (IsLine()) {
    width = onBar ? 6 : 0;
    height = 8;
  } else {
    const std::string text = StripHotkey(caption_);
    const SIZE size = canvas->TextExtent(text.empty() ? " " : text);
    width = size.cx + (onBar ? 12 : 2 * CheckColumn);
    if (!onBar && shortCut_ != scNone) {
      width += 16 + canvas->TextWidth(ShortCutToText(shortCut_));
    }
    height = std::max<int>(size.cy + 4, onBar ? 0 : CheckColumn + 1);
    if (HasBitmap()) {
      width += onBar ? bitmap_->Width() + 3 : std::max(0, bitmap_->Width() + 4 - CheckColumn);
      height = std::max(height, bitmap_->Height() + 4);
    }
  }
  if (onMeasureItem_) {
    onMeasureItem_(this, canvas, width, height);
  }
}

void TMenuItem::AdvancedDrawItem(TCanvas* canvas, const RECT& rect, TOwnerDrawState state, bool topLevel) {
  // The advanced handler wins over the plain one, which only learns whether the item is selected;
  // with either set, nothing else is drawn.
  if (onAdvancedDrawItem_) {
    onAdvancedDrawItem_(this, canvas, rect, state);
    return;
  }
  if (onDrawItem_) {
    onDrawItem_(this, canvas, rect, (state & odSelected) != 0);
    return;
  }
  // The plain look, for owner-drawn menus whose items nobody paints.
  const bool selected = (state & (odSelected | odHotLight)) != 0;
  canvas->Brush().SetStyle(bsSolid);
  canvas->Brush().SetColor(selected ? clHighlight : (topLevel ? clMenuBar : clMenu));
  canvas->FillRect(rect);
  if (IsLine()) {
    // Two one-pixel lines, shadow above highlight, centred vertically.
    const int y = (rect.top + rect.bottom) / 2 - 1;
    canvas->Pen().SetColor(clBtnShadow);
    canvas->MoveTo(rect.left + 2, y);
    canvas->LineTo(rect.right - 2, y);
    canvas->Pen().SetColor(clBtnHighlight);
    canvas->MoveTo(rect.left + 2, y + 1);
    canvas->LineTo(rect.right - 2, y + 1);
    return;
  }
  const bool disabled = (state & (odDisabled | odGrayed)) != 0;
  canvas->Font().SetColor(disabled ? clGrayText : (selected ? clHighlightText : clMenuText));
  canvas->Font().SetStyle((state & odDefault) ? TFontStyles{fsBold} : TFontStyles{0});
  canvas->Brush().SetStyle(bsClear);
  const TTextFormat prefix = (state & odNoAccel) ? tfHidePrefix : 0;
  // The glyph column widens for bitmaps wider than 14; a 24-wide bitmap gives 28.
  const int glyphWidth = HasBitmap() ? std::max(CheckColumn, bitmap_->Width() + 4) : CheckColumn;
  if (HasBitmap()) {
    const int x = topLevel ? rect.left + 3 : rect.left + (glyphWidth - bitmap_->Width()) / 2;
    canvas->Draw(x, (rect.top + rect.bottom - bitmap_->Height()) / 2, *bitmap_);
  }
  // Bar items draw the caption centred, right of any bitmap, with no check mark or shortcut.
  if (topLevel) {
    RECT r = rect;
    if (HasBitmap()) {
      r.left += bitmap_->Width() + 3;
    }
    canvas->TextRect(r, caption_, tfCenter | tfVerticalCenter | tfSingleLine | prefix);
    return;
  }
  // A checked item with a bitmap gets a frame in the text colour around its glyph column instead
  // of a mark.
  if ((state & odChecked) && HasBitmap()) {
    canvas->Brush().SetStyle(bsSolid);
    canvas->Brush().SetColor(canvas->Font().Color());
    canvas->FrameRect({rect.left + 1, rect.top + 1, rect.left + glyphWidth - 1, rect.bottom - 1});
    canvas->Brush().SetStyle(bsClear);
  } else if (state & odChecked) {
    const int cx = rect.left + CheckColumn / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    canvas->Pen().SetColor(canvas->Font().Color());
    canvas->Brush().SetStyle(bsSolid);
    canvas->Brush().SetColor(canvas->Font().Color());
    // Radio items show a dot, others a tick, both centred in the check column.
    if (radioItem_) {
      canvas->Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
    } else {
      canvas->Polyline({{cx - 4, cy}, {cx - 1, cy + 3}, {cx + 4, cy - 2}});
    }
    canvas->Brush().SetStyle(bsClear);
  }
  RECT textRect{rect.left + glyphWidth, rect.top, rect.right - 6, rect.bottom};
  canvas->TextRect(textRect, caption_, tfLeft | tfVerticalCenter | tfSingleLine | prefix);
  if (shortCut_ != scNone) {
    RECT keys = textRect;
    // Same rectangle as the caption but right-aligned, with prefix handling off so an "&" in key
    // names shows as written.
    canvas->TextRect(keys, ShortCutToText(shortCut_), tfRight | tfVerticalCenter | tfSingleLine | tfNoPrefix);
  }
}

// The creator lambda lets the form reader make items; each property maps a stored name to a
// setter, and Bitmap to the item's bitmap object.
const TClassInfo& TMenuItem::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TMenuItem", &TComponent::StaticClassInfo(), [](TComponent* owner) { return new TMenuItem(owner); });
    c.AddProperty(StringProperty<TMenuItem>("Caption", &TMenuItem::SetCaption));
    c.AddProperty(BooleanProperty<TMenuItem>("Enabled", &TMenuItem::SetEnabled));
    c.AddProperty(BooleanProperty<TMenuItem>("Visible", &TMenuItem::SetVisible));
    c.AddProperty(BooleanProperty<TMenuItem>("Checked", &TMenuItem::SetChecked));
    c.AddProperty(BooleanProperty<TMenuItem>("RadioItem", &TMenuItem::SetRadioItem));
    c.AddProperty(BooleanProperty<TMenuItem>("AutoCheck", &TMenuItem::SetAutoCheck));
    c.AddProperty(BooleanProperty<TMenuItem>("Default", &TMenuItem::SetDefault));
    c.AddProperty(IntegerProperty<TMenuItem, std::uint8_t>("GroupIndex", &TMenuItem::SetGroupIndex));
    c.AddProperty(EnumProperty<TMenuItem, TMenuBreak>(
        "Break", &TMenuItem::SetBreak, {{"mbNone", mbNone}, {"mbBreak", mbBreak}, {"mbBarBreak", mbBarBreak}}));
    c.AddProperty(IntegerProperty<TMenuItem, TShortCut>("ShortCut", &TMenuItem::SetShortCut));
    c.AddProperty(StringProperty<TMenuItem>("Hint", &TMenuItem::SetHint));
    c.AddProperty(IntegerProperty<TMenuItem>("ImageIndex", &TMenuItem::SetImageIndex));
    c.AddProperty(ObjectProperty<TMenuItem>("Bitmap", &TMenuItem::Bitmap));
    c.AddProperty(EventProperty<TMenuItem, TNotifyEvent>("OnClick", &TMenuItem::SetOnClick));
    c.AddProperty(
        EventProperty<TMenuItem, TAdvancedMenuDrawItemEvent>("OnAdvancedDrawItem", &TMenuItem::SetOnAdvancedDrawItem));
    c.AddProperty(EventProperty<TMenuItem, TMenuDrawItemEvent>("OnDrawItem", &TMenuItem::SetOnDrawItem));
    c.AddProperty(EventProperty<TMenuItem, TMenuMeasureItemEvent>("OnMeasureItem", &TMenuItem::SetOnMeasureItem));
    return c;
  }();
  return info;
}
