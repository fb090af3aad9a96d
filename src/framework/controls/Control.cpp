/*
 * Base for all controls: holds position, size, visibility, colour, font, text, alignment and
 * anchors, and routes messages. Perform wraps a message and hands it to WindowProc, by default
 * WndProc. WndProc tracks left-button and capture state, then calls Dispatch, which turns mouse
 * messages into MouseDown, MouseUp, Click and DblClick and answers CM_ notifications. Setters
 * store a value and send a CM_ notification so subclasses can react. ParentColor and ParentFont
 * make a control follow its parent. placingForLayout_ keeps layout moves from resetting the anchor
 * baseline that ApplyAnchors works from.
 */
#include "framework/controls/Control.h"

#include <algorithm>
#include <cctype>

#include "framework/PropertyHelpers.h"
#include "framework/controls/ControlRegistry.h"
#include "framework/controls/Cursors.h"
#include "framework/controls/WinControl.h"
#include "framework/forms/CustomForm.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"

// Button and Shift/Ctrl state come from the message's wParam; Alt is not in it, so it is read from
// the key state, where a negative value means down.
TShiftState MouseShiftState(WPARAM keys) {
  TShiftState shift = 0;
  if (keys & MK_SHIFT)
    shift |= ssShift;
  if (keys & MK_CONTROL)
    shift |= ssCtrl;
  if (keys & MK_LBUTTON)
    shift |= ssLeft;
  if (keys & MK_RBUTTON)
    shift |= ssRight;
  if (keys & MK_MBUTTON)
    shift |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0)
    shift |= ssAlt;
  return shift;
}

TShiftState KeyboardShiftState() {
  TShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0)
    shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0)
    shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0)
    shift |= ssAlt;
  return shift;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // By default messages go to the virtual WndProc; code that replaces WindowProc intercepts them
  // first.
  WindowProc = [this](TMessage& message) { WndProc(message); };
  // Every font edit runs FontChanged, which decides whether the font stops following the parent.
  font_.OnChange = [this](TPersistent*) { FontChanged(); };
}

TControl::~TControl() {
  // The control leaves the registry and its parent's list, so neither keeps a pointer to it after
  // destruction.
  Destroying();
  ControlRegistry::Forget(this);
  if (parent_) {
    parent_->RemoveControl(this);
  }
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage message{msg, wParam, lParam, 0};
  if (WindowProc) {
    WindowProc(message);
  } else {
    WndProc(message);  // an emptied WindowProc falls back to the control's own
  }
  return message.Result;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) {
    return;
  }
  if (parent == this) {
    throw std::invalid_argument("A control cannot be its own parent");
  }
  if (parent_) {
    // The control is removed from its old parent's list before it joins the new one.
    parent_->RemoveControl(this);
  }
  if (parent) {
    parent->InsertControl(this);
    // After joining, an inherited colour and font are taken from the new parent, and the anchor
    // baseline is recorded against its client size.
    if (parentColor_) {
      TakeParentColor();
    }
    if (parentFont_) {
      TakeParentFont();
    }
    UpdateAnchorRules();
  }
}

void TControl::SetParentComponent(TComponent* parent) {
  // A parent component that is not a windowed control is ignored.
  if (auto* win = dynamic_cast<TWinControl*>(parent)) {
    SetParent(win);
  }
}

TCustomForm* TControl::GetParentForm() const {
  const TControl* c = this;
  // Returns the topmost ancestor, or the control itself when it has no parent, only if that is a
  // form; otherwise null.
  while (c->parent_) {
    c = c->parent_;
  }
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Negative sizes become 0.
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (left == left_ && top == top_ && width == width_ && height == height_) {
    return;
  }
  const bool resized = width != width_ || height != height_;
  // Invalidating both before and after the change repaints the old area and the new one on the
  // parent.
  InvalidateControl(visible_, false);
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  InvalidateControl(visible_, false);
  // A move made by layout keeps the anchor baseline and does not ask the parent to realign, which
  // would recurse into alignment.
  if (!placingForLayout_) {
    UpdateAnchorRules();
    if (align_ != alNone) {
      RequestAlign();
    }
  }
  // Only a change of size calls Resize; a pure move does not.
  if (resized) {
    Resize();
  }
}

RECT TControl::ClientRect() const { return {0, 0, width_, height_}; }

