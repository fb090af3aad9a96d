/*
 * Declares the pointer and integer aliases, callback signatures, records and constants that window
 * procedures, hooks and the window functions exchange. Records passed by pointer carry their
 * handles as HWND, HMENU or HICON values and their plain numbers default to zero. Records with a
 * size field fill it with their own size. The constants are grouped by the call that reads them:
 * ShowWindow, SetWindowPos, GetWindowLong, GetClassLong, GetWindow, TrackMouseEvent,
 * AnimateWindow, hooks and GetLastError.
 */
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Handles.h"
#include "platform/Types.h"

// Records and callback types of the window half of the platform.
using HANDLE = void*;
using HINSTANCE = void*;
using LPCSTR = const char*;
using LONG_PTR = std::intptr_t;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, std::uintptr_t, DWORD);

// The timer resolution: shorter intervals run at this one, as on the
// platform. Waking a thousand times a second costs a tenth of a core in
// scheduling alone; programs ask for "1 ms" meaning "as fast as allowed".
constexpr UINT USER_TIMER_MINIMUM = 10;
// The largest positive 32-bit signed value.
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;
using HOOKPROC = LRESULT (*)(int code, WPARAM, LPARAM);
using WNDENUMPROC = bool (*)(HWND, LPARAM);

// Small integer resources (stock cursors) travel in a name pointer.
inline LPCSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }
// True when every bit above the low 16 is zero: MAKEINTRESOURCE(32512) shifts to 0 and passes,
// while a real string pointer above 65535 fails. A null name also passes.
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

// A child window's identifier travels in the menu argument of CreateWindowEx.
constexpr HMENU ControlIdAsMenu(int id) { return HMENU::FromBits(static_cast<std::uint32_t>(id)); }

// The same fields as WNDCLASSEX, without cbSize and hIconSm.
struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
};

struct WNDCLASSEX {
  // Defaults to the record's own size, so a default-constructed record already carries the size
  // field.
  UINT cbSize = sizeof(WNDCLASSEX);
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
  HICON hIconSm;
};

// Passed with window creation. lpCreateParams carries the caller's creation parameter. The fields
// run size before position and y before x.
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu;
  HWND hwndParent;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  LPCSTR lpszName = nullptr;
  LPCSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// The lParam of an HCBT_CREATEWND call to a WH_CBT hook. lpcs points at the creation record of the
// window being made.
struct CBT_CREATEWND {
  CREATESTRUCT* lpcs = nullptr;
  HWND hwndInsertAfter;
};

struct CBTACTIVATESTRUCT {
  bool fMouse = false;
  HWND hWndActive;
};

// flags holds a combination of the SWP_ bits below.
struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
};

struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos = nullptr;
};

// Each POINT here holds a size or position as x and y, e.g. ptMinTrackSize.x is a minimum width.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct STYLESTRUCT {
  DWORD styleOld = 0;
  DWORD styleNew = 0;
};

struct MSG {
  HWND hwnd;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

// dwFlags combines TME_ bits.
struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack;
  DWORD dwHoverTime = 0;
};

struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = 0;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};

// Special insert-after values of SetWindowPos.
inline constexpr HWND HWND_TOP = HWND();
// HWND_TOP is the all-zero handle and HWND_BOTTOM has the bits 1. TOPMOST is all ones (-1 as two's
// complement) and NOTOPMOST is all ones but the lowest bit (-2).
inline constexpr HWND HWND_BOTTOM = HWND::FromBits(1);
inline constexpr HWND HWND_TOPMOST = HWND::FromBits(~std::uintptr_t{0});
inline constexpr HWND HWND_NOTOPMOST = HWND::FromBits(~std::uintptr_t{1});

// 0x80000000 converted to int is the most negative 32-bit int, -2147483648.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
// SW_NORMAL repeats SW_SHOWNORMAL's value, and SW_MAXIMIZE repeats SW_SHOWMAXIMIZED's. A switch
// can list only one name of each pair, since duplicate case labels do not compile.
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;
constexpr int SW_FORCEMINIMIZE = 11;

// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x0001;
// Each flag is a distinct bit, so flags combine with |: SWP_NOSIZE | SWP_NOMOVE is 0x3.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
constexpr UINT SWP_NOSENDCHANGING = 0x0400;
constexpr UINT SWP_DEFERERASE = 0x2000;
constexpr UINT SWP_ASYNCWINDOWPOS = 0x4000;

