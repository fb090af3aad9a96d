/*
 * A popup menu that owns a hidden window, created on demand through AllocateHWnd. That window's
 * procedure first offers each message to HandleMenuMessage, so commands, submenu openings and
 * owner-draw requests reach the menu, and it forgets the handle when the window is destroyed.
 * Popup runs OnPopup, then shows the platform menu at the point with that window as owner. The
 * popup component is tracked with free notifications, so the pointer is cleared when that
 * component is freed.
 */
#include "framework/PopupMenu.h"

#include "framework/MenuMessages.h"
#include "framework/PropertyHelpers.h"
#include "framework/UtilWindow.h"
#include "platform/menu/MenuLoop.h"
#include "platform/window/WindowApi.h"

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() { DeallocateHWnd(window_); }

void TPopupMenu::SetPopupComponent(TComponent* component) {
  // The old component's notification is removed only when it is replaced by a different component
  // or by null.
  if (popupComponent_ && popupComponent_ != component) {
    popupComponent_->RemoveFreeNotification(this);
  }
  popupComponent_ = component;
  if (component) {
    component->FreeNotification(this);
  }
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TMenu::Notification(component, operation);
  if (operation == TOperation::opRemove && component == popupComponent_) {
    popupComponent_ = nullptr;
  }
}

HWND TPopupMenu::WindowHandle() {
  // The window is recreated when it is missing or no longer valid, so a destroyed window is
  // replaced on next use.
  if (!window_ || !IsWindow(window_)) {
    window_ = AllocateHWnd(
        [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return WndProc(hwnd, msg, wParam, lParam); });
  }
  return window_;
}

LRESULT TPopupMenu::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleMenuMessage(*this, hwnd, msg, wParam, lParam, result)) {
    return result;
  }
  // WM_NCDESTROY is the last message a window receives. Clearing window_ here keeps WindowHandle
  // from handing out a dead handle.
  if (msg == WM_NCDESTROY) {
    window_ = HWND();
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void TPopupMenu::DoPopup() {
  if (onPopup_) {
    onPopup_(this);
  }
}

void TPopupMenu::Popup(int x, int y) {
  // OnPopup runs before the flags, window and menu handle are read, so its handler can still
  // change the alignment, track button or items.
  DoPopup();
  // Indexed by TPopupAlignment, whose values paLeft, paRight and paCenter are 0, 1 and 2 in this
  // order.
  static constexpr UINT Align[] = {TPM_LEFTALIGN, TPM_RIGHTALIGN, TPM_CENTERALIGN};
  const UINT flags = Align[alignment_] | (trackButton_ == tbRightButton ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON);
  const HWND owner = WindowHandle();
  if (!owner) {
    return;
  }
  // Without a return-command flag, TrackPopupMenu sends the chosen command to owner as WM_COMMAND,
  // which WndProc passes to the menu.
  TrackPopupMenu(Handle(), flags, x, y, 0, owner, nullptr);
}

const TClassInfo& TPopupMenu::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TPopupMenu", &TMenu::StaticClassInfo(), [](TComponent* owner) { return new TPopupMenu(owner); });
    c.AddProperty(EnumProperty<TPopupMenu, TPopupAlignment>(
        "Alignment", &TPopupMenu::SetAlignment, {{"paLeft", paLeft}, {"paRight", paRight}, {"paCenter", paCenter}}));
    c.AddProperty(BooleanProperty<TPopupMenu>("AutoPopup", &TPopupMenu::SetAutoPopup));
    c.AddProperty(
        EnumProperty<TPopupMenu, TTrackButton>("TrackButton", &TPopupMenu::SetTrackButton,
                                               {{"tbRightButton", tbRightButton}, {"tbLeftButton", tbLeftButton}}));
    c.AddProperty(EventProperty<TPopupMenu, TNotifyEvent>("OnPopup", &TPopupMenu::SetOnPopup));
    return c;
  }();
  return info;
}
