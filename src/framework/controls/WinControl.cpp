/*
 * The base of controls that own a platform window. Windows are made lazily: Handle() goes through
 * HandleNeeded, which lets the parent create first. CreateWnd then builds the parameters,
 * registers the framework class and creates the window, with this control parked in
 * ControlRegistry so that FrameworkWndProc can bind the first message to it. Messages enter
 * through FrameworkWndProc and go to Perform. WndProc routes mouse input to graphic children;
 * Dispatch handles painting, sizing, keys and reflected notifications, and passes the rest to the
 * standard procedure through DefaultHandler. Children live in two lists, graphic and windowed,
 * plus a tab list, which layout, painting, mouse routing and tab navigation walk.
 */
#include "framework/controls/WinControl.h"

#include <algorithm>
#include <stdexcept>

#include "framework/DispatchBoundary.h"
#include "framework/PropertyHelpers.h"
#include "framework/controls/ControlRegistry.h"
#include "framework/controls/Cursors.h"
#include "framework/forms/CustomForm.h"
#include "framework/forms/Screen.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/menu/Menu.h"
#include "platform/window/Notify.h"
#include "platform/window/Paint.h"

namespace {

// The window property that maps a window back to its TWinControl.
constexpr const char* ControlProp = "VxControl";

// Each half is read as a signed 16-bit value, so points left of or above the client survive; e.g.
// a low word of 0xFFFF gives x = -1.
POINT PointOf(LPARAM lParam) {
  return {static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
}

LPARAM PackPoint(POINT pt) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(pt.y)) << 16) |
                             static_cast<std::uint16_t>(pt.x));
}

// Wheel messages are left out, so they are never routed to graphic children by position.
bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL; }

// Half-open: the right and bottom edges are outside.
bool Contains(const RECT& r, POINT pt) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; }

// The framework's class for a control: registered once per class name with
// the framework's procedure, copying what the standard class (if any) gives.
void EnsureClassRegistered(const TCreateParams& params) {
  WNDCLASS existing;
  // A registered class with another procedure would bypass the framework, so it is refused. One
  // already registered with the framework's procedure is reused.
  if (GetClassInfo(nullptr, params.WinClassName.c_str(), &existing)) {
    if (existing.lpfnWndProc != FrameworkWndProc) {
      throw std::runtime_error("Window class " + params.WinClassName + " belongs to another window procedure");
    }
    return;
  }
  // Starts from the class data CreateParams gave (a standard class's, when subclassed) and swaps
  // in the framework procedure and the control's class name.
  WNDCLASS wc = params.WindowClass;
  wc.lpfnWndProc = FrameworkWndProc;
  wc.lpszClassName = params.WinClassName.c_str();
  if (!RegisterClass(&wc)) {
    throw std::runtime_error("Cannot register window class " + params.WinClassName);
  }
}

}  // namespace

TWinControl* FindControl(HWND hwnd) {
  if (!hwnd) {
    return nullptr;
  }
  // Null for a window that has no framework control bound to it.
  return static_cast<TWinControl*>(GetProp(hwnd, ControlProp));
}

TControl* FindDragTarget(POINT screenPt) {
  HWND hwnd = WindowFromPoint(screenPt);
  TWinControl* window = nullptr;
  // Walks up from the window under the point to the nearest framework window, so a point over a
  // standard child window still finds its owner.
  while (hwnd && !(window = FindControl(hwnd))) {
    hwnd = GetParent(hwnd);
  }
  if (!window) {
    return nullptr;
  }
  // A graphic child under the point takes precedence over its windowed parent.
  if (TControl* child = window->ControlAtPos(window->ScreenToClient(screenPt))) {
    return child;
  }
  return window;
}

LRESULT FrameworkWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The first message of a window made by CreateWnd arrives before CreateWindowEx returns. The
  // parked control is bound here: its handle is set and the property written. The parking slot is
  // cleared so that no other window can take it.
  TWinControl* control = FindControl(hwnd);
  if (!control) {
    control = ControlRegistry::CreationControl();
    if (!control) {
      // A framework-class window with no control parked is given standard handling only.
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    ControlRegistry::SetCreationControl(nullptr);
    control->handle_ = hwnd;
    SetProp(hwnd, ControlProp, control);
  }
  if (control->destroying_) {
    // The object is half gone: only the standard procedure may still look.
    const WNDPROC proc = control->defWndProc_ ? control->defWndProc_ : DefWindowProc;
    const LRESULT result = CallWindowProc(proc, hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
      RemoveProp(hwnd, ControlProp);
      control->handle_ = HWND();
    }
    return result;
  }
  TMessage message{msg, wParam, lParam, 0};
  // The whole handling runs inside GuardDispatch; the value Perform returns is what the window
  // system receives.
  GuardDispatch([&] { message.Result = control->Perform(msg, wParam, lParam); });
  return message.Result;
}

// Windowed controls accept child controls by default.
TWinControl::TWinControl(TComponent* owner) : TControl(owner) { controlStyle_ |= csAcceptsControls; }

TWinControl::~TWinControl() {
  Destroying();
  // Children go first, while this object can still be their parent.
  while (!windows_.empty() || !controls_.empty()) {
    // Each delete must take the child out of these lists, or the loop would not end; a TWinControl
    // child does this through RemoveControl in its destructor.
    TControl* child = !windows_.empty() ? static_cast<TControl*>(windows_.back()) : controls_.back();
    delete child;
  }
  // destroying_ is still false here, so the parent's RemoveControl destroys this window through
  // DestroyHandle.
  if (Parent()) {
    Parent()->RemoveControl(this);
  }
  // From here on FrameworkWndProc no longer dispatches to this object; any window still left is
  // destroyed under the standard procedure.
  destroying_ = true;
  Screen().ControlDestroyed(this);
  if (handle_ && IsWindow(handle_)) {
    DestroyWindow(handle_);
  }
  handle_ = HWND();
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return handle_;
}

