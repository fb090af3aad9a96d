#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Component.h"
#include "framework/NotifyEvent.h"
#include "framework/ShortCut.h"
#include "platform/menu/Menu.h"

class TBitmap;
class TCanvas;
class TMenu;

class EMenuError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum TMenuBreak { mbNone, mbBreak, mbBarBreak };

// What an owner-drawn item looks like at the moment; each flag has the value
// of the platform's matching ODS_ bit.
enum TOwnerDrawStateItem : unsigned {
  odSelected = 0x0001,
  odGrayed = 0x0002,
  odDisabled = 0x0004,
  odChecked = 0x0008,
  odFocused = 0x0010,
  odDefault = 0x0020,
  odHotLight = 0x0040,
  odInactive = 0x0080,
  odNoAccel = 0x0100,
  odNoFocusRect = 0x0200,
  odReserved1 = 0x0400,
  odReserved2 = 0x0800,
  odComboBoxEdit = 0x1000,
};
using TOwnerDrawState = unsigned;

// The state of a WM_DRAWITEM record as the framework names it.
TOwnerDrawState OwnerDrawStateFromItemState(UINT itemState);

using TAdvancedMenuDrawItemEvent =
    std::function<void(TPersistent* Sender, TCanvas* ACanvas, const RECT& ARect, TOwnerDrawState State)>;
using TMenuDrawItemEvent = std::function<void(TPersistent* Sender, TCanvas* ACanvas, const RECT& ARect, bool Selected)>;
using TMenuMeasureItemEvent = std::function<void(TPersistent* Sender, TCanvas* ACanvas, int& Width, int& Height)>;

// One entry of a menu. Its sub-items make it open a submenu, whose platform
// menu is built on first use and rebuilt in place when an item changes, so
// the handle stays the same for the platform's menu loop and for the bar.
class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  // Frees the sub-items, as a menu owns what it lists.
  ~TMenuItem() override;

  const std::string& Caption() const { return caption_; }
  // "-" is a separator line; "&" marks the accelerator letter.
  void SetCaption(const std::string& caption);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Checked() const { return checked_; }
  // Checking a radio item unchecks the radio items of its group among its
  // siblings.
  void SetChecked(bool checked);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool radio);
  std::uint8_t GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(std::uint8_t index);
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool autoCheck) { autoCheck_ = autoCheck; }
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  TMenuBreak Break() const { return break_; }
  void SetBreak(TMenuBreak value);
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut shortCut);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  // The item's glyph, made empty on first use. An item with a non-empty
  // bitmap is owner-drawn, so the bitmap can be shown.
  TBitmap& Bitmap();
  void SetBitmap(const TBitmap& bitmap);
  bool HasBitmap() const;

  const TNotifyEvent& OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
  const TAdvancedMenuDrawItemEvent& OnAdvancedDrawItem() const { return onAdvancedDrawItem_; }
  void SetOnAdvancedDrawItem(TAdvancedMenuDrawItemEvent handler) { onAdvancedDrawItem_ = std::move(handler); }
  const TMenuDrawItemEvent& OnDrawItem() const { return onDrawItem_; }
  void SetOnDrawItem(TMenuDrawItemEvent handler) { onDrawItem_ = std::move(handler); }
  const TMenuMeasureItemEvent& OnMeasureItem() const { return onMeasureItem_; }
  void SetOnMeasureItem(TMenuMeasureItemEvent handler) { onMeasureItem_ = std::move(handler); }

  // Sub-items.
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const;
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  // Delete and Remove take the item out without freeing it; Clear frees.
  void Delete(int index);
  void Remove(TMenuItem* item);
  void Clear();
  int IndexOf(const TMenuItem* item) const;
  // The sub-item with this caption, "&" and ASCII case ignored.
  TMenuItem* Find(std::string_view caption) const;
  TMenuItem* Parent() const { return parent_; }
  int MenuIndex() const;
  void SetMenuIndex(int index);
  // The menu whose tree holds the item, if any.
  TMenu* GetParentMenu() const;

  bool IsLine() const { return caption_ == "-"; }
  // The item's id in WM_COMMAND, unique while the item lives.
  UINT Command() const { return command_; }
  // The platform menu listing the sub-items, built now if need be.
  HMENU Handle();
  bool HandleAllocated() const;

  // Runs OnClick when the item is enabled (toggling Checked first for
  // AutoCheck items).
  virtual void Click();

  // The owner-draw steps: the handlers when set, otherwise the plain look.
  virtual void MeasureItem(TCanvas* canvas, int& width, int& height);
  virtual void AdvancedDrawItem(TCanvas* canvas, const RECT& rect, TOwnerDrawState state, bool topLevel);

  void SetParentComponent(TComponent* parent) override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  // Something about this item changed: the menu that lists it is rebuilt and
  // the owning menu told.
  void MenuChanged();

 private:
  friend class TMenu;

  void RebuildHandle();
  void RebuildTree();
  void PopulateHandle();
  void AppendTo(HMENU menu);
  void DestroyHandle();
  void TurnSiblingsOff();
  bool ContainsItem(const TMenuItem* item) const;
  void SubItemsChanged();
  std::string PlatformCaption() const;

  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  bool radioItem_ = false;
  bool autoCheck_ = false;
  bool default_ = false;
  std::uint8_t groupIndex_ = 0;
  TMenuBreak break_ = mbNone;
  TShortCut shortCut_ = scNone;
  std::string hint_;
  int imageIndex_ = -1;
  std::unique_ptr<TBitmap> bitmap_;
  TNotifyEvent onClick_;
  TAdvancedMenuDrawItemEvent onAdvancedDrawItem_;
  TMenuDrawItemEvent onDrawItem_;
  TMenuMeasureItemEvent onMeasureItem_;

  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;  // set on a menu's root item only
  HMENU handle_;
  UINT command_ = 0;
};