int TControl::ClientWidth() const {
  const RECT r = ClientRect();
  return r.right - r.left;
}

int TControl::ClientHeight() const {
  const RECT r = ClientRect();
  return r.bottom - r.top;
}

// The difference between outer and client size is kept; e.g. width 100 with client width 96 and
// value 50 gives width 54.
void TControl::SetClientWidth(int value) { SetWidth(width_ - ClientWidth() + value); }
void TControl::SetClientHeight(int value) { SetHeight(height_ - ClientHeight() + value); }

// Adds each ancestor's client origin to this control's left and top; a control with no parent uses
// its own left and top.
POINT TControl::ClientOrigin() const {
  if (!parent_) {
    return {left_, top_};
  }
  const POINT p = parent_->ClientOrigin();
  return {p.x + left_, p.y + top_};
}

POINT TControl::ClientToScreen(POINT pt) const {
  const POINT origin = ClientOrigin();
  return {pt.x + origin.x, pt.y + origin.y};
}

POINT TControl::ScreenToClient(POINT pt) const {
  const POINT origin = ClientOrigin();
  return {pt.x - origin.x, pt.y - origin.y};
}

void TControl::SetVisible(bool value) {
  if (value == visible_) {
    return;
  }
  VisibleChanging();
  // Invalidated with visibility forced on and before the flag changes, so the area is repainted
  // whether the control is appearing or disappearing.
  InvalidateControl(true, false);
  visible_ = value;
  Perform(CM_VISIBLECHANGED, value ? 1 : 0, 0);
  RequestAlign();
}

void TControl::Show() {
  SetVisible(true);
  // Show also moves the control to the end of its parent's list, which is the front.
  BringToFront();
}

void TControl::Hide() { SetVisible(false); }

// Showing needs this control and every ancestor visible; the base answer for a control with no
// parent is false.
bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void TControl::SetEnabled(bool value) {
  if (value == enabled_) {
    return;
  }
  enabled_ = value;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor value) {
  // Setting the same colour still counts while it was inherited, so an explicit colour always ends
  // inheritance.
  if (value == color_ && !parentColor_) {
    return;
  }
  color_ = value;
  parentColor_ = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
  if (value == parentColor_) {
    return;
  }
  parentColor_ = value;
  if (value && parent_) {
    TakeParentColor();
  }
}

void TControl::TakeParentColor() {
  // The notification is sent only when the colour really differs; the inherit flag is set either
  // way.
  if (parent_ && parent_->color_ != color_) {
    color_ = parent_->color_;
    Perform(CM_COLORCHANGED);
  }
  parentColor_ = true;
}

void TControl::SetParentFont(bool value) {
  if (value == parentFont_) {
    return;
  }
  parentFont_ = value;
  if (value && parent_) {
    TakeParentFont();
  }
}

void TControl::TakeParentFont() {
  if (!parent_) {
    return;
  }
  // The flag tells FontChanged that this Assign is inheritance, so parentFont_ stays on; it is
  // cleared even if Assign throws.
  takingParentFont_ = true;
  try {
    font_.Assign(parent_->font_);
  } catch (...) {
    takingParentFont_ = false;
    throw;
  }
  takingParentFont_ = false;
  parentFont_ = true;
}

void TControl::FontChanged() {
  // A font of its own, unless it is the parent's being passed down.
  if (!takingParentFont_) {
    parentFont_ = false;
  }
  Perform(CM_FONTCHANGED);
}

std::string TControl::Text() const { return text_; }

void TControl::SetText(const std::string& value) {
  // Unchanged text does nothing, so no CM_TEXTCHANGED is sent.
  if (value == Text()) {
    return;
  }
  text_ = value;
  // A windowed control with a live handle also gets its window text updated.
  if (auto* self = dynamic_cast<TWinControl*>(this); self && self->HandleAllocated()) {
    SetWindowText(self->Handle(), value.c_str());
  }
  Perform(CM_TEXTCHANGED);
}