void TWinControl::HandleNeeded() {
  if (handle_ && !IsWindow(handle_)) {
    handle_ = HWND();  // the window went with a window system that is gone
  }
  if (!handle_) {
    if (Parent()) {
      // Creating the parent's window also creates its children's windows (CreateChildHandles), so
      // this control may already have one afterwards.
      Parent()->HandleNeeded();
      if (handle_) {
        return;  // the parent made its children's windows too
      }
    }
    CreateHandle();
  }
}

void TWinControl::CreateParams(TCreateParams& params) {
  // The stored text becomes the caption, so text set before creation, or saved by DestroyWnd,
  // comes back.
  params.Caption = text_;
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (controlStyle_ & csAcceptsControls) {
    params.Style |= WS_CLIPCHILDREN;
  }
  if (tabStop_) {
    params.Style |= WS_TABSTOP;
  }
  // Only a child is visible from creation; a top-level window is shown by CM_SHOWINGCHANGED.
  if (Visible() && Parent()) {
    params.Style |= WS_VISIBLE;
  }
  if (!Enabled()) {
    params.Style |= WS_DISABLED;
  }
  params.X = left_;
  params.Y = top_;
  params.Width = width_;
  params.Height = height_;
  if (Parent()) {
    // Asking for the parent's Handle creates the parent's window first if it has none.
    params.WndParent = Parent()->Handle();
  }
  params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  params.WindowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // The window class is named after the control's class, so each control class registers its own.
  params.WinClassName = ClassName();
  params.DefWndProc = DefWindowProc;
}

void TWinControl::CreateSubClass(TCreateParams& params, const char* standardClass) {
  WNDCLASS standard;
  if (!GetClassInfo(nullptr, standardClass, &standard)) {
    throw std::runtime_error(std::string("Window class ") + standardClass + " is not registered");
  }
  // The standard class's data is copied, but EnsureClassRegistered registers it under the
  // control's own name. The standard procedure is kept as DefWndProc for DefaultHandler.
  params.WindowClass = standard;
  params.DefWndProc = standard.lpfnWndProc;
  // The standard class tracks its own mouse presses; taking the capture
  // away from it on release would lose its click.
  controlStyle_ &= ~csCaptureMouse;
}

void TWinControl::CreateHandle() {
  if (handle_) {
    return;
  }
  // Order matters: first the control's own window, then the children (which need it as their
  // parent), then the window is synced to the bounds fields.
  CreateWnd();
  CreateChildHandles();
  UpdateBounds();
}

void TWinControl::CreateChildHandles() {
  // Loops over a copy, so that changes to windows_ during creation cannot invalidate the
  // iteration.
  const std::vector<TWinControl*> children = windows_;
  for (TWinControl* child : children) {
    child->CreateHandle();
  }
  // Child windows stack in tab order unless moved since.
  for (TWinControl* child : tabList_) {
    // Each window in turn is sent to the bottom, so the first in tab order ends on top and the
    // last at the bottom.
    if (child->handle_) {
      SetWindowPos(child->handle_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (params.WinClassName.empty()) {
    throw std::runtime_error("A window needs a class name");
  }
  EnsureClassRegistered(params);
  // Set before creation, since messages during CreateWindowEx can already reach DefaultHandler.
  defWndProc_ = params.DefWndProc ? params.DefWndProc : DefWindowProc;
  controlState_ |= csCreating;
  ControlRegistry::SetCreationControl(this);
  // Child windows get ids from the parent's counter; WM_MEASUREITEM is later matched back to the
  // child by this id through GetDlgItem.
  const HMENU id = (params.Style & WS_CHILD) ? ControlIdAsMenu(Parent() ? Parent()->nextChildId_++ : 0) : HMENU();
  const HWND hwnd =
      CreateWindowEx(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(), params.Style, params.X,
                     params.Y, params.Width, params.Height, params.WndParent, id, nullptr, params.Param);
  // Cleared whether or not any message arrived, so that a later, unrelated window cannot be bound
  // to this control.
  ControlRegistry::SetCreationControl(nullptr);
  controlState_ &= ~csCreating;
  if (!hwnd) {
    handle_ = HWND();
    throw std::runtime_error("Error creating window of class " + params.WinClassName);
  }
  if (handle_ != hwnd) {
    // The procedure never saw a message (a hook subclassed it first).
    handle_ = hwnd;
    SetProp(hwnd, ControlProp, this);
  }
  // Standard controls draw with the control's font.
  SendMessage(hwnd, WM_SETFONT, static_cast<WPARAM>(Font().Handle().Bits()), 0);
  // An empty hook here, for subclasses that need the parameters after creation.
  CreateWindowHandle(params);
}

void TWinControl::CreateWindowHandle(const TCreateParams&) {}

void TWinControl::DestroyHandle() {
  if (!handle_) {
    return;
  }
  // Children's windows go first, each through its own DestroyHandle.
  for (TWinControl* child : windows_) {
    child->DestroyHandle();
  }
  DestroyWnd();
}

void TWinControl::DestroyWnd() {
  // Kept for the window made again; a control that is going keeps nothing
  // (a long text would be copied for nothing).
  if (!(ComponentState() & csDestroying)) {
    text_ = Text();
  }
  // csDestroyingHandle marks the span during which the window is being destroyed.
  controlState_ |= csDestroyingHandle;
  const HWND h = handle_;
  if (IsWindow(h)) {
    DestroyWindow(h);
  }
  // WM_NCDESTROY normally clears the handle already; this also covers a window that was no longer
  // valid.
  handle_ = HWND();
  controlState_ &= ~csDestroyingHandle;
}

void TWinControl::RecreateWnd() {
  if (!handle_) {
    return;
  }
  // Focus is read before the window goes. The new window takes it back only if the control can
  // still be focused.
  const bool hadFocus = Focused();
  DestroyHandle();
  CreateHandle();
  if (!Parent() && Visible()) {
    Perform(CM_SHOWINGCHANGED);  // a top-level window is shown only on request
  }
  if (hadFocus && CanFocus()) {
    SetFocus();
  }
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) {
    // Indexes cover graphic children first, then windowed ones; e.g. with 2 graphic and 3 windowed
    // children, index 3 is windows_[1].
    throw std::out_of_range("Control index " + std::to_string(index) + " out of bounds");
  }
  const auto i = static_cast<std::size_t>(index);
  if (i < controls_.size()) {
    return controls_[i];
  }
  return windows_[i - controls_.size()];
}

void TWinControl::InsertControl(TControl* control) {
  // Refuses to place a control inside itself or inside any of its own descendants, which would
  // form a cycle of parents.
  for (const TWinControl* p = this; p; p = p->Parent()) {
    if (p == control) {
      throw std::invalid_argument("A control cannot be placed inside itself");
    }
  }
  control->parent_ = this;
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    windows_.push_back(win);
    tabList_.push_back(win);
    // A child added to a parent that has a window gets its own window at once; otherwise it waits
    // for the parent's CreateChildHandles.
    if (handle_) {
      win->CreateHandle();
    }
  } else {
    controls_.push_back(control);
    control->Invalidate();
  }
  // The same notice carries LParam 1 on insert and 0 on removal.
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 1);
  if (control->Align() != alNone) {
    Realign();
  }
}

