#pragma once

#include "framework/Menu.h"
#include "framework/NotifyEvent.h"
#include "platform/window/WindowTypes.h"

enum TPopupAlignment { paLeft, paRight, paCenter };
enum TTrackButton { tbRightButton, tbLeftButton };

// A menu shown at a point. Its messages (the chosen command, submenus
// opening, owner-draw requests) arrive at a hidden window of its own.
class TPopupMenu : public TMenu {
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  // Runs OnPopup, then the platform's menu loop at the screen point; the
  // chosen item's OnClick follows when the loop's command is dispatched.
  virtual void Popup(int x, int y);

  TPopupAlignment Alignment() const { return alignment_; }
  void SetAlignment(TPopupAlignment alignment) { alignment_ = alignment; }
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }
  TTrackButton TrackButton() const { return trackButton_; }
  void SetTrackButton(TTrackButton button) { trackButton_ = button; }
  // The component the menu was last shown for; cleared when it is freed.
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* component);
  const TNotifyEvent& OnPopup() const { return onPopup_; }
  void SetOnPopup(TNotifyEvent handler) { onPopup_ = std::move(handler); }

  HWND WindowHandle();

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  virtual void DoPopup();
  void Notification(TComponent* component, TOperation operation) override;

 private:
  LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  TPopupAlignment alignment_ = paLeft;
  bool autoPopup_ = true;
  TTrackButton trackButton_ = tbRightButton;
  TComponent* popupComponent_ = nullptr;
  TNotifyEvent onPopup_;
  HWND window_;
};
