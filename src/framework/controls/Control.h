#pragma once

#include <string>

#include "framework/Colors.h"
#include "framework/Component.h"
#include "framework/controls/ControlMessages.h"
#include "framework/controls/ControlTypes.h"
#include "framework/controls/Message.h"
#include "framework/graphics/Font.h"
#include "platform/Geometry.h"

class TWinControl;
class TCustomForm;

// Anything shown inside a window: placed in its parent's client area, with a
// caption, colours, a cursor and mouse events. A control without a window of
// its own (a graphic control) is painted by its parent and gets its mouse
// messages from it.
//
// Every message reaches a control through WindowProc, which starts out as
// WndProc; WndProc hands the message to Dispatch, whose handlers pass what
// they do not answer on to DefaultHandler. Replacing WindowProc (keeping the
// old one to call) is how a control's messages are watched from outside.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWndMethod WindowProc;
  // Sends a message straight to WindowProc and answers its result.
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  // Hands a message to the class's handlers, past WindowProc; what no
  // handler answers goes to DefaultHandler.
  virtual void Dispatch(TMessage& message);
  virtual void DefaultHandler(TMessage& message);

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  void SetParentComponent(TComponent* parent) override;
  // The form this control sits on (itself for a form), or null.
  TCustomForm* GetParentForm() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int left, int top, int width, int height);
  RECT BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
  void SetBoundsRect(const RECT& r) { SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top); }
  virtual RECT ClientRect() const;
  int ClientWidth() const;
  int ClientHeight() const;
  virtual void SetClientWidth(int value);
  virtual void SetClientHeight(int value);
  POINT ClientToScreen(POINT pt) const;
  POINT ScreenToClient(POINT pt) const;
  // The offset of this control's client origin in its parent's client area.
  virtual POINT ClientOrigin() const;

  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  void Show();
  void Hide();
  // Visible, and so is every parent up to a shown window.
  virtual bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);

  TColor Color() const { return color_; }
  void SetColor(TColor value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& value) { font_.Assign(value); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);

  // Caption and Text are the same string; windowed controls keep it in their
  // window once it exists.
  virtual std::string Text() const;
  void SetText(const std::string& value);
  std::string Caption() const { return Text(); }
  void SetCaption(const std::string& value) { SetText(value); }

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign value);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors value);
  void SetAnchorBits(unsigned value) { SetAnchors(value); }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& value) { hint_ = value; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);

  TControlState ControlState() const { return controlState_; }
  void SetControlState(TControlState value) { controlState_ = value; }
  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle value) { controlStyle_ = value; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;
  void SetOnClick(TNotifyEvent e) { OnClick = std::move(e); }
  void SetOnDblClick(TNotifyEvent e) { OnDblClick = std::move(e); }
  void SetOnMouseDown(TMouseEvent e) { OnMouseDown = std::move(e); }
  void SetOnMouseMove(TMouseMoveEvent e) { OnMouseMove = std::move(e); }
  void SetOnMouseUp(TMouseEvent e) { OnMouseUp = std::move(e); }
  void SetOnResize(TNotifyEvent e) { OnResize = std::move(e); }

  // Painting: Invalidate marks the control for repainting, Update paints what
  // is marked now, Repaint does both.
  virtual void Invalidate();
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }

  // Z-order among the parent's controls of the same kind.
  void BringToFront();
  void SendToBack();

  virtual void Click();
  virtual void DblClick();

  void Loaded() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  virtual void WndProc(TMessage& message);

  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Resize();
  // The parent lays its aligned and anchored controls out again.
  void RequestAlign();
  // Remembers where the control sits relative to its parent's edges, so its
  // anchors can keep that when the parent resizes.
  void UpdateAnchorRules();
  // Moves the control without taking a new anchor origin: for layout.
  void PlaceForLayout(const RECT& r);
  void InvalidateControl(bool isVisible, bool isOpaque);
  // Called when a property that shows changes; for windowed controls, their
  // window follows.
  virtual void VisibleChanging() {}
  virtual void SetZOrder(bool toTop);

  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::string text_;
  TControlStyle controlStyle_ = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  TControlState controlState_ = 0;

 private:
  friend class TWinControl;
  void HandleMouseButton(TMessage& message, TMouseButton button, bool down, bool doubleClick);
  void TakeParentColor();
  void TakeParentFont();
  void FontChanged();

  TWinControl* parent_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = false;
  bool parentFont_ = true;
  bool takingParentFont_ = false;
  TFont font_;
  TCursor cursor_ = crDefault;
  TAlign align_ = alNone;
  TAnchors anchors_ = akLeft | akTop;
  std::string hint_;
  bool showHint_ = false;
  bool placingForLayout_ = false;
  // Where the control sat when it was last placed by hand, and the parent's
  // client size then.
  RECT anchorOrigin_{};
  SIZE anchorParentSize_{};
  bool anchorOriginValid_ = false;

  friend void ApplyAnchors(TControl& control, SIZE parentSize);
};

// The shift state of a mouse message's wParam, with the Alt key read from the
// keyboard state.
TShiftState MouseShiftState(WPARAM keys);
// The shift state of the keyboard now.
TShiftState KeyboardShiftState();

// Whether the character (a code point) is the mnemonic that "&" marks in
// caption ("&&" is a plain ampersand); compared without case.
bool IsAccel(unsigned key, const std::string& caption);