void TWinControl::RemoveControl(TControl* control) {
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 0);
  // Found by identity: a control on its way out no longer knows its kind.
  const auto win = std::find(windows_.begin(), windows_.end(), control);
  if (win != windows_.end()) {
    TWinControl* child = *win;
    if (!child->destroying_ && child->handle_) {
      child->DestroyHandle();
    }
    windows_.erase(win);
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), child), tabList_.end());
    // The parent form is told that the windowed child has left.
    if (TCustomForm* form = GetParentForm()) {
      form->ControlRemoved(child);
    }
  } else {
    control->Invalidate();
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  }
  control->parent_ = nullptr;
  // Removing any child reflows the remaining ones.
  Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->Parent()) {
    if (c == this) {
      return true;
    }
  }
  return false;
}

TControl* TWinControl::ControlAtPos(POINT pt, bool allowDisabled) const {
  // Searched last to first, so the topmost graphic child wins; windowed children are not searched
  // here. Each candidate is asked with CM_HITTEST in its own coordinates, so it can let a point
  // through.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (c->Visible() && (allowDisabled || c->Enabled()) && Contains(c->BoundsRect(), pt)) {
      const POINT local{pt.x - c->Left(), pt.y - c->Top()};
      if (c->Perform(CM_HITTEST, 0, PackPoint(local)) != 0) {
        return c;
      }
    }
  }
  return nullptr;
}

int TWinControl::TabOrder() const {
  if (!Parent()) {
    // Returns -1 when there is no parent, or when the control is not in the parent's tab list.
    return -1;
  }
  const auto& list = Parent()->tabList_;
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // A tab order read during loading is applied again here, once all siblings are in the parent's
  // list; -1 means none is pending.
  if (tabOrderWanted_ >= 0) {
    const int wanted = tabOrderWanted_;
    tabOrderWanted_ = -1;
    SetTabOrder(wanted);
  }
}

void TWinControl::SetTabOrder(int value) {
  if (HasState(csReading)) {
    tabOrderWanted_ = value;
  }
  if (!Parent()) {
    return;
  }
  auto& list = Parent()->tabList_;
  const auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) {
    return;
  }
  list.erase(it);
  const int count = static_cast<int>(list.size());
  // A value out of range, negative or past the end, puts the control last; e.g. with 3 other
  // controls, 7 becomes index 3.
  const int index = value < 0 || value > count ? count : value;
  list.insert(list.begin() + index, this);
}

void TWinControl::SetTabStop(bool value) {
  if (value == tabStop_) {
    return;
  }
  tabStop_ = value;
  if (handle_) {
    const LONG_PTR style = GetWindowLongPtr(handle_, GWL_STYLE);
    // The style bit is changed on the live window, so no recreation is needed.
    SetWindowLongPtr(handle_, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP)));
  }
  Perform(CM_TABSTOPCHANGED);
}

bool TWinControl::CanFocus() const {
  const TCustomForm* form = GetParentForm();
  if (!form) {
    return false;
  }
  // Every ancestor up to and including the form must be visible and enabled; a control outside any
  // form cannot take focus.
  for (const TWinControl* c = this; c; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) {
      return false;
    }
    if (c == form) {
      break;
    }
  }
  return true;
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

