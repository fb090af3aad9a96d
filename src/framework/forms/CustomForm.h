#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/EInvalidOperation.h"
#include "framework/controls/ControlCanvas.h"
#include "framework/controls/WinControl.h"
#include "framework/graphics/Icon.h"

class TMainMenu;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// Controls with a border use the first two values.
using TBorderStyle = TFormBorderStyle;

enum TBorderIcon : unsigned {
  biSystemMenu = 1u << 0,
  biMinimize = 1u << 1,
  biMaximize = 1u << 2,
  biHelp = 1u << 3,
};
using TBorderIcons = unsigned;

enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

enum TWindowState { wsNormal, wsMinimized, wsMaximized };

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
constexpr TModalResult mrClose = 11;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TPersistent* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TPersistent* sender, bool& canClose)>;

// A top-level window of the program, owned (as a window) by the application
// window. A subclass reads its stored definition in its constructor through
// ReadDefinition, which creates its components and then runs OnCreate; a
// form stored as Visible is shown then.
class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons value);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition value) { position_ = value; }
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle value);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState value);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  bool Modal() const { return modal_; }
  // What OnPaint draws on: the client area, while the form paints.
  TCanvas& Canvas() { return canvas_; }

  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  // Whether the form's window is the active one.
  bool Active() const;

  RECT ClientRect() const override;
  void SetClientWidth(int value) override;
  void SetClientHeight(int value) override;
  // Keeps the client size asked for when the frame changes (a menu bar
  // added, a new border style).
  void KeepClientSize();

  // The menu bar: put on the window whenever the window is made, and handed
  // the window's menu messages.
  TMainMenu* Menu() const { return menu_; }
  // The form's own icon; while it is empty the window shows the
  // application's icon (its title bar, the taskbar).
  TIcon& Icon() { return icon_; }
  // Gives the window the icon it should show now.
  void UpdateWindowIcon();
  void SetMenu(TMainMenu* menu);

  void Show();
  void Hide();
  void Close();
  // Shows the form with every other form disabled and runs messages (timers,
  // painting, other windows' work) until ModalResult is set; answers it.
  TModalResult ShowModal();
  // Frees the form once the message being handled is done.
  void Release();
  virtual bool CloseQuery();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnPaint;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  void SetOnCreate(TNotifyEvent e) { OnCreate = std::move(e); }
  void SetOnDestroy(TNotifyEvent e) { OnDestroy = std::move(e); }
  void SetOnClose(TCloseEvent e) { OnClose = std::move(e); }
  void SetOnCloseQuery(TCloseQueryEvent e) { OnCloseQuery = std::move(e); }
  void SetOnShow(TNotifyEvent e) { OnShow = std::move(e); }
  void SetOnHide(TNotifyEvent e) { OnHide = std::move(e); }
  void SetOnPaint(TNotifyEvent e) { OnPaint = std::move(e); }
  void SetOnActivate(TNotifyEvent e) { OnActivate = std::move(e); }
  void SetOnDeactivate(TNotifyEvent e) { OnDeactivate = std::move(e); }

  // Focus bookkeeping, called by the form's controls.
  void SetFocusedControl(TWinControl* control);
  void FocusControl(TWinControl* control);
  void ControlRemoved(TWinControl* control);
  bool DoKeyDown(unsigned short& key, TShiftState shift) override;
  bool DoKeyPress(std::string& key) override;
  bool DoKeyUp(unsigned short& key, TShiftState shift) override;

  void Loaded() override;

  void Dispatch(TMessage& message) override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  // Reads the form's stored definition (its class must be this form's), runs
  // OnCreate, and shows the form when the definition stores it visible.
  void ReadDefinition(std::string_view text, const std::string& definitionName);
  virtual void DoCreate();
  virtual void DoClose(TCloseAction& action);
  virtual void DoShow();
  virtual void DoHide();

  void CreateParams(TCreateParams& params) override;
  void PaintWindow(HDC dc) override;

 private:
  void CreateWnd() override;
  void Notification(TComponent* component, TOperation operation) override;
  void StyleBits(DWORD& style, DWORD& exStyle) const;
  void FrameChanged();
  void ShowingChanged();
  void ApplyPosition();
  void CloseModal();
  void SetInitialFocus();

  TIcon icon_;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TPosition position_ = poDesigned;
  TFormStyle formStyle_ = fsNormal;
  TWindowState windowState_ = wsNormal;
  bool keyPreview_ = false;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  bool positioned_ = false;
  bool clientSizeSet_ = false;
  SIZE clientSize_{};
  TWinControl* activeControl_ = nullptr;
  TMainMenu* menu_ = nullptr;
  TControlCanvas canvas_;
};
