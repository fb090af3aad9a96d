#pragma once

// The platform's drawing interface: device contexts, objects, regions, block
// copies and shapes over our device-independent bitmaps. Coordinates are
// logical unless a routine says otherwise; a rectangle excludes its right and
// bottom edges. Failures are reported the platform's way (null handle, false,
// ERROR, CLR_INVALID); nothing here throws for bad arguments.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ColorRef.h"
#include "platform/Geometry.h"
#include "platform/Handles.h"
#include "platform/Types.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/TriangleGradient.h"

class Dib;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// ---- Object bookkeeping ---------------------------------------------------

enum class GdiObjectKind { Brush, Pen, Font, Bitmap, Region, DeviceContext, Icon };

// Live objects of a kind that were created and not yet deleted (stock objects
// are not counted), so tests can compare counts before and after.
int GdiObjectCount(GdiObjectKind kind);

// ---- Objects ----------------------------------------------------------------

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;

// Object types of GetCurrentObject and GetObjectType.
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_DC = 3;
constexpr UINT OBJ_FONT = 6;
constexpr UINT OBJ_BITMAP = 7;
constexpr UINT OBJ_REGION = 8;
constexpr UINT OBJ_MEMDC = 10;

// Brush styles; only solid and null brushes exist here.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

// Pen styles. Dashed styles other than PS_DOT draw solid.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  std::uintptr_t lbHatch = 0;
};

struct LOGPEN {
  UINT lopnStyle = PS_SOLID;
  POINT lopnWidth;  // x is the width
  COLORREF lopnColor = 0;
};

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 0;
  void* bmBits = nullptr;
};

HGDIOBJ GetStockObject(int index);
// The brush of a system colour; it is shared and never deleted.
HBRUSH GetSysColorBrush(int index);
HBRUSH CreateSolidBrush(COLORREF color);
// Solid and null brushes only; other styles give null.
HBRUSH CreateBrushIndirect(const LOGBRUSH& brush);
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN& pen);
HFONT CreateFontIndirect(const LOGFONT& font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, const char* faceName);

// Deletes a created object. Stock objects, stale handles and a bitmap that
// is selected into a DC are refused (false), as are brushes, pens and fonts
// while a DC has them selected; a DC holding a deleted object's handle would
// otherwise draw with whatever took its slot.
bool DeleteObject(HGDIOBJ object);

// Typed views of GetObject: false for a stale handle or another kind.
bool GetObject(HGDIOBJ object, BITMAP& out);
bool GetObject(HGDIOBJ object, LOGBRUSH& out);
bool GetObject(HGDIOBJ object, LOGPEN& out);
bool GetObject(HGDIOBJ object, LOGFONT& out);
// OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION, or 0 for a stale handle.
UINT GetObjectType(HGDIOBJ object);

// Selects a pen, brush, font or bitmap into dc and returns the one it
// replaces, or null on failure (stale handles, a bitmap selected elsewhere,
// a bitmap into a DC that is not a memory DC). Selecting a region sets the
// clip region and returns its complexity as a handle value, as the platform does.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
template <class Kind>
GdiHandle<Kind> SelectObject(HDC dc, GdiHandle<Kind> object) {
  return GdiHandle<Kind>(SelectObject(dc, static_cast<HGDIOBJ>(object)));
}
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// ---- Bitmaps ------------------------------------------------------------------

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

struct BITMAPINFOHEADER {
  DWORD biSize = 40;
  LONG biWidth = 0;
  LONG biHeight = 0;  // negative: rows run top-down
  WORD biPlanes = 1;
  WORD biBitCount = 24;
  DWORD biCompression = BI_RGB;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
};

// A 24- or 32-bit bitmap; bits (may be null) hold the rows top first, each
// padded to an even number of bytes. Other depths give null.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A zeroed bitmap of the depth of dc's surface (24 bits when it has none).
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A 24- or 32-bit uncompressed DIB; *bits (when given) receives its buffer.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);
// The pixels of a bitmap object, or null for a stale handle. Valid until the
// bitmap is deleted.
Dib* GetBitmapDib(HBITMAP bitmap);

// ---- Device contexts --------------------------------------------------------