void TWinControl::SetFocus() {
  TCustomForm* form = GetParentForm();
  // Focus inside a form goes through the form, which sets and records the focused control.
  if (form && form != this) {
    form->FocusControl(this);
    return;
  }
  if (!CanFocus() && form != this) {
    throw std::runtime_error("Cannot focus a disabled or invisible window");
  }
  ::SetFocus(Handle());
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* child : tabList_) {
    // Depth-first in tab order: each child (if it is a tab stop) comes first, then its
    // descendants; e.g. A, A's children, then B.
    if (child->tabStop_) {
      list.push_back(child);
    }
    child->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> all;
  // Every windowed descendant, so that controls without TabStop can be
  // stepped over when checkTabStop asks for it.
  std::function<void(const TWinControl*)> collect = [&](const TWinControl* parent) {
    for (TWinControl* child : parent->tabList_) {
      all.push_back(child);
      collect(child);
    }
  };
  collect(this);
  if (all.empty()) {
    return nullptr;
  }
  const int count = static_cast<int>(all.size());
  int start = static_cast<int>(std::find(all.begin(), all.end(), current) - all.begin());
  // When current is not in the list, a forward search starts at the first entry and a backward one
  // at the last, because the first step wraps around.
  if (start == count) {
    start = forward ? count - 1 : 0;
  }
  int i = start;
  for (int step = 0; step < count; ++step) {
    // Wraps in both directions; count steps visit every entry once.
    i = forward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* candidate = all[static_cast<std::size_t>(i)];
    if (candidate == current) {
      continue;
    }
    // checkParent limits the candidates to direct children.
    if ((!checkTabStop || candidate->tabStop_) && (!checkParent || candidate->Parent() == this) &&
        candidate->CanFocus()) {
      return candidate;
    }
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  if (TWinControl* next = FindNextControl(current, forward, checkTabStop, false)) {
    next->SetFocus();
  }
}

RECT TWinControl::ClientRect() const {
  // With a live window, the window system's client size is used; before that, the control's own.
  if (handle_ && IsWindow(handle_)) {
    RECT r{};
    GetClientRect(handle_, &r);
    return r;
  }
  return TControl::ClientRect();
}

POINT TWinControl::ClientOrigin() const {
  if (handle_ && IsWindow(handle_)) {
    POINT p{0, 0};
    ::ClientToScreen(handle_, &p);
    return p;
  }
  return TControl::ClientOrigin();
}

bool TWinControl::Showing() const {
  if (handle_ && IsWindow(handle_)) {
    // A control without a window counts as not showing.
    return IsWindowVisible(handle_);
  }
  return false;
}

std::string TWinControl::Text() const {
  if (handle_ && IsWindow(handle_)) {
    return GetWindowTextString(handle_);
  }
  return text_;
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  // Without a window the fields change directly, and a size change realigns the children at once.
  if (!handle_ || !IsWindow(handle_)) {
    const bool resized = width != width_ || height != height_;
    TControl::SetBounds(left, top, width, height);
    if (resized) {
      Realign();
    }
    return;
  }
  // The window moves first; its WM_SIZE brings the bounds over, lays the
  // children out and raises OnResize with the new client area in place.
  SetWindowPos(handle_, HWND(), left, top, std::max(width, 0), std::max(height, 0), SWP_NOZORDER | SWP_NOACTIVATE);
  // Only a move that does not come from layout placement refreshes the anchor rules and asks for
  // alignment.
  if (!placingForLayout_) {
    UpdateAnchorRules();
    if (Align() != alNone) {
      RequestAlign();
    }
  }
}

void TWinControl::UpdateBounds() {
  if (!handle_) {
    return;
  }
  RECT r{};
  GetWindowRect(handle_, &r);
  // For a child window, the screen rectangle is mapped into the parent's client coordinates before
  // it is compared with the fields.
  if (HWND parent = GetParent(handle_); parent && (GetWindowLongPtr(handle_, GWL_STYLE) & WS_CHILD)) {
    MapWindowPoints(HWND(), parent, reinterpret_cast<POINT*>(&r), 2);
  }
  // Here the fields win: a window that differs from them is moved to match.
  if (r.left != left_ || r.top != top_ || r.right - r.left != width_ || r.bottom - r.top != height_) {
    SetWindowPos(handle_, HWND(), left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TWinControl::Broadcast(TMessage& message) {
  // A snapshot of the children, graphic ones first, so handlers that add or remove children do not
  // disturb the walk.
  const std::vector<TControl*> children = [this] {
    std::vector<TControl*> all(controls_.begin(), controls_.end());
    all.insert(all.end(), windows_.begin(), windows_.end());
    return all;
  }();
  for (TControl* child : children) {
    // One record for all, as a handler may leave more than a Result in it.
    if (child->WindowProc) {
      child->WindowProc(message);
    } else {
      message.Result = child->Perform(message.Msg, message.WParam, message.LParam);
    }
    // The first child to answer non-zero ends the broadcast, so one dialog key is taken by one
    // control only.
    if (message.Result != 0) {
      return;
    }
  }
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
  auto it = controls_.begin();
  if (first) {
    // Painting may start at a given child and cover it and the children above it; an unknown child
    // means all of them.
    it = std::find(controls_.begin(), controls_.end(), first);
    if (it == controls_.end()) {
      it = controls_.begin();
    }
  }
  RECT clip{};
  // Without a clip box, every visible child that is not empty is painted.
  const bool haveClip = GetClipBox(dc, &clip) != 0;
  const std::vector<TControl*> list(it, controls_.end());
  for (TControl* c : list) {
    if (!c->Visible()) {
      continue;
    }
    const RECT r = c->BoundsRect();
    const bool meets = r.left < clip.right && clip.left < r.right && r.top < clip.bottom && clip.top < r.bottom;
    if (r.right <= r.left || r.bottom <= r.top || (haveClip && !meets)) {
      continue;
    }
    // Each child paints in its own coordinates, clipped to its rectangle;
    // the DC's state is the parent's again afterwards.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    OffsetViewportOrgEx(dc, r.left, r.top, nullptr);
    // The DC travels in WParam; the child paints with its origin at 0,0.
    c->Perform(WM_PAINT, static_cast<WPARAM>(dc.Bits()), 0);
    RestoreDC(dc, saved);
  }
}

void TWinControl::Invalidate() {
  if (handle_) {
    // The background is erased only for controls that are not csOpaque.
    InvalidateRect(handle_, nullptr, !(controlStyle_ & csOpaque));
  }
}

void TWinControl::Update() {
  if (handle_) {
    UpdateWindow(handle_);
  }
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::Realign() { RealignFor(nullptr); }

void TWinControl::RealignFor(TControl* control) {
  // A realign requested while one is already running is dropped, so children moved by
  // AlignControls do not start a nested alignment.
  if (aligning_) {
    return;
  }
  RECT r = ClientRect();
  // AdjustClientRect lets a control reserve a frame, as the panel does for its bevels.
  AdjustClientRect(r);
  aligning_ = true;
  // aligning_ is reset even when a placement throws.
  try {
    AlignControls(control, r);
  } catch (...) {
    aligning_ = false;
    throw;
  }
  aligning_ = false;
}

void TWinControl::AlignControls(TControl* control, RECT& rect) {
  // Anchors work against the full client size, not the adjusted rectangle.
  const RECT client = ClientRect();
  const SIZE size{client.right - client.left, client.bottom - client.top};
  std::vector<TControl*> all(controls_.begin(), controls_.end());
  all.insert(all.end(), windows_.begin(), windows_.end());
  for (TControl* c : all) {
    if (c->Align() == alNone) {
      ApplyAnchors(*c, size);
    }
  }
  // Each kind takes its edge of what is left, in this order; among the
  // controls of one kind, the one nearer that edge goes first.
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> list;
    for (TControl* c : all) {
      if (c->Align() == kind && c->Visible()) {
        list.push_back(c);
      }
    }
    // Nearer the edge first; on a tie the control just placed or aligned
    // goes first, so it lands where it was put.
    auto key = [kind](const TControl* c) {
      switch (kind) {
        case alTop:
          return c->Top();
        case alBottom:
          // Bottom and right sort by the negated far edge, so the control reaching furthest toward
          // that edge goes first.
          return -(c->Top() + c->Height());
        case alLeft:
          return c->Left();
        case alRight:
          return -(c->Left() + c->Width());
        default:
          return 0;
      }
    };
    std::stable_sort(list.begin(), list.end(), [&](const TControl* a, const TControl* b) {
      if (key(a) != key(b)) {
        return key(a) < key(b);
      }
      return a == control && b != control;
    });
    for (TControl* c : list) {
      // What is left is clamped at 0 in width and height, so once the space is used up, placements
      // get zero size rather than negative size.
      const int w = std::max(0, static_cast<int>(rect.right - rect.left));
      const int h = std::max(0, static_cast<int>(rect.bottom - rect.top));
      RECT place{};
      switch (kind) {
        case alTop:
          place = {rect.left, rect.top, rect.left + w, rect.top + c->Height()};
          rect.top += c->Height();
          break;
        case alBottom:
          place = {rect.left, rect.bottom - c->Height(), rect.left + w, rect.bottom};
          rect.bottom -= c->Height();
          break;
        case alLeft:
          place = {rect.left, rect.top, rect.left + c->Width(), rect.top + h};
          rect.left += c->Width();
          break;
        case alRight:
          place = {rect.right - c->Width(), rect.top, rect.right, rect.top + h};
          rect.right -= c->Width();
          break;
        default:
          place = {rect.left, rect.top, rect.left + w, rect.top + h};
          break;
      }
      c->PlaceForLayout(place);
    }
  }
}

bool TWinControl::RouteMouseToGraphicChild(TMessage& message) {
  if (!IsMouseMessage(message.Msg)) {
    return false;
  }
  TControl* target = nullptr;
  TControl* captured = ControlRegistry::CaptureControl();
  const POINT pt = PointOf(message.LParam);
  // A captured graphic child gets every mouse message while the capture lasts. When something else
  // holds the capture, graphic children here get nothing.
  if (captured && captured->Parent() == this) {
    target = captured;
  } else if (!captured) {
    target = ControlAtPos(pt);
  }
  if (message.Msg == WM_MOUSEMOVE) {
    // Every mouse move updates which control the mouse is over, even when the window itself is the
    // target.
    TrackMouseControl(target ? target : this);
  }
  if (!target) {
    return false;
  }
  const POINT local{pt.x - target->Left(), pt.y - target->Top()};
  // The point is rewritten into the child's coordinates; e.g. 30,40 over a child at 10,10 becomes
  // 20,30.
  message.Result = target->Perform(message.Msg, message.WParam, PackPoint(local));
  return true;
}

void TWinControl::TrackMouseControl(TControl* target) {
  TControl* previous = ControlRegistry::MouseControl();
  // The registry names the new control before the old one is sent its leave; the leave always
  // comes before the enter.
  if (previous != target) {
    ControlRegistry::SetMouseControl(target);
    if (previous) {
      previous->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(previous));
    }
    // The enter may have been answered by something that freed target.
    if (ControlRegistry::MouseControl() == target) {
      target->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(target));
    }
  }
  // One leave message when the mouse goes out of this window.
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_LEAVE;
  tme.hwndTrack = handle_;
  // Requested on every mouse move, so that WM_MOUSELEAVE arrives when the pointer leaves this
  // window.
  TrackMouseEvent(&tme);
}

bool TWinControl::ReflectNotification(TMessage& message) {
  HWND from;
  switch (message.Msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      // For these messages the sending child's window comes in LParam.
      from = HWND::FromBits(static_cast<std::uintptr_t>(message.LParam));
      break;
    case WM_NOTIFY:
      if (!message.LParam) {
        return false;
      }
      from = reinterpret_cast<const NMHDR*>(message.LParam)->hwndFrom;
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
      // Menu items have no child window to reflect to.
      if (!item || item->CtlType == ODT_MENU) {
        return false;
      }
      from = item->hwndItem;
      break;
    }
    case WM_MEASUREITEM: {
      const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(message.LParam);
      if (!item || item->CtlType == ODT_MENU || !handle_) {
        return false;
      }
      // WM_MEASUREITEM carries only the id, so the child is found by its id among this window's
      // children.
      from = GetDlgItem(handle_, static_cast<int>(item->CtlID));
      break;
    }
    default:
      return false;
  }
  TWinControl* child = FindControl(from);
  // A message is reflected only to a different framework control.
  if (!child || child == this) {
    return false;
  }
  // The child gets the message back as CN_BASE plus its number (WM_COMMAND becomes CN_COMMAND),
  // and its answer goes to the sender.
  message.Result = child->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
  return true;
}

void TWinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_SETFOCUS:
      if (TCustomForm* form = GetParentForm(); form && form != this) {
        // Whenever a window inside a form gains focus, the form records it as the focused control.
        form->SetFocusedControl(this);
      }
      break;
    case WM_MOUSELEAVE:
      // A leave for this window ends the hover, whether it was on this window or on one of its
      // graphic children.
      if (TControl* mouse = ControlRegistry::MouseControl(); mouse && (mouse == this || mouse->Parent() == this)) {
        ControlRegistry::SetMouseControl(nullptr);
        mouse->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(mouse));
      }
      break;
    default:
      // A mouse message that a graphic child has answered goes no further.
      if (RouteMouseToGraphicChild(message)) {
        return;
      }
      break;
  }
  TControl::WndProc(message);
}

