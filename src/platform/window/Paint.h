#pragma once

#include "platform/Dib.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowTypes.h"

// Painting: update regions, paint messages, window device contexts and
// window regions. Each top-level window draws on its own backing surface (a
// 32-bit top-down Dib of the window's size); children draw on their
// top-level window's surface, clipped to their ancestors' client areas. A
// backend composes the screen from these surfaces.

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;

constexpr DWORD DCX_WINDOW = 0x00000001;
constexpr DWORD DCX_CACHE = 0x00000002;
constexpr DWORD DCX_NORESETATTRS = 0x00000004;
constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
constexpr DWORD DCX_PARENTCLIP = 0x00000020;
constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
constexpr DWORD DCX_INTERSECTRGN = 0x00000080;
constexpr DWORD DCX_LOCKWINDOWUPDATE = 0x00000400;

constexpr LPARAM PRF_CHECKVISIBLE = 0x0001;
constexpr LPARAM PRF_NONCLIENT = 0x0002;
constexpr LPARAM PRF_CLIENT = 0x0004;
constexpr LPARAM PRF_ERASEBKGND = 0x0008;
constexpr LPARAM PRF_CHILDREN = 0x0010;
constexpr LPARAM PRF_OWNED = 0x0020;

struct PAINTSTRUCT {
  HDC hdc;
  bool fErase = false;  // the background still needs erasing (WM_ERASEBKGND answered 0)
  RECT rcPaint;         // bounds of the area to paint, client coordinates
  bool fRestore = false;
  bool fIncUpdate = false;
  BYTE rgbReserved[32] = {};
};

// Rectangles and regions are in client coordinates; null means the whole
// client area.
bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase);
bool InvalidateRgn(HWND hwnd, HRGN rgn, bool erase);
bool ValidateRect(HWND hwnd, const RECT* rect);
bool ValidateRgn(HWND hwnd, HRGN rgn);
// With RDW_FRAME and neither rect nor rgn, the whole window including its
// frame.
bool RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags);
bool UpdateWindow(HWND hwnd);
// Bounds of the update region (client coordinates); false when empty.
bool GetUpdateRect(HWND hwnd, RECT* rect, bool erase);
// Copies the update region into rgn (client coordinates); the complexity.
int GetUpdateRgn(HWND hwnd, HRGN rgn, bool erase);

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
bool EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// GetDC(null) gives a DC without a surface, good for measuring text.
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
// DCX_INTERSECTRGN / DCX_EXCLUDERGN take rgn in screen coordinates and copy
// it: the caller keeps the handle.
HDC GetDCEx(HWND hwnd, HRGN rgn, DWORD flags);
int ReleaseDC(HWND hwnd, HDC dc);
HWND WindowFromDC(HDC dc);

// The window region (window coordinates). The system owns rgn after a
// successful call and deletes the handle; null removes the region.
int SetWindowRgn(HWND hwnd, HRGN rgn, bool redraw);
// Copies the window region into rgn; ERROR when the window has none.
int GetWindowRgn(HWND hwnd, HRGN rgn);

// The standard frame as DefWindowProc draws it, onto any DC whose logical
// (0, 0) is the window's top-left corner.
void DrawStandardFrame(HWND hwnd, HDC dc);

// For backends: a top-level window's surface (null when it has none yet),
// its region if any, and a counter that changes whenever anything was drawn
// on any surface or a window's placement, shape or visibility changed.
const Dib* GetWindowSurface(HWND hwnd);
bool GetWindowShape(HWND hwnd, Region& out);
std::uint64_t PaintGeneration();
// The area of a top-level window's surface drawn on (by released DCs) since
// the last call, surface coordinates; false when nothing was.
bool TakeSurfaceDirty(HWND hwnd, RECT* dirty);
// Whether TakeSurfaceDirty would find something, leaving it to be taken.
bool SurfaceIsDirty(HWND hwnd);
