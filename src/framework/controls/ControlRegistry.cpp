/*
 * Holds the capture, mouse and creation pointers in one function-local static that every accessor
 * reaches through State. Capture is checked against the platform each time it is read. Setting it
 * goes through the control's window, or through the parent's window for a graphic control. Forget
 * clears every slot that still names a control being destroyed.
 */
#include "framework/controls/ControlRegistry.h"

#include "framework/controls/WinControl.h"

namespace {

struct Registry {
  TControl* Capture = nullptr;
  TControl* Mouse = nullptr;
  TWinControl* Creating = nullptr;
};

Registry& State() {
  static Registry registry;
  return registry;
}

}  // namespace

namespace ControlRegistry {

TControl* CaptureControl() {
  Registry& r = State();
  // The platform may have taken the capture away (a menu, a disabled window).
  if (r.Capture) {
    TWinControl* window = dynamic_cast<TWinControl*>(r.Capture);
    if (!window) {
      window = r.Capture->Parent();
    }
    // If the hosting window has no handle, or the platform's capture belongs to another window,
    // the pointer is stale; it is dropped so callers get null.
    if (!window || !window->HandleAllocated() || GetCapture() != window->Handle()) {
      r.Capture = nullptr;
    }
  }
  return r.Capture;
}

void SetCaptureControl(TControl* control) {
  Registry& r = State();
  if (!control) {
    // ReleaseCapture is called only when this registry held a control.
    const bool held = r.Capture != nullptr;
    r.Capture = nullptr;
    if (held) {
      ReleaseCapture();
    }
    return;
  }
  TWinControl* window = dynamic_cast<TWinControl*>(control);
  if (!window) {
    window = control->Parent();
  }
  // Without a window handle there is nothing to capture through, so the request is ignored and any
  // earlier capture control is kept.
  if (!window || !window->HandleAllocated()) {
    return;
  }
  r.Capture = control;
  SetCapture(window->Handle());
}

TControl* MouseControl() { return State().Mouse; }
void SetMouseControl(TControl* control) { State().Mouse = control; }

TWinControl* CreationControl() { return State().Creating; }
void SetCreationControl(TWinControl* control) { State().Creating = control; }

void Forget(TControl* control) {
  Registry& r = State();
  if (r.Capture == control) {
    r.Capture = nullptr;
  }
  if (r.Mouse == control) {
    r.Mouse = nullptr;
  }
  if (r.Creating == control) {
    r.Creating = nullptr;
  }
}

}  // namespace ControlRegistry
