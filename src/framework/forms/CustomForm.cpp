/*
 * Makes a top-level window out of a windowed control. It builds the frame styles from the border
 * style, border icons and form style, places the form on first show, tracks which child control
 * has the focus, and runs closing and a modal loop of its own. The constructor registers the form
 * with Screen, and the destructor removes it from Screen and from the application's main-form and
 * release bookkeeping. SetActiveControl and FocusControl either move the real focus with
 * ::SetFocus or just store activeControl_, which SetInitialFocus applies when the form's window
 * takes the focus. SetFocusedControl updates activeControl_ and then sends CM_EXIT and CM_ENTER.
 * Showing goes ShowingChanged → ApplyPosition and OnShow → CM_SHOWINGCHANGED → ShowWindow, and
 * closing goes Close or CloseModal → CloseQuery → OnClose → the chosen action.
 */
#include "framework/forms/CustomForm.h"

#include <algorithm>

#include "framework/DispatchBoundary.h"
#include "framework/FormReader.h"
#include "framework/MainMenu.h"
#include "framework/MenuMessages.h"
#include "framework/PropertyHelpers.h"
#include "framework/forms/Application.h"
#include "framework/forms/Screen.h"
#include "platform/window/Paint.h"

// A new form is hidden and 320×240 at the origin. It is in Screen's list from here on, before any
// definition is read into it.
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  SetVisible(false);
  SetColor(clBtnFace);
  controlStyle_ = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  left_ = 0;
  top_ = 0;
  width_ = 320;
  height_ = 240;
  canvas_.SetControl(this);
  icon_.OnChange = [this](TPersistent*) { UpdateWindowIcon(); };
  Screen().AddForm(this);
}

TCustomForm::~TCustomForm() {
  // OnDestroy runs through GuardDispatch, like message handlers. The application is only looked
  // up, never created, while the form is torn down.
  Destroying();
  if (OnDestroy) {
    GuardDispatch([this] { OnDestroy(this); });
  }
  canvas_.FreeHandle();
  Screen().RemoveForm(this);
  if (TApplication* app = CurrentApplication()) {
    app->FormDestroyed(this);
  }
  activeControl_ = nullptr;
}

void TCustomForm::ReadDefinition(std::string_view text, const std::string& definitionName) {
  ReadComponent(*this, text, definitionName);
  DoCreate();
  // ShowingChanged returns early while the definition is being read, so a form stored as visible
  // is shown here, after OnCreate.
  if (Visible()) {
    ShowingChanged();
  }
}

void TCustomForm::DoCreate() {
  if (OnCreate) {
    OnCreate(this);
  }
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  // A client size read from the definition is applied once the border and menu are known.
  if (clientSizeSet_) {
    KeepClientSize();
  }
}

// Only the system menu enables boxes. For example bsSingle with biSystemMenu, biMinimize and
// biHelp gives WS_CAPTION, WS_BORDER, WS_SYSMENU and WS_MINIMIZEBOX, and no help button because a
// minimise box is shown. Under bsDialog, biHelp always adds it. Tool-window styles and bsDialog
// never get the minimise or maximise box.
void TCustomForm::StyleBits(DWORD& style, DWORD& exStyle) const {
  style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  exStyle = 0;
  switch (borderStyle_) {
    case bsNone:
      style |= WS_POPUP;
      break;
    case bsSingle:
    case bsToolWindow:
      style |= WS_CAPTION | WS_BORDER;
      break;
    case bsSizeable:
    case bsSizeToolWin:
      style |= WS_CAPTION | WS_THICKFRAME;
      break;
    case bsDialog:
      style |= WS_POPUP | WS_CAPTION;
      exStyle |= WS_EX_DLGMODALFRAME;
      break;
  }
  if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) {
    exStyle |= WS_EX_TOOLWINDOW;
  }
  if (borderStyle_ != bsNone && (borderIcons_ & biSystemMenu)) {
    style |= WS_SYSMENU;
    const bool boxes = borderStyle_ == bsSingle || borderStyle_ == bsSizeable;
    if (boxes && (borderIcons_ & biMinimize)) {
      style |= WS_MINIMIZEBOX;
    }
    if (boxes && (borderIcons_ & biMaximize)) {
      style |= WS_MAXIMIZEBOX;
    }
    // The help button shows only where no minimise or maximise box does.
    if ((borderIcons_ & biHelp) && (borderStyle_ == bsDialog || !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))) {
      exStyle |= WS_EX_CONTEXTHELP;
    }
  }
  if (formStyle_ == fsStayOnTop) {
    exStyle |= WS_EX_TOPMOST;
  }
}

