#pragma once

#include "platform/window/WindowTypes.h"

class TControl;
class TWinControl;

// The process-wide state of the controls, kept in one place: which control
// has the mouse captured, which one the mouse is over, and which control is
// creating its window right now (its first messages arrive before
// CreateWindowEx returns the handle). Every pointer here is cleared when its
// control goes.
namespace ControlRegistry {

TControl* CaptureControl();
// Captures the mouse for control (through its window, or its parent's for a
// graphic control); null releases it.
void SetCaptureControl(TControl* control);

TControl* MouseControl();
void SetMouseControl(TControl* control);

TWinControl* CreationControl();
void SetCreationControl(TWinControl* control);

// Clears every reference to control; called as it is destroyed.
void Forget(TControl* control);

}  // namespace ControlRegistry