void TControl::SetCursor(TCursor value) {
  if (value == cursor_) {
    return;
  }
  cursor_ = value;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetAlign(TAlign value) {
  if (value == align_) {
    return;
  }
  align_ = value;
  RequestAlign();
}

void TControl::SetAnchors(TAnchors value) {
  if (value == anchors_) {
    return;
  }
  anchors_ = value;
  UpdateAnchorRules();
}

void TControl::SetShowHint(bool value) {
  if (value == showHint_) {
    return;
  }
  showHint_ = value;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::RequestAlign() {
  if (parent_) {
    parent_->RealignFor(this);
  }
}

void TControl::UpdateAnchorRules() {
  // Records the bounds and the parent's client size as the baseline for ApplyAnchors. Layout moves
  // skip this, so the baseline stays where the control was placed by hand.
  if (!parent_ || placingForLayout_) {
    return;
  }
  const RECT r = parent_->ClientRect();
  anchorOrigin_ = BoundsRect();
  anchorParentSize_ = {r.right - r.left, r.bottom - r.top};
  anchorOriginValid_ = true;
}

void TControl::PlaceForLayout(const RECT& r) {
  // The flag marks the SetBoundsRect below as a layout move for SetBounds and UpdateAnchorRules;
  // it is cleared even on an exception.
  placingForLayout_ = true;
  try {
    SetBoundsRect(r);
  } catch (...) {
    placingForLayout_ = false;
    throw;
  }
  placingForLayout_ = false;
}

void ApplyAnchors(TControl& control, SIZE parentSize) {
  // Aligned controls ignore anchors, and a control with no recorded baseline is not moved.
  if (!control.anchorOriginValid_ || control.align_ != alNone) {
    return;
  }
  const TAnchors a = control.anchors_;
  // Left and top anchors leave the control where it is, so nothing needs to move.
  if (a == (akLeft | akTop)) {
    return;
  }
  const RECT o = control.anchorOrigin_;
  const int dx = parentSize.cx - control.anchorParentSize_.cx;
  const int dy = parentSize.cy - control.anchorParentSize_.cy;
  RECT r = o;
  // One edge anchored: the control keeps its distance to it. Both: it
  // stretches. Neither: it keeps its place relative to the middle.
  auto axis = [](LONG& lo, LONG& hi, bool low, bool high, int delta) {
    // E.g. a baseline 10..60 with the parent 20 wider: both edges give 10..80, right only gives
    // 30..80, neither gives 20..70. Halves truncate toward zero, so -5 moves by -2.
    if (low && high) {
      hi += delta;
    } else if (high) {
      lo += delta;
      hi += delta;
    } else if (!low) {
      lo += delta / 2;
      hi += delta / 2;
    }
  };
  axis(r.left, r.right, (a & akLeft) != 0, (a & akRight) != 0, dx);
  axis(r.top, r.bottom, (a & akTop) != 0, (a & akBottom) != 0, dy);
  control.PlaceForLayout(r);
}

void TControl::InvalidateControl(bool isVisible, bool isOpaque) {
  // Only a visible, non-windowed control with a parent that has a window is invalidated here, as
  // its rectangle on the parent's window.
  if (!isVisible || !parent_ || !parent_->HandleAllocated() || dynamic_cast<TWinControl*>(this)) {
    return;
  }
  const RECT r = BoundsRect();
  // The background is erased unless the control paints itself opaque.
  InvalidateRect(parent_->Handle(), &r, !isOpaque);
}

void TControl::Invalidate() { InvalidateControl(visible_, (controlStyle_ & csOpaque) != 0); }

void TControl::Update() {
  if (parent_) {
    parent_->Update();
  }
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::SetZOrder(bool toTop) {
  if (!parent_) {
    return;
  }
  // The order of the parent's list is the stacking order; the end is the front, as BringToFront
  // appends.
  auto& list = parent_->controls_;
  const auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) {
    return;
  }
  list.erase(it);
  if (toTop) {
    list.push_back(this);
  } else {
    list.insert(list.begin(), this);
  }
  Invalidate();
}

void TControl::BringToFront() { SetZOrder(true); }
void TControl::SendToBack() { SetZOrder(false); }

void TControl::Click() {
  if (OnClick) {
    OnClick(this);
  }
}

void TControl::DblClick() {
  if (OnDblClick) {
    OnDblClick(this);
  }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) {
    OnMouseDown(this, button, shift, x, y);
  }
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) {
    OnMouseMove(this, shift, x, y);
  }
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) {
    OnMouseUp(this, button, shift, x, y);
  }
}

void TControl::Resize() {
  if (OnResize) {
    OnResize(this);
  }
}

void TControl::Loaded() {
  TComponent::Loaded();
  UpdateAnchorRules();
}