void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  StyleBits(params.Style, params.ExStyle);
  if (!Enabled()) {
    params.Style |= WS_DISABLED;
  }
  // Left to the platform to place; ApplyPosition does nothing for these positions.
  if (position_ == poDefault || position_ == poDefaultPosOnly) {
    params.X = CW_USEDEFAULT;
    params.Y = CW_USEDEFAULT;
  }
  // Forms are owned by the application window, which may be created here.
  params.WndParent = Application().Handle();
  params.WindowClass.style = CS_DBLCLKS;
}

RECT TCustomForm::ClientRect() const {
  if (handle_ && IsWindow(handle_)) {
    return TWinControl::ClientRect();
  }
  // No window yet: the client area the standard frame would leave.
  DWORD style = 0;
  DWORD exStyle = 0;
  StyleBits(style, exStyle);
  RECT frame{0, 0, 0, 0};
  // Any menu bar is left out. If the frame took 16 across and 39 down, a 320×240 form would report
  // 304×201, and 0 where the frame is larger than the form.
  AdjustWindowRectEx(&frame, style, false, exStyle);
  return {0, 0, std::max(0, width_ - static_cast<int>(frame.right - frame.left)),
          std::max(0, height_ - static_cast<int>(frame.bottom - frame.top))};
}

void TCustomForm::SetClientWidth(int value) {
  clientSize_.cx = value;
  clientSizeSet_ = true;
  TWinControl::SetClientWidth(value);
  // The other dimension is recorded as it stands, so KeepClientSize keeps both.
  clientSize_.cy = ClientHeight();
}

void TCustomForm::SetClientHeight(int value) {
  clientSize_.cy = value;
  clientSizeSet_ = true;
  TWinControl::SetClientHeight(value);
  clientSize_.cx = ClientWidth();
}

void TCustomForm::KeepClientSize() {
  if (!clientSizeSet_) {
    return;
  }
  const SIZE wanted = clientSize_;
  // The outer size grows by the difference: width 320 with client 304 and wanted 400 gives 416.
  SetBounds(left_, top_, width_ - ClientWidth() + wanted.cx, height_ - ClientHeight() + wanted.cy);
  // Written back after SetBounds, so the requested size stays the recorded one.
  clientSize_ = wanted;
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  if (menu == menu_) {
    return;
  }
  if (menu_) {
    // The free notification lets Notification clear menu_ when the menu is destroyed.
    menu_->RemoveFreeNotification(this);
    if (handle_) {
      menu_->SetWindowHandle(HWND());
    }
  }
  menu_ = menu;
  if (menu_) {
    menu_->FreeNotification(this);
    if (handle_) {
      menu_->SetWindowHandle(handle_);
    }
  }
  if (handle_) {
    // A menu bar takes client height, so the outer size is fitted again.
    KeepClientSize();
  }
}

void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  // Each new window, including one from RecreateWnd, gets the icon and the menu again.
  UpdateWindowIcon();
  if (menu_) {
    menu_->SetWindowHandle(handle_);
    KeepClientSize();
  }
}

void TCustomForm::UpdateWindowIcon() {
  if (!handle_) {
    return;
  }
  TApplication* app = CurrentApplication();
  // The form's own icon, else the application's, else an empty handle; the big and small icons are
  // set the same.
  const HICON icon = !icon_.Empty() ? icon_.Handle() : app ? app->Icon().Handle() : HICON();
  SendMessage(handle_, WM_SETICON, ICON_BIG, static_cast<LPARAM>(icon.Bits()));
  SendMessage(handle_, WM_SETICON, ICON_SMALL, static_cast<LPARAM>(icon.Bits()));
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == menu_) {
    menu_ = nullptr;
  }
}

