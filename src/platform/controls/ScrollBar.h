#pragma once

#include "platform/Geometry.h"
#include "platform/Handles.h"
#include "platform/Types.h"

// Scroll bars: the standard ones a window gets in its frame from WS_VSCROLL
// and WS_HSCROLL, and the "ScrollBar" control class. Values are the
// platform's documented ones.

// Which bar a call means.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

// WM_VSCROLL / WM_HSCROLL request codes (low word of wParam).
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;

// SCROLLINFO masks.
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// EnableScrollBar arrows.
constexpr UINT ESB_ENABLE_BOTH = 0x0000;
constexpr UINT ESB_DISABLE_LTUP = 0x0001;
constexpr UINT ESB_DISABLE_LEFT = 0x0001;
constexpr UINT ESB_DISABLE_UP = 0x0001;
constexpr UINT ESB_DISABLE_RTDN = 0x0002;
constexpr UINT ESB_DISABLE_RIGHT = 0x0002;
constexpr UINT ESB_DISABLE_DOWN = 0x0002;
constexpr UINT ESB_DISABLE_BOTH = 0x0003;

// "ScrollBar" control styles.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
// A size box or grip in the corner of a sizable window instead of a bar:
// dragging it sizes the top-level window from its bottom right corner.
constexpr DWORD SBS_SIZEBOX = 0x0008;
constexpr DWORD SBS_SIZEGRIP = 0x0010;

// Control messages of the "ScrollBar" class.
constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;
constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

// Answers the new position; 0 for a bad handle or bar.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, bool redraw);
bool GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int pos, bool redraw);  // the previous position
int GetScrollPos(HWND hwnd, int bar);
bool SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, bool redraw);
bool GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
bool EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);
bool ShowScrollBar(HWND hwnd, int bar, bool show);

// Parts of a bar as the mouse finds them.
enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollBarGeometry {
  bool Vertical = true;
  RECT Whole;
  RECT LineUp;  // the arrow at the top (left)
  RECT LineDown;
  RECT Track;  // between the arrows
  RECT Thumb;  // empty when the bar has nothing to scroll or is disabled
  int ThumbLength = 0;
  int TrackLength = 0;  // room the thumb's top moves in
};

// The layout of a bar drawn in `r` for the given numbers.
struct ScrollBarData;
ScrollBarGeometry ComputeScrollBarGeometry(const RECT& r, bool vertical, const ScrollBarData& data);
ScrollPart ScrollBarHitTest(const ScrollBarGeometry& g, POINT pt);
// The position the thumb's top at `offset` pixels into the track stands for.
int ScrollPosFromThumbOffset(const ScrollBarGeometry& g, const ScrollBarData& data, int offset);

// Everything a bar keeps, for painting it (false for a bad handle or bar).
bool GetScrollBarData(HWND hwnd, int bar, ScrollBarData* out);

// The plain look of a bar, onto a DC whose origin is r's coordinate space.
void DrawScrollBar(HDC dc, const RECT& r, bool vertical, const ScrollBarData& data, bool windowDisabled);

// Follows the mouse pressed on a standard scroll bar of `hwnd` (screen point)
// until it is released: arrows and track repeat on a timer, the thumb drags.
void TrackStandardScrollBar(HWND hwnd, bool vertical, POINT screenPt);
// The same for any bar: SB_VERT, SB_HORZ or SB_CTL (the control, whose
// parent gets the WM_VSCROLL/WM_HSCROLL with the control in lParam).
void TrackScrollBar(HWND hwnd, int bar, POINT screenPt);
