/*
 * Draws on a device context, selecting the canvas's font, pen and brush into it only when a call
 * needs them. state_ records which of them are currently selected. RequiredState() selects
 * whatever a call asks for that is missing, and the ownerChanged_ hooks clear a bit when that
 * object changes. Each drawing call raises OnChanging, readies the DC, draws, then raises
 * OnChange. Lock, Unlock and TryLock wrap a recursive mutex and keep a count of holds.
 */
#include "framework/graphics/Canvas.h"

#include "framework/ClassInfo.h"
#include "framework/EInvalidOperation.h"
#include "framework/graphics/Graphic.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/DcText.h"

TCanvas::TCanvas() {
  // A changed object may be deleted right after its OnChange, so it must
  // leave the DC first.
  font_.ownerChanged_ = [this] {
    if (state_ & csFontValid) {
      // Swapping in a stock object takes the font out of the DC. Clearing the bit makes the next
      // call that needs the font select its new handle.
      SelectObject(handle_, GetStockObject(SYSTEM_FONT));
      state_ &= ~csFontValid;
    }
  };
  pen_.ownerChanged_ = [this] {
    if (state_ & csPenValid) {
      SelectObject(handle_, GetStockObject(BLACK_PEN));
      state_ &= ~csPenValid;
    }
  };
  brush_.ownerChanged_ = [this] {
    if (state_ & csBrushValid) {
      SelectObject(handle_, GetStockObject(WHITE_BRUSH));
      state_ &= ~csBrushValid;
    }
  };
}

TCanvas::~TCanvas() { DeselectHandles(); }

HDC TCanvas::Handle() {
  // Callers hand the DC to platform calls that draw text and shapes, so
  // everything the canvas stands for is selected first.
  RequiredState(csHandleValid | csFontValid | csPenValid | csBrushValid);
  return handle_;
}

void TCanvas::SetHandle(HDC dc) {
  if (dc != handle_) {
    DeselectHandles();
    handle_ = dc;
    // A new DC starts with none of the canvas's objects selected. A null DC leaves the state
    // empty.
    state_ = dc ? TCanvasState{csHandleValid} : TCanvasState{0};
  }
}

void TCanvas::Lock() {
  lock_.lock();
  ++lockCount_;
}

void TCanvas::Unlock() {
  // An Unlock without a matching Lock or TryLock does nothing, so the mutex is never released more
  // times than it was taken.
  if (lockCount_ == 0) {
    return;
  }
  --lockCount_;
  lock_.unlock();
}

bool TCanvas::TryLock() {
  if (!lock_.try_lock()) {
    return false;
  }
  ++lockCount_;
  return true;
}

void TCanvas::DeselectHandles() {
  // The stock objects go back in only when one of ours is selected and a DC exists. The bits are
  // cleared in every case.
  if (handle_ && (state_ & (csFontValid | csPenValid | csBrushValid))) {
    SelectObject(handle_, GetStockObject(BLACK_PEN));
    SelectObject(handle_, GetStockObject(WHITE_BRUSH));
    SelectObject(handle_, GetStockObject(SYSTEM_FONT));
  }
  state_ &= ~(csFontValid | csPenValid | csBrushValid);
}

void TCanvas::RequiredState(TCanvasState required) {
  if (!handle_) {
    // CreateHandle is expected to call SetHandle. If it leaves handle_ null, drawing is refused
    // with an exception.
    CreateHandle();
    if (!handle_) {
      throw EInvalidOperation("Canvas does not allow drawing");
    }
    state_ |= csHandleValid;
  }
  // Example: a call needs handle, pen and brush (1|4|8 = 13) while state_ is handle and font (1|2
  // = 3). Then missing is 12, so only the pen and the brush are selected.
  const TCanvasState missing = required & ~state_;
  if (missing & csFontValid) {
    SelectFont();
  }
  if (missing & csPenValid) {
    SelectPen();
  }
  if (missing & csBrushValid) {
    SelectBrush();
  }
}

void TCanvas::SelectFont() {
  SelectObject(handle_, font_.Handle());
  // The text colour is set here because it belongs to the font, not to the font's handle. A
  // colour-only change to the font therefore only clears csFontValid.
  SetTextColor(handle_, ColorToRGB(font_.Color()));
  state_ |= csFontValid;
}

void TCanvas::SelectPen() {
  SelectObject(handle_, pen_.Handle());
  SetROP2(handle_, PenModeToRop2(pen_.Mode()));
  state_ |= csPenValid;
}

void TCanvas::SelectBrush() {
  SelectObject(handle_, brush_.Handle());
  SetBkColor(handle_, ColorToRGB(brush_.Color()));
  // The brush colour is also the text background. A clear brush makes text draw without filling
  // behind it.
  SetBkMode(handle_, brush_.Style() == bsClear ? TRANSPARENT : OPAQUE);
  state_ |= csBrushValid;
}

void TCanvas::Changing() {
  if (OnChanging) {
    OnChanging(this);
  }
}

void TCanvas::Changed() {
  if (OnChange) {
    OnChange(this);
  }
}

POINT TCanvas::PenPos() {
  RequiredState(csHandleValid);
  POINT position;
  GetCurrentPositionEx(handle_, &position);
  return position;
}

