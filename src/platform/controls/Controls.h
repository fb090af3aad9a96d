#pragma once

#include "platform/Handles.h"
#include "platform/Types.h"

// The standard control classes and the messages they share with their
// parents, with the platform's documented values. RegisterControlClasses
// registers every class on the current window system (once; later calls
// answer true without doing anything).

constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;

constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;

// EM_SETMARGINS / EM_GETMARGINS sides.
constexpr WPARAM EC_LEFTMARGIN = 0x0001;
constexpr WPARAM EC_RIGHTMARGIN = 0x0002;

// Class names as GetClassName reports them.
constexpr const char* EditClassName = "edit";
constexpr const char* ScrollBarClassName = "scrollbar";
constexpr const char* ButtonClassName = "button";
constexpr const char* StaticClassName = "static";
constexpr const char* ListBoxClassName = "listbox";
constexpr const char* ComboBoxClassName = "combobox";
constexpr const char* ComboListClassName = "combolbox";

bool RegisterControlClasses();

// The window procedures, for programs that subclass or wrap the classes.
LRESULT EditWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