// A memory DC with the stock 1x1 bitmap selected; it draws nothing until a
// bitmap is selected. dc is only a reference and may be null.
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);

// Save levels count from 1; RestoreDC with a negative level counts back from
// the newest saved state. Restoring brings back origins, clip, selected pen,
// brush and font, colours, modes and the current position; the selected
// bitmap stays as it is.
int SaveDC(HDC dc);
bool RestoreDC(HDC dc, int savedDc);

bool SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
bool OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous);
bool GetViewportOrgEx(HDC dc, POINT* origin);
bool SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
bool OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous);
bool GetWindowOrgEx(HDC dc, POINT* origin);
bool LPtoDP(HDC dc, POINT* points, int count);
bool DPtoLP(HDC dc, POINT* points, int count);

constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int RC_BITBLT = 1;
constexpr int RC_STRETCHBLT = 0x800;

// The display that GetDeviceCaps reports: the windows layer sets the size.
void SetDisplayMetrics(int width, int height, int bitsPerPixel);
// HORZRES/VERTRES/BITSPIXEL report the display, LOGPIXELSX/Y 96; 0 for
// unknown indexes and stale handles.
int GetDeviceCaps(HDC dc, int index);

// ---- Clipping -------------------------------------------------------------------

// The clip region is kept in device coordinates; a DC without one may touch
// its whole target. These return the new clip's complexity, or ERROR.
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
// The bounds of what the DC may paint (clip, visible area and surface), in
// logical coordinates.
int GetClipBox(HDC dc, RECT* rect);
// 1 and a copy of the clip region (device coordinates) in region, 0 when the
// DC has no clip region, -1 on error.
int GetClipRgn(HDC dc, HRGN region);
bool PtVisible(HDC dc, int x, int y);
bool RectVisible(HDC dc, const RECT* rect);

// ---- Regions ----------------------------------------------------------------------

constexpr DWORD RDH_RECTANGLES = 1;

struct RGNDATAHEADER {
  DWORD dwSize = sizeof(RGNDATAHEADER);
  DWORD iType = RDH_RECTANGLES;
  DWORD nCount = 0;
  DWORD nRgnSize = 0;
  RECT rcBound;
};

// A region record: the header followed in memory by nCount RECTs.
struct RGNDATA {
  RGNDATAHEADER rdh;
};

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// transform must be null. size is the number of bytes at data; a header or
// rectangle count that does not fit it gives null.
HRGN ExtCreateRegion(const void* transform, DWORD size, const RGNDATA* data);
// Bytes needed when data is null; otherwise the bytes written, or 0 when size
// is too small.
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data);
// Region handles for the windows layer: the region object behind a handle
// (null if stale) and a new handle holding a copy of a region.
Region* GetRegionObject(HRGN region);
HRGN CreateRegionHandle(const Region& region);

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
bool PtInRegion(HRGN region, int x, int y);
bool RectInRegion(HRGN region, const RECT* rect);
int GetRgnBox(HRGN region, RECT* rect);
bool EqualRgn(HRGN a, HRGN b);
bool SetRectRgn(HRGN region, int left, int top, int right, int bottom);
bool FillRgn(HDC dc, HRGN region, HBRUSH brush);
bool PaintRgn(HDC dc, HRGN region);
bool InvertRgn(HDC dc, HRGN region);
bool FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);

// ---- Text state (text drawing itself lives with the text engine) --------------

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// The TA_* alignment flags are the text engine's; the DC only keeps them.
constexpr UINT GDI_ERROR = 0xFFFFFFFF;

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

// Everything the text engine needs to draw into a DC, read in one go.
struct DcTextState {
  Dib* surface = nullptr;  // null: nothing can be drawn
  POINT logicalToSurface;  // add to a logical point to get its surface position
  std::vector<RECT> clip;  // where drawing may land, surface coordinates, y-x banded
  COLORREF textColor = 0;
  COLORREF bkColor = 0;
  int bkMode = OPAQUE;
  UINT textAlign = 0;
  POINT currentPosition;  // logical
  LOGFONT font;           // the selected font
};
bool GetDcTextState(HDC dc, DcTextState& out);
// The selected font's record (a stock font's when the selection is stale).
bool GetDcFont(HDC dc, LOGFONT& out);