void TControl::WndProc(TMessage& message) {
  const UINT msg = message.Msg;
  // A pressed button on a control that captures the mouse keeps the
  // mouse's messages coming to it until release, wherever the mouse goes.
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
    // A left press on a control with csCaptureMouse makes it the capture control; the release
    // clears capture only if this control still holds it.
    if (controlStyle_ & csCaptureMouse) {
      ControlRegistry::SetCaptureControl(this);
    }
    controlState_ |= csLButtonDown;
  } else if (msg == WM_LBUTTONUP) {
    controlState_ &= ~csLButtonDown;
    if (ControlRegistry::CaptureControl() == this) {
      ControlRegistry::SetCaptureControl(nullptr);
    }
  }
  Dispatch(message);
}

namespace {

POINT PointOf(LPARAM lParam) {
  // Coordinates are signed 16-bit words, so a captured point left of or above the control reads
  // negative; e.g. 0xFFFF gives -1.
  return {static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
}

}  // namespace

void TControl::HandleMouseButton(TMessage& message, TMouseButton button, bool down, bool doubleClick) {
  // The window's own procedure (a standard control's) sees the press first.
  DefaultHandler(message);
  const POINT pt = PointOf(message.LParam);
  TShiftState shift = MouseShiftState(message.WParam);
  if (down) {
    if (doubleClick) {
      shift |= ssDouble;
      // DblClick fires only for the left button and only with csDoubleClicks; MouseDown still
      // follows, with ssDouble set.
      if ((controlStyle_ & csDoubleClicks) && button == mbLeft) {
        DblClick();
      }
    }
    if (button == mbLeft && (controlStyle_ & csClickEvents)) {
      // csClicked remembers the left press; the matching release turns it into Click.
      controlState_ |= csClicked;
    }
    if (!(controlStyle_ & csNoStdEvents)) {
      MouseDown(button, shift, pt.x, pt.y);
    }
    return;
  }
  if (button == mbLeft && (controlState_ & csClicked)) {
    controlState_ &= ~csClicked;
    const RECT r = ClientRect();
    // The client rectangle is half-open, so releasing at x equal to the width is outside, and the
    // press is dropped without a click.
    if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) {
      Click();
    }
  }
  if (!(controlStyle_ & csNoStdEvents)) {
    MouseUp(button, shift, pt.x, pt.y);
  }
}

void TControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
      HandleMouseButton(message, mbLeft, true, false);
      break;
    case WM_LBUTTONDBLCLK:
      HandleMouseButton(message, mbLeft, true, true);
      break;
    case WM_RBUTTONDOWN:
      HandleMouseButton(message, mbRight, true, false);
      break;
    case WM_RBUTTONDBLCLK:
      HandleMouseButton(message, mbRight, true, true);
      break;
    case WM_MBUTTONDOWN:
      HandleMouseButton(message, mbMiddle, true, false);
      break;
    case WM_MBUTTONDBLCLK:
      HandleMouseButton(message, mbMiddle, true, true);
      break;
    case WM_LBUTTONUP:
      HandleMouseButton(message, mbLeft, false, false);
      break;
    case WM_RBUTTONUP:
      HandleMouseButton(message, mbRight, false, false);
      break;
    case WM_MBUTTONUP:
      HandleMouseButton(message, mbMiddle, false, false);
      break;
    case WM_MOUSEMOVE:
      // The window's own handling sees the move before the framework's MouseMove.
      DefaultHandler(message);
      if (!(controlStyle_ & csNoStdEvents)) {
        const POINT pt = PointOf(message.LParam);
        MouseMove(MouseShiftState(message.WParam), pt.x, pt.y);
      }
      break;
    case CM_MOUSEENTER:
      if (OnMouseEnter) {
        OnMouseEnter(this);
      }
      break;
    case CM_MOUSELEAVE:
      if (OnMouseLeave) {
        OnMouseLeave(this);
      }
      break;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      Invalidate();
      break;
    case CM_VISIBLECHANGED:
      // Nothing is done here; SetVisible already invalidated the area and asked for realignment.
      break;
    case CM_PARENTCOLORCHANGED:
      if (parentColor_) {
        TakeParentColor();
      }
      break;
    case CM_PARENTFONTCHANGED:
      if (parentFont_) {
        TakeParentFont();
      }
      break;
    case CM_HITTEST:
      message.Result = 1;  // HTCLIENT: the whole rectangle belongs to the control
      break;
    case WM_GETTEXTLENGTH:
      // The length is the text's size in bytes.
      message.Result = static_cast<LRESULT>(text_.size());
      break;
    default:
      DefaultHandler(message);
      break;
  }
}

