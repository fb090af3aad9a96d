#pragma once

#include <string>
#include <vector>

#include "framework/controls/Control.h"
#include "platform/window/WindowApi.h"

// What CreateWnd passes to the platform; CreateParams fills it and
// subclasses adjust it.
struct TCreateParams {
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  HWND WndParent;
  void* Param = nullptr;
  // The class registered for the control; its procedure is replaced by the
  // framework's, which routes every message to WindowProc.
  WNDCLASS WindowClass;
  std::string WinClassName;
  // Where DefaultHandler sends what the control does not handle: the
  // standard class's procedure for a control built on one, else DefWindowProc.
  WNDPROC DefWndProc = nullptr;
};

// A control with a window of its own, made when it is first needed. It holds
// child controls: windowed ones as child windows, graphic ones painted on its
// own surface, in their own coordinates, after it has painted itself.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  HWND Handle();
  bool HandleAllocated() const { return static_cast<bool>(handle_); }
  void HandleNeeded();
  // Destroys the window and makes it again with the current properties.
  void RecreateWnd();

  // Graphic children first (bottom to top), then windowed ones.
  int ControlCount() const { return static_cast<int>(controls_.size() + windows_.size()); }
  TControl* Controls(int index) const;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  bool ContainsControl(const TControl* control) const;
  // The visible (and, unless allowDisabled, enabled) graphic child at a
  // client point, topmost first.
  TControl* ControlAtPos(POINT pt, bool allowDisabled = false) const;

  void Loaded() override;
  int TabOrder() const;
  void SetTabOrder(int value);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  // Windowed controls below this one that can take the focus by Tab, in tab
  // order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The next (or previous) control after current that can take the focus.
  TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop, bool checkParent) const;
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);

  RECT ClientRect() const override;
  POINT ClientOrigin() const override;
  bool Showing() const override;
  std::string Text() const override;
  void SetBounds(int left, int top, int width, int height) override;

  // Sends a message to every child control until one answers it (non-zero Result).
  void Broadcast(TMessage& message);
  // Paints the graphic children on dc (the parent's client coordinates),
  // starting above `first` (or at the bottom when first is null).
  void PaintControls(HDC dc, TControl* first);
  void Invalidate() override;
  void Update() override;
  void Repaint() override;

  // Lays out aligned and anchored children inside the client area.
  void Realign();
  // Lays out again after control changed its place or alignment; it wins
  // ties with controls at the same edge position.
  void RealignFor(TControl* control);

  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  void SetOnKeyDown(TKeyEvent e) { OnKeyDown = std::move(e); }
  void SetOnKeyPress(TKeyPressEvent e) { OnKeyPress = std::move(e); }
  void SetOnKeyUp(TKeyEvent e) { OnKeyUp = std::move(e); }
  void SetOnEnter(TNotifyEvent e) { OnEnter = std::move(e); }
  void SetOnExit(TNotifyEvent e) { OnExit = std::move(e); }

  void Dispatch(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  virtual void CreateParams(TCreateParams& params);
  // Builds the control on a standard platform class ("edit", "button"...):
  // its styles, cursor and brush, and its procedure as DefWndProc.
  void CreateSubClass(TCreateParams& params, const char* standardClass);
  virtual void CreateWnd();
  virtual void CreateHandle();
  virtual void DestroyHandle();
  virtual void DestroyWnd();
  // Called once the window exists, before children get theirs.
  virtual void CreateWindowHandle(const TCreateParams& params);

  void WndProc(TMessage& message) override;

  // Paints the window's own content on dc; the graphic children follow.
  virtual void PaintWindow(HDC dc);
  void PaintHandler(TMessage& message);
  virtual void AlignControls(TControl* control, RECT& rect);
  virtual void AdjustClientRect(RECT& rect) const { (void)rect; }

  virtual bool DoKeyDown(unsigned short& key, TShiftState shift);
  virtual bool DoKeyPress(std::string& key);
  virtual bool DoKeyUp(unsigned short& key, TShiftState shift);
  // Whether the control keeps key (Tab, Enter, Esc, arrows) for itself
  // instead of letting the form use it to move the focus or press a button.
  virtual bool WantsKey(unsigned short key);
  // Keyboard focus arrives or leaves; the form records the active control.
  virtual void DoEnter();
  virtual void DoExit();
  void VisibleChanging() override;
  void SetZOrder(bool toTop) override;
  // Puts the window where the control's bounds say.
  void UpdateBounds();

  HWND handle_;
  WNDPROC defWndProc_ = nullptr;
  std::vector<TControl*> controls_;    // graphic children, bottom first
  std::vector<TWinControl*> windows_;  // windowed children, in insertion order
  std::vector<TWinControl*> tabList_;  // windowed children, in tab order

 private:
  friend class TControl;
  friend LRESULT FrameworkWndProc(HWND, UINT, WPARAM, LPARAM);
  bool RouteMouseToGraphicChild(TMessage& message);
  void TrackMouseControl(TControl* target);
  bool ReflectNotification(TMessage& message);
  void HandleKey(TMessage& message);
  bool IsDialogKey(unsigned short key);
  void UpdateShowing();
  void CreateChildHandles();

  bool tabStop_ = false;
  bool destroying_ = false;
  bool dialogKeyTaken_ = false;
  bool aligning_ = false;
  int nextChildId_ = 1;
  int tabOrderWanted_ = -1;  // a stored TabOrder waits until its siblings are read
};

// The framework control whose window is hwnd, or null.
TWinControl* FindControl(HWND hwnd);
// The control under a screen point: a graphic child in preference to its
// windowed parent. Null when no framework control is there.
TControl* FindDragTarget(POINT screenPt);
// The window procedure of every framework window class.
LRESULT FrameworkWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