void TCanvas::MoveTo(int x, int y) {
  RequiredState(csHandleValid);
  MoveToEx(handle_, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  // OnChanging fires before the DC is readied and OnChange fires after drawing. If RequiredState
  // throws, OnChange is not raised.
  Changing();
  RequiredState(csHandleValid | csPenValid | csBrushValid);
  ::LineTo(handle_, x, y);
  Changed();
}

void TCanvas::Polyline(const std::vector<POINT>& points) {
  Changing();
  RequiredState(csHandleValid | csPenValid | csBrushValid);
  ::Polyline(handle_, points.data(), static_cast<int>(points.size()));
  Changed();
}

void TCanvas::Polygon(const std::vector<POINT>& points) {
  Changing();
  RequiredState(csHandleValid | csPenValid | csBrushValid);
  ::Polygon(handle_, points.data(), static_cast<int>(points.size()));
  Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  Changing();
  RequiredState(csHandleValid | csPenValid | csBrushValid);
  ::Rectangle(handle_, left, top, right, bottom);
  Changed();
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  Changing();
  RequiredState(csHandleValid | csPenValid | csBrushValid);
  ::RoundRect(handle_, left, top, right, bottom, ellipseWidth, ellipseHeight);
  Changed();
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  Changing();
  RequiredState(csHandleValid | csPenValid | csBrushValid);
  ::Ellipse(handle_, left, top, right, bottom);
  Changed();
}

void TCanvas::Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
  Changing();
  RequiredState(csHandleValid | csPenValid | csBrushValid);
  ::Pie(handle_, left, top, right, bottom, x3, y3, x4, y4);
  Changed();
}

void TCanvas::FillRect(const RECT& rect) {
  Changing();
  RequiredState(csHandleValid | csBrushValid);
  ::FillRect(handle_, &rect, brush_.Handle());
  Changed();
}

void TCanvas::FrameRect(const RECT& rect) {
  Changing();
  RequiredState(csHandleValid | csBrushValid);
  ::FrameRect(handle_, &rect, brush_.Handle());
  Changed();
}

void TCanvas::DrawFocusRect(const RECT& rect) {
  Changing();
  RequiredState(csHandleValid | csBrushValid);
  ::DrawFocusRect(handle_, &rect);
  Changed();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  Changing();
  RequiredState(csHandleValid | csFontValid | csBrushValid);
  ::ExtTextOut(handle_, x, y, 0, nullptr, text);
  SIZE size;
  GetTextExtentPoint32(handle_, text, &size);
  // The extent of the text just drawn moves the current position to its right end, so a following
  // TextOut continues on the same line.
  MoveToEx(handle_, x + size.cx, y, nullptr);
  Changed();
}

void TCanvas::TextRect(const RECT& rect, int x, int y, std::string_view text) {
  Changing();
  RequiredState(csHandleValid | csFontValid | csBrushValid);
  UINT options = ETO_CLIPPED;
  // ETO_OPAQUE fills rect with the background colour that SelectBrush set from the brush.
  if (brush_.Style() != bsClear) {
    options |= ETO_OPAQUE;
  }
  ::ExtTextOut(handle_, x, y, options, &rect, text);
  Changed();
}

void TCanvas::TextRect(RECT& rect, std::string_view text, TTextFormat format) {
  Changing();
  RequiredState(csHandleValid | csFontValid | csBrushValid);
  ::DrawText(handle_, text, &rect, format);
  Changed();
}

SIZE TCanvas::TextExtent(std::string_view text) {
  RequiredState(csHandleValid | csFontValid);
  SIZE size;
  GetTextExtentPoint32(handle_, text, &size);
  return size;
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
  if (graphic.Empty()) {
    // An empty graphic draws nothing and raises neither notification.
    return;
  }
  Changing();
  RequiredState(csHandleValid);
  // Example: x = 10, y = 20 with a 30 by 40 graphic gives the rect {10, 20, 40, 60}.
  graphic.Draw(*this, RECT{x, y, x + graphic.Width(), y + graphic.Height()});
  Changed();
}

void TCanvas::StretchDraw(const RECT& rect, TGraphic& graphic) {
  if (graphic.Empty()) {
    return;
  }
  Changing();
  RequiredState(csHandleValid);
  graphic.Draw(*this, rect);
  Changed();
}

void TCanvas::CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect) {
  Changing();
  RequiredState(csHandleValid | csBrushValid);
  // The source canvas is readied as well, which may create its DC through its own CreateHandle.
  source.RequiredState(csHandleValid | csBrushValid);
  StretchBlt(handle_, dest.left, dest.top, RectWidth(dest), RectHeight(dest), source.handle_, sourceRect.left,
             sourceRect.top, RectWidth(sourceRect), RectHeight(sourceRect), copyMode_);
  Changed();
}

TColor TCanvas::Pixel(int x, int y) {
  RequiredState(csHandleValid);
  return static_cast<TColor>(GetPixel(handle_, x, y));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  Changing();
  RequiredState(csHandleValid | csPenValid);
  ::SetPixel(handle_, x, y, ColorToRGB(color));
  Changed();
}

RECT TCanvas::ClipRect() {
  RequiredState(csHandleValid);
  RECT rect;
  GetClipBox(handle_, &rect);
  return rect;
}

// Clears only the selection bits. The DC itself stays attached.
void TCanvas::Refresh() { DeselectHandles(); }

const TClassInfo& TCanvas::StaticClassInfo() {
  static const TClassInfo info("TCanvas", &TPersistent::StaticClassInfo());
  return info;
}
