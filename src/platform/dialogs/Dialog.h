#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/dialogs/MessageBoxModel.h"
#include "platform/window/WindowApi.h"

// The dialog manager: windows of class "#32770" built from a template of
// child controls, their keyboard interface (Tab, arrows within groups, the
// default button, Esc, mnemonics) and the modal run.

using INT_PTR = std::intptr_t;
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// The dialog class's name.
inline constexpr const char* WC_DIALOG = "#32770";

constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

// Dialog styles.
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_CENTER = 0x0800;

// Window extra bytes of a dialog.
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = 8;
constexpr int DWLP_USER = 16;
constexpr int DLGWINDOWEXTRA = 32;  // the last slot is the manager's own

// One control of a template, in the dialog's client coordinates (pixels).
struct DialogItem {
  std::string ClassName;
  std::string Text;
  DWORD Style = WS_VISIBLE;  // WS_CHILD is always added
  DWORD ExStyle = 0;
  int Id = 0;
  RECT Rect;
};

// A dialog: Size is the client area; Position the window's top left
// (ignored with DS_CENTER, which centres the window on the work area).
struct DialogTemplate {
  DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD ExStyle = 0;
  std::string Title;
  POINT Position;
  SIZE Size{200, 100};
  std::vector<DialogItem> Items;
};

// Creates the dialog and its controls through CreateWindowEx, sends
// WM_INITDIALOG (focus to the first tab stop unless the procedure answers
// false) and shows it when the template says WS_VISIBLE. Null on failure.
HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& tmpl, HWND owner, DLGPROC proc,
                               LPARAM initParam);
// Runs the dialog modally with the owner disabled; answers EndDialog's value,
// 0 when WM_QUIT ended it (posted again for the outer loop), -1 when it could
// not be created or no message can arrive any more.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate& tmpl, HWND owner, DLGPROC proc,
                               LPARAM initParam);
bool EndDialog(HWND dialog, INT_PTR result);

// The dialog class's procedure: calls the dialog procedure, then does the
// default handling of what it left.
LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Handles `msg` as the dialog's keyboard interface when it is meant for the
// dialog or one of its controls (dispatching it either way); false otherwise.
bool IsDialogMessage(HWND dialog, MSG* msg);

HWND GetNextDlgTabItem(HWND dialog, HWND control, bool previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, bool previous);
bool SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int maxCount);
std::string GetDlgItemTextString(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);

// Registers "#32770" with the current window system when it is not there yet.
bool EnsureDialogClass();