void TWinControl::PaintWindow(HDC dc) {
  // A window of a standard class paints itself; a framework window has
  // nothing of its own beyond the erased background.
  if (defWndProc_ && defWndProc_ != DefWindowProc) {
    // The standard procedure paints into the DC it is given.
    TMessage paint{WM_PAINT, static_cast<WPARAM>(dc.Bits()), 0, 0};
    DefaultHandler(paint);
  }
}

void TWinControl::PaintHandler(TMessage& message) {
  HDC dc = HDC::FromBits(message.WParam);
  PAINTSTRUCT ps;
  if (!dc) {
    // A DC passed in WParam is painted as given; otherwise a paint cycle is begun here and is
    // always ended, even when an exception is thrown.
    dc = BeginPaint(handle_, &ps);
  }
  try {
    const int saved = SaveDC(dc);
    // What the graphic children cover (opaque ones) the window need not paint.
    for (TControl* c : controls_) {
      if (c->Visible() && (c->ControlStyle() & csOpaque)) {
        const RECT r = c->BoundsRect();
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
      }
    }
    PaintWindow(dc);
    // The clip is restored before the graphic children paint, so their own areas get drawn.
    RestoreDC(dc, saved);
    PaintControls(dc, nullptr);
  } catch (...) {
    if (!message.WParam) {
      EndPaint(handle_, &ps);
    }
    throw;
  }
  if (!message.WParam) {
    EndPaint(handle_, &ps);
  }
}