// The base has nothing to fall back on, so an unhandled message keeps the Result it came with.
void TControl::DefaultHandler(TMessage&) {}

const TClassInfo& TControl::StaticClassInfo() {
  static const TClassInfo info = [] {
    // Registered without a constructor function, unlike the button classes; both Caption and Text
    // write the same text.
    TClassInfo c("TControl", &TComponent::StaticClassInfo());
    c.AddProperty(IntegerProperty<TControl>("Left", &TControl::SetLeft));
    c.AddProperty(IntegerProperty<TControl>("Top", &TControl::SetTop));
    c.AddProperty(IntegerProperty<TControl>("Width", &TControl::SetWidth));
    c.AddProperty(IntegerProperty<TControl>("Height", &TControl::SetHeight));
    c.AddProperty(IntegerProperty<TControl>("ClientWidth", &TControl::SetClientWidth));
    c.AddProperty(IntegerProperty<TControl>("ClientHeight", &TControl::SetClientHeight));
    c.AddProperty(BooleanProperty<TControl>("Visible", &TControl::SetVisible));
    c.AddProperty(BooleanProperty<TControl>("Enabled", &TControl::SetEnabled));
    c.AddProperty(ColorProperty<TControl>("Color", &TControl::SetColor));
    c.AddProperty(BooleanProperty<TControl>("ParentColor", &TControl::SetParentColor));
    c.AddProperty(ObjectProperty<TControl, TFont>("Font", static_cast<TFont& (TControl::*)()>(&TControl::Font)));
    c.AddProperty(BooleanProperty<TControl>("ParentFont", &TControl::SetParentFont));
    c.AddProperty(StringProperty<TControl>("Caption", &TControl::SetText));
    c.AddProperty(StringProperty<TControl>("Text", &TControl::SetText));
    c.AddProperty(CursorProperty<TControl>("Cursor", &TControl::SetCursor));
    c.AddProperty(EnumProperty<TControl, TAlign>("Align", &TControl::SetAlign,
                                                 {{"alNone", alNone},
                                                  {"alTop", alTop},
                                                  {"alBottom", alBottom},
                                                  {"alLeft", alLeft},
                                                  {"alRight", alRight},
                                                  {"alClient", alClient}}));
    c.AddProperty(
        SetProperty<TControl>("Anchors", &TControl::SetAnchorBits,
                              {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}}));
    c.AddProperty(StringProperty<TControl>("Hint", &TControl::SetHint));
    c.AddProperty(BooleanProperty<TControl>("ShowHint", &TControl::SetShowHint));
    c.AddProperty(EventProperty<TControl, TNotifyEvent>("OnClick", &TControl::SetOnClick));
    c.AddProperty(EventProperty<TControl, TNotifyEvent>("OnDblClick", &TControl::SetOnDblClick));
    c.AddProperty(EventProperty<TControl, TMouseEvent>("OnMouseDown", &TControl::SetOnMouseDown));
    c.AddProperty(EventProperty<TControl, TMouseMoveEvent>("OnMouseMove", &TControl::SetOnMouseMove));
    c.AddProperty(EventProperty<TControl, TMouseEvent>("OnMouseUp", &TControl::SetOnMouseUp));
    c.AddProperty(EventProperty<TControl, TNotifyEvent>("OnResize", &TControl::SetOnResize));
    return c;
  }();
  return info;
}

bool IsAccel(unsigned key, const std::string& caption) {
  // The first single '&' marks the accelerator and "&&" is a literal ampersand; a trailing '&'
  // marks nothing. ASCII compares ignoring case, anything at or above 0x80 must match exactly;
  // e.g. "Save && E&xit" with 'X' is true.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') {
      continue;
    }
    const auto next = static_cast<unsigned char>(caption[i + 1]);
    if (next == '&') {
      ++i;
      continue;
    }
    if (next >= 0x80 || key >= 0x80) {
      return next == key;
    }
    return std::tolower(next) == std::tolower(static_cast<int>(key));
  }
  return false;
}
