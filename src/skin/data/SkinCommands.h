#pragma once

#include "framework/controls/Message.h"
#include "platform/Handles.h"
#include "platform/Types.h"
#include "skin/data/SkinCommandCodes.h"

class TControl;

// The one window message through which the skin engine's parts talk. Its
// identifier is fixed, whatever the registration under its name answers, so
// that every part (and every copy of the engine in the process) agrees on it.
constexpr UINT SM_SKINCMD = 0xA100;
inline constexpr const char* SkinCommandMessageName = "SM_SKINCMD";

// Registers the message under its name once; later calls only count. Each
// call is matched by one ReleaseSkinCommands. Registration needs a current
// window system; without one it is tried again on the next call.
void InitSkinCommands();
void ReleaseSkinCommands();
// How many users the registration has now.
int SkinCommandUsers();

// The encoding: the command in the high word of wParam, a small argument
// (0 or 1) in the low word; lParam carries the argument proper.
constexpr WPARAM SkinCommandWParam(WORD command, WORD low = 0) { return MAKEWPARAM(low, command); }
constexpr WORD SkinCommandOf(WPARAM wParam) { return HIWORD(wParam); }
constexpr WORD SkinCommandArgOf(WPARAM wParam) { return LOWORD(wParam); }
inline bool IsSkinCommand(const TMessage& message, WORD command) {
  return message.Msg == SM_SKINCMD && SkinCommandOf(message.WParam) == command;
}

// A plain synchronous send; 0 when the window does not exist.
LRESULT SendSkinCommand(HWND hwnd, WORD command, LPARAM lParam, WORD low = 0);

// A control without a window gets the command straight in its message
// handler; a windowed control gets it through its window, only while the
// window exists and the control is not being destroyed (otherwise 0).
LRESULT PerformSkinCommand(TControl* control, WORD command, LPARAM lParam, WORD low = 0);

// A query: true when the control's handler answered by setting the
// message's lParam to 1 or, failing that, its window answered 1.
bool AskControl(TControl* control, WORD command);
// A query to a window: true when it answers exactly 1. A null handle gets
// nothing and answers false.
bool AskWindow(HWND hwnd, WORD command);

// Tells the form the control sits on that the control changed, so the
// form's skin can repaint that part of it (command 25, lParam the control).
void NotifyFormControlChanged(TControl* control);

// How a query is answered: lParam 1 for AskControl, and the Result 1 that
// windows and forms answer with.
inline void AnswerSkinQuery(TMessage& message, bool yes) {
  if (yes) {
    message.LParam = 1;
    message.Result = 1;
  }
}