bool TWinControl::WantsKey(unsigned short key) {
  if (!handle_) {
    return false;
  }
  // A control can claim a key by answering CM_WANTSPECIALKEY; otherwise the window's dialog code
  // decides.
  if (Perform(CM_WANTSPECIALKEY, key, 0) != 0) {
    return true;
  }
  const LRESULT code = SendMessage(handle_, WM_GETDLGCODE, key, 0);
  if (code & DLGC_WANTALLKEYS) {
    return true;
  }
  // Tab and the arrow keys each need their own dialog-code bit; any other key is not wanted.
  switch (key) {
    case VK_TAB:
      return (code & DLGC_WANTTAB) != 0;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return (code & DLGC_WANTARROWS) != 0;
    default:
      return false;
  }
}

bool TWinControl::IsDialogKey(unsigned short key) {
  // Only navigation keys can be dialog keys, and only when the control does not want them; the
  // form then decides through CM_DIALOGKEY.
  switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      break;
    default:
      return false;
  }
  if (WantsKey(key)) {
    return false;
  }
  TCustomForm* form = GetParentForm();
  if (!form) {
    return false;
  }
  return form->Perform(CM_DIALOGKEY, key, 0) != 0;
}

bool TWinControl::DoKeyDown(unsigned short& key, TShiftState shift) {
  TCustomForm* form = GetParentForm();
  // With KeyPreview on, the form sees the key first and can take it. OnKeyDown comes next and
  // takes the key by setting it to 0.
  if (form && form != this && form->KeyPreview() && form->DoKeyDown(key, shift)) {
    return true;
  }
  if (OnKeyDown) {
    OnKeyDown(this, key, shift);
  }
  return key == 0;
}

bool TWinControl::DoKeyPress(std::string& key) {
  TCustomForm* form = GetParentForm();
  if (form && form != this && form->KeyPreview() && form->DoKeyPress(key)) {
    return true;
  }
  if (OnKeyPress) {
    OnKeyPress(this, key);
  }
  // An emptied key means the press was handled.
  return key.empty();
}