void TCustomForm::FrameChanged() {
  if (handle_) {
    // Frame styles count only when a window is created, so a live window is rebuilt, then resized
    // to keep its client size.
    RecreateWnd();
  }
  KeepClientSize();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == borderStyle_) {
    return;
  }
  borderStyle_ = value;
  FrameChanged();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  if (value == borderIcons_) {
    return;
  }
  borderIcons_ = value;
  FrameChanged();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
  if (value == formStyle_) {
    return;
  }
  formStyle_ = value;
  // Only stay-on-top is applied to a live window; it needs no recreation.
  if (handle_) {
    SetWindowPos(handle_, value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

TWindowState TCustomForm::WindowState() const {
  // A live window is asked directly, so a user's minimise or maximise is seen.
  if (handle_ && IsWindow(handle_)) {
    if (IsIconic(handle_)) {
      return wsMinimized;
    }
    if (IsZoomed(handle_)) {
      return wsMaximized;
    }
    return wsNormal;
  }
  return windowState_;
}

void TCustomForm::SetWindowState(TWindowState value) {
  windowState_ = value;
  // A hidden form uses the stored state when CM_SHOWINGCHANGED shows it.
  if (handle_ && IsWindowVisible(handle_)) {
    ShowWindow(handle_, value == wsMinimized ? SW_MINIMIZE : value == wsMaximized ? SW_SHOWMAXIMIZED : SW_RESTORE);
  }
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  // Throws for the form itself or a control outside it.
  if (control && (control == this || !ContainsControl(control))) {
    throw EInvalidOperation("Cannot focus a control that is not on the form");
  }
  // While loading, or when the form is inactive, the control is only stored; SetInitialFocus
  // focuses it later.
  if (control && !HasState(csLoading) && Active() && control->CanFocus()) {
    ::SetFocus(control->Handle());  // the control's WM_SETFOCUS records it
    return;
  }
  activeControl_ = control;
}

bool TCustomForm::Active() const { return handle_ && GetActiveWindow() == handle_; }

void TCustomForm::SetFocusedControl(TWinControl* control) {
  Screen().SetActiveForm(this);
  // The same control again only refreshes Screen; no exit or enter is sent.
  if (control == activeControl_) {
    Screen().SetActiveControl(control);
    return;
  }
  TWinControl* previous = activeControl_;
  // Stored before CM_EXIT, so an exit handler that moves the focus replaces it.
  activeControl_ = control;
  if (previous) {
    previous->Perform(CM_EXIT);
  }
  // An exit handler may move the focus elsewhere; the newest word counts.
  if (activeControl_ == control && control) {
    control->Perform(CM_ENTER);
  }
  Screen().SetActiveControl(activeControl_);
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(activeControl_));
}

void TCustomForm::FocusControl(TWinControl* control) {
  // Throws before anything changes.
  if (!control->CanFocus()) {
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  }
  if (handle_ && IsWindowVisible(handle_)) {
    // A visible form is activated first, since the focus can only be set within the active window;
    // a hidden one just stores the control.
    if (!Active()) {
      SetActiveWindow(handle_);
    }
    ::SetFocus(control->Handle());  // the control's WM_SETFOCUS records it
    return;
  }
  activeControl_ = control;
}

void TCustomForm::ControlRemoved(TWinControl* control) {
  // Clears the record when the control leaving the form holds the focus record.
  if (activeControl_ && control->ContainsControl(activeControl_)) {
    activeControl_ = nullptr;
  }
  Screen().ControlDestroyed(control);
}

void TCustomForm::SetInitialFocus() {
  TWinControl* target = activeControl_;
  if (!target || !target->CanFocus()) {
    // Falls back to the first tab stop in tab order; with none, the form's window keeps the focus.
    target = FindNextControl(nullptr, true, true, false);
  }
  if (target) {
    ::SetFocus(target->Handle());
  }
}

bool TCustomForm::DoKeyDown(unsigned short& key, TShiftState shift) {
  if (OnKeyDown) {
    OnKeyDown(this, key, shift);
  }
  // A handler consumes a key by setting it to 0 (or emptying the string in DoKeyPress); true
  // reports that.
  return key == 0;
}

bool TCustomForm::DoKeyPress(std::string& key) {
  if (OnKeyPress) {
    OnKeyPress(this, key);
  }
  return key.empty();
}

bool TCustomForm::DoKeyUp(unsigned short& key, TShiftState shift) {
  if (OnKeyUp) {
    OnKeyUp(this, key, shift);
  }
  return key == 0;
}

void TCustomForm::DoShow() {
  if (OnShow) {
    OnShow(this);
  }
}

void TCustomForm::DoHide() {
  if (OnHide) {
    OnHide(this);
  }
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) {
    OnClose(this, action);
  }
}

