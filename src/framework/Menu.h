#pragma once

#include "framework/Component.h"
#include "framework/MenuItem.h"
#include "framework/ShortCut.h"
#include "platform/menu/Menu.h"

enum TFindItemKind { fkCommand, fkHandle, fkShortCut };

// WM_MENUCHAR answers.
constexpr WORD MNC_IGNORE = 0;
constexpr WORD MNC_CLOSE = 1;
constexpr WORD MNC_EXECUTE = 2;
constexpr WORD MNC_SELECT = 3;

// A tree of items under a root item of its own. The platform menus are made
// from the items; commands, submenu openings and owner-draw requests coming
// back from the platform are handed to the items.
class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;

  TMenuItem* Items() const { return items_; }
  HMENU Handle() const { return items_->Handle(); }

  bool OwnerDraw() const { return ownerDraw_; }
  // Owner-drawn menus make every item MFT_OWNERDRAW.
  void SetOwnerDraw(bool ownerDraw);

  // The item with the id of WM_COMMAND clicked; false when none has it.
  bool DispatchCommand(WORD command);
  // The item whose submenu is about to open (WM_INITMENUPOPUP) gets its
  // OnClick, so it can update its sub-items first.
  bool DispatchPopup(HMENU submenu);
  TMenuItem* FindItem(UINT_PTR value, TFindItemKind kind) const;
  // Clicks the enabled item with that shortcut, after the menus above it have
  // had their OnClick as if they were opened; false when no item took it.
  bool IsShortCut(unsigned key, TShiftState shift);
  // WM_MENUCHAR: the position of the visible item of `menu` whose accelerator
  // is `ch`, with MNC_EXECUTE, or 0.
  LRESULT ProcessMenuChar(char32_t ch, HMENU menu) const;
  // Whether the root lists a menu bar (its items show no shortcut text and
  // are drawn as bar items).
  virtual bool CreatesBar() const { return false; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  friend class TMenuItem;
  // The kind of platform menu the root item lists its items in.
  virtual HMENU CreateMenuHandle();
  // An item of the tree changed (and its platform menu was rebuilt).
  virtual void MenuChanged(TMenuItem* item);

 private:
  TMenuItem* items_;
  bool ownerDraw_ = false;
  bool destroying_ = false;
};