// ---- Drawing -----------------------------------------------------------------------

// Ternary raster operations: bits 16..23 are the truth table over pattern,
// source and destination, so any code works; these are the named ones.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Binary raster operations for pens and shape interiors.
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);

constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
constexpr int STRETCH_ORSCANS = WHITEONBLACK;
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
constexpr int STRETCH_HALFTONE = HALFTONE;

// BLACKONWHITE and WHITEONBLACK behave as COLORONCOLOR on colour bitmaps.
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;
int SetPolyFillMode(HDC dc, int mode);

// Pixels whose source lies outside the source surface are left alone; the
// source DC's clip does not apply.
bool BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop);
// Negative extents mirror. COLORONCOLOR takes the source pixel under each
// destination pixel's centre; HALFTONE gives each destination pixel the
// area-weighted average of the source pixels it covers. Source coordinates
// are clamped into the source surface. Extents beyond 32768 are refused.
bool StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, int widthSource,
                int heightSource, DWORD rop);
// Like StretchBlt with SRCCOPY, leaving out source pixels of colour transparent.
bool TransparentBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, int widthSource,
                    int heightSource, UINT transparent);
bool PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

// hbr may also be a system colour index plus one turned into a brush handle.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
bool InvertRect(HDC dc, const RECT* rect);
// Dotted outline, exclusive-or with white on every other pixel; drawing it
// twice restores the pixels.
bool DrawFocusRect(HDC dc, const RECT* rect);

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
bool SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

bool MoveToEx(HDC dc, int x, int y, POINT* previous);
bool GetCurrentPositionEx(HDC dc, POINT* position);
// Lines leave out their last pixel; a pen wider than 1 draws a square brush.
bool LineTo(HDC dc, int x, int y);
bool Polyline(HDC dc, const POINT* points, int count);
bool PolylineTo(HDC dc, const POINT* points, int count);

// Shapes fill with the brush and outline with the pen, both inside the
// bounding rectangle; with a null pen the filled shape is one pixel smaller
// to the right and bottom, as the platform draws it.
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
bool Ellipse(HDC dc, int left, int top, int right, int bottom);
// The part of the ellipse from the ray towards (xr1, yr1) counter-clockwise
// to the ray towards (xr2, yr2); equal rays give the whole ellipse.
bool Pie(HDC dc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2);
bool Polygon(HDC dc, const POINT* points, int count);

// Edges and their colours: raised outer 3D light / dark shadow, raised inner
// highlight / shadow, sunken outer shadow / highlight, sunken inner dark
// shadow / light (top-left / bottom-right).
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT BDR_OUTER = 0x0003;
constexpr UINT BDR_INNER = 0x000C;
constexpr UINT BDR_RAISED = 0x0005;
constexpr UINT BDR_SUNKEN = 0x000A;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;
constexpr UINT BF_TOPRIGHT = BF_TOP | BF_RIGHT;
constexpr UINT BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_DIAGONAL = 0x0010;
constexpr UINT BF_MIDDLE = 0x0800;
constexpr UINT BF_SOFT = 0x1000;
constexpr UINT BF_ADJUST = 0x2000;
constexpr UINT BF_FLAT = 0x4000;
constexpr UINT BF_MONO = 0x8000;

// BF_DIAGONAL is not drawn (false). BF_ADJUST shrinks *rect by the drawn
// edges. BF_FLAT draws shadow-coloured lines, BF_MONO window-frame ones.
bool DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);

constexpr DWORD GRADIENT_FILL_RECT_H = 0;
constexpr DWORD GRADIENT_FILL_RECT_V = 1;
constexpr DWORD GRADIENT_FILL_TRIANGLE = 2;

struct GRADIENT_RECT {
  DWORD UpperLeft = 0;
  DWORD LowerRight = 0;
};

// mesh points at GRADIENT_TRIANGLE or GRADIENT_RECT records as mode says.
// Rectangles are two triangles each, so every gradient is linear over pixel
// centres and shares the triangle rasteriser's edge rules.
bool GradientFill(HDC dc, const TRIVERTEX* vertices, DWORD vertexCount, const void* mesh, DWORD meshCount, DWORD mode);