bool TCustomForm::CloseQuery() {
  // With no handler, closing is allowed.
  bool canClose = true;
  if (OnCloseQuery) {
    OnCloseQuery(this, canClose);
  }
  return canClose;
}

void TCustomForm::Show() {
  SetVisible(true);
  BringToFront();
  // Activates only if the window really is visible, since OnShow may have hidden it.
  if (handle_ && IsWindowVisible(handle_)) {
    SetActiveWindow(handle_);
  }
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::ApplyPosition() {
  // Set before the switch, so each form is placed once, on its first show, even for positions that
  // place nothing.
  if (positioned_) {
    return;
  }
  positioned_ = true;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const TCustomForm* around = nullptr;
  switch (position_) {
    case poScreenCenter:
      break;
    case poDesktopCenter:
      SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
      break;
    case poMainFormCenter:
      around = Application().MainForm();
      break;
    case poOwnerFormCenter:
      around = dynamic_cast<const TCustomForm*>(Owner());
      if (!around) {
        around = Application().MainForm();
      }
      break;
    default:
      return;
  }
  if (around == this) {
    around = nullptr;
  }
  if (around) {
    // The owner or main form is used unless it is this form, in which case the screen is used.
    area = around->BoundsRect();
  }
  // Centres the current size: a screen 1920 wide and a form 320 wide give left (1920 - 320) / 2 =
  // 800.
  SetBounds(area.left + (area.right - area.left - width_) / 2, area.top + (area.bottom - area.top - height_) / 2,
            width_, height_);
}

void TCustomForm::ShowingChanged() {
  if (HasState(csLoading | csReading)) {
    return;  // shown once the definition has been read
  }
  if (Visible()) {
    HandleNeeded();
    ApplyPosition();
    DoShow();
    if (!Visible()) {
      return;  // OnShow hid it again
    }
    Perform(CM_SHOWINGCHANGED);
    return;
  }
  // Hiding a form whose window is not shown fires no OnHide.
  if (!handle_ || !IsWindowVisible(handle_)) {
    return;
  }
  DoHide();
  Perform(CM_SHOWINGCHANGED);
}

void TCustomForm::Close() {
  // In a modal loop this only sets a result; ShowModal then calls CloseModal.
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) {
    return;
  }
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) {
    return;
  }
  // The main form ends the program instead of carrying out its action; only caNone stops it.
  if (Application().MainForm() == this) {
    Application().Terminate();
    return;
  }
  switch (action) {
    case caHide:
      Hide();
      break;
    case caMinimize:
      SetWindowState(wsMinimized);
      break;
    default:
      // caFree, and any other action, frees the form after the current message.
      Release();
      break;
  }
}

void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  // A veto or caNone resets the result, so the modal loop goes on; caHide and caMinimize end it,
  // and ShowModal hides the form.
  switch (action) {
    case caNone:
      modalResult_ = mrNone;
      break;
    case caFree:
      Release();
      break;
    default:
      break;
  }
}