bool TWinControl::DoKeyUp(unsigned short& key, TShiftState shift) {
  TCustomForm* form = GetParentForm();
  if (form && form != this && form->KeyPreview() && form->DoKeyUp(key, shift)) {
    return true;
  }
  if (OnKeyUp) {
    OnKeyUp(this, key, shift);
  }
  return key == 0;
}

namespace {

std::string CharToUtf8(WPARAM code) {
  std::string out;
  const auto c = static_cast<std::uint32_t>(code);
  // Encodes a code point as 1 to 4 UTF-8 bytes; e.g. 0xE9 becomes C3 A9.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The code point of one UTF-8 character, or -1 when it is not exactly one.
long Utf8ToChar(const std::string& s) {
  if (s.empty()) {
    return -1;
  }
  const auto b0 = static_cast<unsigned char>(s[0]);
  // The lead byte gives the length: 110xxxxx means two bytes, 1110xxxx three, 11110xxx four. A
  // lone continuation byte, or a string of any other length, gives -1.
  std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
  if (len == 0 || len != s.size()) {
    return -1;
  }
  // E.g. C3 A9 gives (3 << 6) | 0x29 = 0xE9.
  long c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t i = 1; i < len; ++i) {
    c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  }
  return c;
}

}  // namespace

void TWinControl::HandleKey(TMessage& message) {
  switch (message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      auto key = static_cast<unsigned short>(message.WParam);
      dialogKeyTaken_ = false;
      // Only WM_KEYDOWN can be a dialog key. The flag is cleared on every key down, so a stale one
      // cannot swallow a later character.
      if (message.Msg == WM_KEYDOWN && IsDialogKey(key)) {
        dialogKeyTaken_ = true;  // its WM_CHAR (Tab, Enter, Esc) is not typed
        return;
      }
      if (DoKeyDown(key, KeyboardShiftState())) {
        return;
      }
      // A handler may change the key; the changed key goes on to the standard procedure.
      message.WParam = key;
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      auto key = static_cast<unsigned short>(message.WParam);
      if (DoKeyUp(key, KeyboardShiftState())) {
        return;
      }
      message.WParam = key;
      break;
    }
    case WM_CHAR: {
      // The character that follows a dialog key is swallowed once.
      if (dialogKeyTaken_ && (message.WParam == '\t' || message.WParam == '\r' || message.WParam == 0x1B)) {
        dialogKeyTaken_ = false;
        return;
      }
      std::string key = CharToUtf8(message.WParam);
      // OnKeyPress works on UTF-8 and may replace the character; anything that is not then exactly
      // one character is dropped.
      if (DoKeyPress(key)) {
        return;
      }
      const long c = Utf8ToChar(key);
      if (c < 0) {
        return;
      }
      message.WParam = static_cast<WPARAM>(c);
      // A control that does not take typing lets the form try its mnemonics.
      if (!handle_ || !(SendMessage(handle_, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS)) {
        if (TCustomForm* form = GetParentForm(); form && form->Perform(CM_DIALOGCHAR, message.WParam, 0) != 0) {
          return;
        }
      }
      break;
    }
    case WM_SYSCHAR:
      // System characters always go to the form's mnemonics first, with LParam 1.
      if (TCustomForm* form = GetParentForm(); form && form->Perform(CM_DIALOGCHAR, message.WParam, 1) != 0) {
        return;
      }
      break;
    default:
      break;
  }
  DefaultHandler(message);
}

void TWinControl::DoEnter() {
  if (OnEnter) {
    OnEnter(this);
  }
}

void TWinControl::DoExit() {
  if (OnExit) {
    OnExit(this);
  }
}

void TWinControl::VisibleChanging() {}

void TWinControl::UpdateShowing() {
  if (!handle_) {
    // Without a window, becoming visible under a parent that has one creates the window; otherwise
    // creation waits for the parent.
    if (Visible() && Parent() && Parent()->HandleAllocated()) {
      CreateHandle();
    }
    return;
  }
  Perform(CM_SHOWINGCHANGED);
}