// Window long indexes.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
// Indexes are negative, keeping them apart from the non-negative byte offsets into a window's
// cbWndExtra bytes.
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_USERDATA = -21;
constexpr int GWLP_ID = -12;
// The GWL_ names are aliases of the GWLP_ ones.
constexpr int GWL_WNDPROC = GWLP_WNDPROC;
constexpr int GWL_USERDATA = GWLP_USERDATA;
constexpr int GWL_ID = GWLP_ID;

// Class long indexes.
constexpr int GCL_STYLE = -26;
constexpr int GCLP_WNDPROC = -24;
// -12 is also GWLP_ID. Class indexes go to the class functions and window indexes to the window
// functions, so the shared value does not clash.
constexpr int GCLP_HCURSOR = -12;
constexpr int GCLP_HICON = -14;
constexpr int GCLP_HBRBACKGROUND = -10;
constexpr int GCL_CBWNDEXTRA = -18;

// GetWindow relations and GetAncestor kinds.
constexpr UINT GW_HWNDFIRST = 0;
// GW_ relations are plain values to pick one of, not bits. The GA_ kinds start at 1.
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
constexpr UINT GW_ENABLEDPOPUP = 6;
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;

// ChildWindowFromPointEx filters.
constexpr UINT CWP_ALL = 0x0000;
// CWP_ALL is zero, meaning no filter. The others are bits that combine.
constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
constexpr UINT CWP_SKIPDISABLED = 0x0002;
constexpr UINT CWP_SKIPTRANSPARENT = 0x0004;

// TrackMouseEvent flags.
constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_NONCLIENT = 0x00000010;
// TME_QUERY and TME_CANCEL sit in the top bits, apart from the event bits.
constexpr DWORD TME_QUERY = 0x40000000;
constexpr DWORD TME_CANCEL = 0x80000000;

// AnimateWindow flags.
constexpr DWORD AW_HOR_POSITIVE = 0x00000001;
constexpr DWORD AW_HOR_NEGATIVE = 0x00000002;
constexpr DWORD AW_VER_POSITIVE = 0x00000004;
constexpr DWORD AW_VER_NEGATIVE = 0x00000008;
constexpr DWORD AW_CENTER = 0x00000010;
// The low bits choose a direction. AW_HIDE and the bits after it, in the upper half-word, choose
// the kind of animation.
constexpr DWORD AW_HIDE = 0x00010000;
constexpr DWORD AW_ACTIVATE = 0x00020000;
constexpr DWORD AW_SLIDE = 0x00040000;
constexpr DWORD AW_BLEND = 0x00080000;

// Hooks.
constexpr int WH_CBT = 5;
// The HCBT_ values arrive as the code argument of a HOOKPROC installed as WH_CBT.
constexpr int HCBT_MOVESIZE = 0;
constexpr int HCBT_MINMAX = 1;
constexpr int HCBT_CREATEWND = 3;
constexpr int HCBT_DESTROYWND = 4;
constexpr int HCBT_ACTIVATE = 5;
constexpr int HCBT_SYSCOMMAND = 8;
constexpr int HCBT_SETFOCUS = 9;

// Error codes reported through GetLastError.
constexpr DWORD ERROR_SUCCESS = 0;
// Values a failing call leaves for GetLastError. ERROR_SUCCESS is zero.
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_INVALID_HOOK_HANDLE = 1404;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;
constexpr DWORD ERROR_INVALID_INDEX = 1413;
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
constexpr DWORD ERROR_INVALID_HOOK_FILTER = 1426;
constexpr DWORD ERROR_HOOK_NEEDS_HMOD = 1428;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_NO_DATA = 232;

// Stock cursor names.
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
// Each id is below 65536, so IS_INTRESOURCE holds for every stock cursor name. They are inline
// variables, one object across translation units.
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCE(32515);
inline const LPCSTR IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline const LPCSTR IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline const LPCSTR IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline const LPCSTR IDC_SIZENS = MAKEINTRESOURCE(32645);
inline const LPCSTR IDC_SIZEALL = MAKEINTRESOURCE(32646);
inline const LPCSTR IDC_NO = MAKEINTRESOURCE(32648);
inline const LPCSTR IDC_HAND = MAKEINTRESOURCE(32649);
inline const LPCSTR IDC_HELP = MAKEINTRESOURCE(32651);