TModalResult TCustomForm::ShowModal() {
  // Throws for a visible, disabled or already modal form.
  if (Visible() || !Enabled() || modal_) {
    throw EInvalidOperation("Cannot make a visible window modal");
  }
  if (GetCapture()) {
    ReleaseCapture();
  }
  const HWND previousActive = GetActiveWindow();
  // Every other top-level window of the program waits while this one runs.
  std::vector<HWND> disabled;
  for (int i = 0; i < Screen().CustomFormCount(); ++i) {
    TCustomForm* other = Screen().CustomForms(i);
    if (other != this && other->HandleAllocated() && IsWindowVisible(other->handle_) &&
        IsWindowEnabled(other->handle_)) {
      disabled.push_back(other->handle_);
    }
  }
  for (HWND h : disabled) {
    EnableWindow(h, false);
  }
  modal_ = true;
  modalResult_ = mrNone;
  TModalResult result = mrCancel;
  try {
    Show();
    while (true) {
      if (!Application().HandleMessage()) {
        modalResult_ = mrCancel;  // nothing can come any more
        break;
      }
      // Terminate turns into Cancel and a close attempt, which CloseModal may still veto.
      if (Application().Terminated()) {
        modalResult_ = mrCancel;
      }
      if (modalResult_ != mrNone) {
        CloseModal();
        // CloseModal reset the result on a veto, so the loop continues.
        if (modalResult_ != mrNone) {
          break;
        }
      }
    }
    result = modalResult_;
  } catch (...) {
    modal_ = false;
    for (HWND h : disabled) {
      EnableWindow(h, true);
    }
    throw;
  }
  modal_ = false;
  for (HWND h : disabled) {
    EnableWindow(h, true);
  }
  Hide();
  // The window active before is reactivated only if it still exists and is visible.
  if (previousActive && IsWindow(previousActive) && IsWindowVisible(previousActive)) {
    SetActiveWindow(previousActive);
  }
  return result;
}

// Deferred: the application deletes the form once the current message is handled.
void TCustomForm::Release() { Application().ReleaseForm(this); }

void TCustomForm::PaintWindow(HDC dc) {
  TWinControl::PaintWindow(dc);
  if (!OnPaint) {
    return;
  }
  // OnPaint draws through the form's canvas bound to the paint dc, after the base painting.
  canvas_.PaintOn(dc, [this] { OnPaint(this); });
}

void TCustomForm::Dispatch(TMessage& message) {
  // Menu messages are offered to the menu first and stop here when it handles them.
  if (menu_ && handle_ &&
      HandleMenuMessage(*menu_, handle_, message.Msg, message.WParam, message.LParam, message.Result)) {
    return;
  }
  switch (message.Msg) {
    case WM_CLOSE:
      Close();
      return;
    case CM_VISIBLECHANGED:
      ShowingChanged();
      return;
    case CM_TEXTCHANGED:
      // A form's text is its caption, which the frame repaints; the client
      // area shows nothing of it. (The title marquee changes it ten times a
      // second.)
      return;
    case CM_SHOWINGCHANGED:
      if (!handle_) {
        return;
      }
      if (Visible()) {
        // Uses the stored state, so a state set while hidden applies on show.
        const int cmd = windowState_ == wsMinimized   ? SW_SHOWMINIMIZED
                        : windowState_ == wsMaximized ? SW_SHOWMAXIMIZED
                                                      : SW_SHOWNORMAL;
        ShowWindow(handle_, cmd);
      } else {
        ShowWindow(handle_, SW_HIDE);
      }
      return;
    case WM_ACTIVATE:
      TWinControl::Dispatch(message);
      // The low word of WParam is the activation state.
      if ((message.WParam & 0xFFFF) != WA_INACTIVE) {
        Screen().SetActiveForm(this);
        if (OnActivate) {
          OnActivate(this);
        }
      } else if (OnDeactivate) {
        OnDeactivate(this);
      }
      return;
    case WM_SETFOCUS:
      // The form's window itself takes the focus only when none of its
      // controls can.
      DefaultHandler(message);
      SetInitialFocus();
      return;
    case CM_DIALOGKEY:
      // GetKeyState is negative while a key is down, so these keys count only without Alt.
      if (GetKeyState(VK_MENU) >= 0) {
        const auto key = static_cast<UINT>(message.WParam);
        if (key == VK_TAB) {
          if (GetKeyState(VK_CONTROL) >= 0) {
            // Tab moves forward, and Shift+Tab back, honouring TabStop; Ctrl+Tab is left unhandled
            // with Result 0 and does not reach the base handler.
            SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
            message.Result = 1;
          }
          return;
        }
        if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
          // Arrows move among the active control's siblings, ignoring TabStop; Right and Down move
          // forward.
          if (activeControl_ && activeControl_->Parent()) {
            activeControl_->Parent()->SelectNext(activeControl_, key == VK_RIGHT || key == VK_DOWN, false);
            message.Result = 1;
          }
          return;
        }
      }
      TWinControl::Dispatch(message);
      return;
    default:
      TWinControl::Dispatch(message);
      return;
  }
}

