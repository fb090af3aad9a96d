#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/NotifyEvent.h"
#include "framework/Persistent.h"
#include "framework/graphics/Brush.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Pen.h"
#include "platform/Geometry.h"
#include "platform/Handles.h"
#include "platform/Types.h"

class TGraphic;

// Raster operation used by CopyRect and by bitmaps drawn on the canvas.
using TCopyMode = DWORD;
constexpr TCopyMode cmBlackness = 0x00000042;
constexpr TCopyMode cmDstInvert = 0x00550009;
constexpr TCopyMode cmMergeCopy = 0x00C000CA;
constexpr TCopyMode cmMergePaint = 0x00BB0226;
constexpr TCopyMode cmNotSrcCopy = 0x00330008;
constexpr TCopyMode cmNotSrcErase = 0x001100A6;
constexpr TCopyMode cmPatCopy = 0x00F00021;
constexpr TCopyMode cmPatInvert = 0x005A0049;
constexpr TCopyMode cmPatPaint = 0x00FB0A09;
constexpr TCopyMode cmSrcAnd = 0x008800C6;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcErase = 0x00440328;
constexpr TCopyMode cmSrcInvert = 0x00660046;
constexpr TCopyMode cmSrcPaint = 0x00EE0086;
constexpr TCopyMode cmWhiteness = 0x00FF0062;

// Text layout flags of the alignment form of TextRect; each is the platform's
// DrawText flag of the same meaning.
using TTextFormat = unsigned;
constexpr TTextFormat tfTop = 0x00000000;
constexpr TTextFormat tfLeft = 0x00000000;
constexpr TTextFormat tfCenter = 0x00000001;
constexpr TTextFormat tfRight = 0x00000002;
constexpr TTextFormat tfVerticalCenter = 0x00000004;
constexpr TTextFormat tfBottom = 0x00000008;
constexpr TTextFormat tfWordBreak = 0x00000010;
constexpr TTextFormat tfSingleLine = 0x00000020;
constexpr TTextFormat tfExpandTabs = 0x00000040;
constexpr TTextFormat tfNoClip = 0x00000100;
constexpr TTextFormat tfExternalLeading = 0x00000200;
constexpr TTextFormat tfCalcRect = 0x00000400;
constexpr TTextFormat tfNoPrefix = 0x00000800;
constexpr TTextFormat tfEndEllipsis = 0x00008000;
constexpr TTextFormat tfRtlReading = 0x00020000;
constexpr TTextFormat tfHidePrefix = 0x00100000;

// Which of the canvas's objects are currently selected into its DC.
enum TCanvasStateItem : unsigned {
  csHandleValid = 1u << 0,
  csFontValid = 1u << 1,
  csPenValid = 1u << 2,
  csBrushValid = 1u << 3,
};
using TCanvasState = unsigned;

// Drawing on any device context with a font, a pen and a brush that are
// selected into it only when a call needs them, so changing one between
// calls costs nothing until the next drawing. The canvas does not own a DC
// handed to it through SetHandle; subclasses that make their own DC
// (CreateHandle) free it themselves. Text is UTF-8.
class TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The DC, obtained through CreateHandle when there is none yet, with the
  // font, pen and brush selected; raises EInvalidOperation when the canvas
  // cannot get one.
  HDC Handle();
  // Uses dc from now on; the objects selected into the previous DC are taken
  // out of it first. A null dc detaches the canvas.
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return static_cast<bool>(handle_); }
  TCanvasState State() const { return state_; }

  // Serialises drawing on the canvas; recursive, so the thread holding the
  // lock may take it again.
  void Lock();
  void Unlock();
  bool TryLock();
  int LockCount() const { return lockCount_; }

  TFont& Font() { return font_; }
  TBrush& Brush() { return brush_; }
  TPen& Pen() { return pen_; }
  void SetFont(const TFont& font) { font_.Assign(font); }
  void SetBrush(const TBrush& brush) { brush_.Assign(brush); }
  void SetPen(const TPen& pen) { pen_.Assign(pen); }
  TCopyMode CopyMode() const { return copyMode_; }
  void SetCopyMode(TCopyMode mode) { copyMode_ = mode; }

  POINT PenPos();
  void SetPenPos(POINT position) { MoveTo(position.x, position.y); }
  void MoveTo(int x, int y);
  // Leaves out the last pixel, as the platform's lines do.
  void LineTo(int x, int y);
  void Polyline(const std::vector<POINT>& points);
  void Polygon(const std::vector<POINT>& points);
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const RECT& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
  void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
  void Ellipse(int left, int top, int right, int bottom);
  void Ellipse(const RECT& rect) { Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
  // Counter-clockwise from the ray towards (x3, y3) to the ray towards (x4, y4).
  void Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
  // Fills with the brush; the pen is not used.
  void FillRect(const RECT& rect);
  // One-pixel frame in the brush colour.
  void FrameRect(const RECT& rect);
  void DrawFocusRect(const RECT& rect);

  // Text at (x, y) in the font's colour over the brush (none when the brush
  // is clear); the pen position moves to the end of the text.
  void TextOut(int x, int y, std::string_view text);
  // Text at (x, y) clipped to rect; a solid brush fills rect first.
  void TextRect(const RECT& rect, int x, int y, std::string_view text);
  // Text laid out in rect by format; with tfCalcRect nothing is drawn and
  // rect receives the text's extent.
  void TextRect(RECT& rect, std::string_view text, TTextFormat format);
  SIZE TextExtent(std::string_view text);
  int TextWidth(std::string_view text) { return TextExtent(text).cx; }
  int TextHeight(std::string_view text) { return TextExtent(text).cy; }

  // A graphic at its own size, or stretched to rect.
  void Draw(int x, int y, TGraphic& graphic);
  void StretchDraw(const RECT& rect, TGraphic& graphic);
  // Stretches source's rectangle onto dest with CopyMode.
  void CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect);

  // CLR_INVALID (as a TColor, -1) outside what can be painted.
  TColor Pixel(int x, int y);
  void SetPixel(int x, int y, TColor color);
  // What can be painted, in logical coordinates.
  RECT ClipRect();

  // Takes the font, pen and brush out of the DC so the next call selects
  // them afresh.
  void Refresh();

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  // Subclasses that can make a DC on demand set it here with SetHandle.
  virtual void CreateHandle() {}
  virtual void Changing();
  virtual void Changed();
  // Makes sure the DC exists and the objects asked for are selected.
  void RequiredState(TCanvasState required);

 private:
  void DeselectHandles();
  void SelectFont();
  void SelectPen();
  void SelectBrush();

  HDC handle_;
  TCanvasState state_ = 0;
  TFont font_;
  TBrush brush_;
  TPen pen_;
  TCopyMode copyMode_ = cmSrcCopy;
  std::recursive_mutex lock_;
  int lockCount_ = 0;
};