void TWinControl::SetZOrder(bool toTop) {
  if (!Parent()) {
    return;
  }
  auto& list = Parent()->windows_;
  const auto it = std::find(list.begin(), list.end(), this);
  // The control moves to the end of windows_ for the top, or the front for the bottom, matching
  // the window's new place.
  if (it != list.end()) {
    list.erase(it);
    if (toTop) {
      list.push_back(this);
    } else {
      list.insert(list.begin(), this);
    }
  }
  if (handle_) {
    SetWindowPos(handle_, toTop ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void TWinControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      // A standard-class window with no graphic children paints itself; otherwise PaintHandler
      // paints the window and then its graphic children.
      if (controls_.empty() && defWndProc_ != DefWindowProc && defWndProc_) {
        DefaultHandler(message);
      } else {
        PaintHandler(message);
      }
      return;
    case WM_ERASEBKGND: {
      // An opaque framework window skips erasing, since it paints all of its area.
      if ((controlStyle_ & csOpaque) && defWndProc_ == DefWindowProc) {
        message.Result = 1;
        return;
      }
      if (defWndProc_ != DefWindowProc && defWndProc_) {
        DefaultHandler(message);
        return;
      }
      const HDC dc = HDC::FromBits(message.WParam);
      RECT r{};
      GetClientRect(handle_, &r);
      // Otherwise the client area is filled with the control's colour, using a brush made and
      // freed on each erase.
      const HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
      FillRect(dc, &r, brush);
      DeleteObject(brush);
      message.Result = 1;
      return;
    }
    case WM_SETCURSOR:
      // Applies only to this window's client area. The screen cursor comes first, then the cursor
      // of the graphic child under the mouse, then this control's; if all are crDefault, the
      // standard procedure decides.
      if (HWND::FromBits(message.WParam) == handle_ && static_cast<short>(message.LParam & 0xFFFF) == HTCLIENT) {
        TCursor cursor = Screen().Cursor();
        if (cursor == crDefault) {
          POINT pt{};
          GetCursorPos(&pt);
          TControl* under = ControlAtPos(ScreenToClient(pt));
          cursor = under ? under->Cursor() : Cursor();
          if (cursor == crDefault) {
            cursor = Cursor();
          }
        }
        if (cursor != crDefault) {
          ::SetCursor(Screen().Cursors(cursor));
          message.Result = 1;
          return;
        }
      }
      DefaultHandler(message);
      return;
    case WM_SIZE:
    case WM_MOVE: {
      DefaultHandler(message);
      // A minimised window keeps its last bounds.
      if (!handle_ || IsIconic(handle_)) {
        return;
      }
      RECT r{};
      GetWindowRect(handle_, &r);
      if (GetWindowLongPtr(handle_, GWL_STYLE) & WS_CHILD) {
        if (HWND parent = GetParent(handle_)) {
          MapWindowPoints(HWND(), parent, reinterpret_cast<POINT*>(&r), 2);
        }
      }
      // Here the window is the source: the fields take its bounds. WM_SIZE realigns the children,
      // and raises Resize only on a real change of size.
      const bool resized = r.right - r.left != width_ || r.bottom - r.top != height_;
      left_ = r.left;
      top_ = r.top;
      width_ = r.right - r.left;
      height_ = r.bottom - r.top;
      if (message.Msg == WM_SIZE) {
        Realign();
        if (resized) {
          Resize();
        }
      }
      return;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      DefaultHandler(message);
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
      HandleKey(message);
      return;
    case WM_NCDESTROY:
      DefaultHandler(message);
      // The last message for the window unbinds it from the control.
      RemoveProp(handle_, ControlProp);
      handle_ = HWND();
      return;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      // Notifications from framework children are reflected back to them; all others go to the
      // standard procedure.
      if (!ReflectNotification(message)) {
        DefaultHandler(message);
      }
      return;
    case WM_GETTEXTLENGTH:
    case WM_GETTEXT:
    case WM_SETTEXT:
      DefaultHandler(message);
      return;
    case CM_SHOWINGCHANGED:
      if (handle_) {
        // Only a control that has a parent is shown by this message.
        const bool show = Visible() && (Parent() != nullptr);
        SetWindowPos(
            handle_, HWND(), 0, 0, 0, 0,
            SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
      }
      return;
    case CM_VISIBLECHANGED:
      UpdateShowing();
      return;
    case CM_ENABLEDCHANGED:
      if (handle_) {
        EnableWindow(handle_, Enabled());
      }
      return;
    case CM_COLORCHANGED:
      Invalidate();
      // Loops over copies, so children reacting to the parent's change cannot disturb the lists
      // being walked.
      for (TControl* c : std::vector<TControl*>(controls_.begin(), controls_.end())) {
        c->Perform(CM_PARENTCOLORCHANGED);
      }
      for (TWinControl* c : std::vector<TWinControl*>(windows_)) {
        c->Perform(CM_PARENTCOLORCHANGED);
      }
      return;
    case CM_FONTCHANGED:
      if (handle_) {
        // The window's font follows the control's; then the children are told, so that those using
        // the parent's font can update.
        SendMessage(handle_, WM_SETFONT, static_cast<WPARAM>(Font().Handle().Bits()), 0);
      }
      Invalidate();
      for (TControl* c : std::vector<TControl*>(controls_.begin(), controls_.end())) {
        c->Perform(CM_PARENTFONTCHANGED);
      }
      for (TWinControl* c : std::vector<TWinControl*>(windows_)) {
        c->Perform(CM_PARENTFONTCHANGED);
      }
      return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      // Dialog keys and characters are offered to each child in turn until one answers.
      Broadcast(message);
      return;
    case CM_ENTER:
      DoEnter();
      return;
    case CM_EXIT:
      DoExit();
      return;
    default:
      TControl::Dispatch(message);
      return;
  }
}

void TWinControl::DefaultHandler(TMessage& message) {
  if (!handle_) {
    // Without a window, TControl's default handling applies.
    TControl::DefaultHandler(message);
    return;
  }
  message.Result =
      CallWindowProc(defWndProc_ ? defWndProc_ : DefWindowProc, handle_, message.Msg, message.WParam, message.LParam);
}

const TClassInfo& TWinControl::StaticClassInfo() {
  static const TClassInfo info = [] {
    // Built once, on the first call; adds the tab and key properties to those of TControl.
    TClassInfo c("TWinControl", &TControl::StaticClassInfo());
    c.AddProperty(IntegerProperty<TWinControl>("TabOrder", &TWinControl::SetTabOrder));
    c.AddProperty(BooleanProperty<TWinControl>("TabStop", &TWinControl::SetTabStop));
    c.AddProperty(EventProperty<TWinControl, TKeyEvent>("OnKeyDown", &TWinControl::SetOnKeyDown));
    c.AddProperty(EventProperty<TWinControl, TKeyPressEvent>("OnKeyPress", &TWinControl::SetOnKeyPress));
    c.AddProperty(EventProperty<TWinControl, TKeyEvent>("OnKeyUp", &TWinControl::SetOnKeyUp));
    c.AddProperty(EventProperty<TWinControl, TNotifyEvent>("OnEnter", &TWinControl::SetOnEnter));
    c.AddProperty(EventProperty<TWinControl, TNotifyEvent>("OnExit", &TWinControl::SetOnExit));
    return c;
  }();
  return info;
}