const TClassInfo& TCustomForm::StaticClassInfo() {
  // Built once, on first call. It chains to TWinControl's information, so inherited properties
  // resolve, and the name lists map definition text to values.
  static const TClassInfo info = [] {
    TClassInfo c("TCustomForm", &TWinControl::StaticClassInfo());
    c.AddProperty(EnumProperty<TCustomForm, TFormBorderStyle>("BorderStyle", &TCustomForm::SetBorderStyle,
                                                              {{"bsNone", bsNone},
                                                               {"bsSingle", bsSingle},
                                                               {"bsSizeable", bsSizeable},
                                                               {"bsDialog", bsDialog},
                                                               {"bsToolWindow", bsToolWindow},
                                                               {"bsSizeToolWin", bsSizeToolWin}}));
    c.AddProperty(SetProperty<TCustomForm>(
        "BorderIcons", &TCustomForm::SetBorderIcons,
        {{"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}, {"biHelp", biHelp}}));
    c.AddProperty(EnumProperty<TCustomForm, TPosition>("Position", &TCustomForm::SetPosition,
                                                       {{"poDesigned", poDesigned},
                                                        {"poDefault", poDefault},
                                                        {"poDefaultPosOnly", poDefaultPosOnly},
                                                        {"poDefaultSizeOnly", poDefaultSizeOnly},
                                                        {"poScreenCenter", poScreenCenter},
                                                        {"poDesktopCenter", poDesktopCenter},
                                                        {"poMainFormCenter", poMainFormCenter},
                                                        {"poOwnerFormCenter", poOwnerFormCenter}}));
    c.AddProperty(EnumProperty<TCustomForm, TFormStyle>(
        "FormStyle", &TCustomForm::SetFormStyle,
        {{"fsNormal", fsNormal}, {"fsMDIChild", fsMDIChild}, {"fsMDIForm", fsMDIForm}, {"fsStayOnTop", fsStayOnTop}}));
    c.AddProperty(EnumProperty<TCustomForm, TWindowState>(
        "WindowState", &TCustomForm::SetWindowState,
        {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}}));
    c.AddProperty(BooleanProperty<TCustomForm>("KeyPreview", &TCustomForm::SetKeyPreview));
    c.AddProperty(ComponentProperty<TCustomForm, TWinControl>("ActiveControl", &TCustomForm::SetActiveControl));
    c.AddProperty(ComponentProperty<TCustomForm, TMainMenu>("Menu", &TCustomForm::SetMenu));
    // Given the getter, not a setter, so the reader works on the form's own icon object.
    c.AddProperty(ObjectProperty<TCustomForm, TIcon>("Icon", &TCustomForm::Icon));
    c.AddProperty(EventProperty<TCustomForm, TNotifyEvent>("OnCreate", &TCustomForm::SetOnCreate));
    c.AddProperty(EventProperty<TCustomForm, TNotifyEvent>("OnDestroy", &TCustomForm::SetOnDestroy));
    c.AddProperty(EventProperty<TCustomForm, TCloseEvent>("OnClose", &TCustomForm::SetOnClose));
    c.AddProperty(EventProperty<TCustomForm, TCloseQueryEvent>("OnCloseQuery", &TCustomForm::SetOnCloseQuery));
    c.AddProperty(EventProperty<TCustomForm, TNotifyEvent>("OnShow", &TCustomForm::SetOnShow));
    c.AddProperty(EventProperty<TCustomForm, TNotifyEvent>("OnHide", &TCustomForm::SetOnHide));
    c.AddProperty(EventProperty<TCustomForm, TNotifyEvent>("OnPaint", &TCustomForm::SetOnPaint));
    c.AddProperty(EventProperty<TCustomForm, TNotifyEvent>("OnActivate", &TCustomForm::SetOnActivate));
    c.AddProperty(EventProperty<TCustomForm, TNotifyEvent>("OnDeactivate", &TCustomForm::SetOnDeactivate));
    return c;
  }();
  return info;
}
