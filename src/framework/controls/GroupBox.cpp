/*
 * Creates the group box on the platform "button" class, then takes hit testing, background erasing
 * and painting away from the standard class. WM_PAINT goes through PaintHandler to PaintWindow,
 * which draws the frame and caption in the same cycle as the graphic children.
 */
#include "framework/controls/GroupBox.h"

#include <algorithm>
#include "framework/PropertyHelpers.h"
#include "platform/controls/ButtonMessages.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SolidPaint.h"
#include "platform/text/DcText.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowApi.h"

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks |
                  csParentBackground);
  SetBounds(0, 0, 185, 105);
  SetParentColor(true);
}

void TGroupBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, "button");
  // WS_CLIPCHILDREN keeps the erase and paint done here from drawing over child windows.
  params.Style |= BS_GROUPBOX | WS_CLIPCHILDREN;
}

void TGroupBox::Dispatch(TMessage& message) {
  // The standard class would hand the mouse to the window below; the frame
  // is a surface of its own whose graphic children get clicks.
  if (message.Msg == WM_NCHITTEST) {
    message.Result = HTCLIENT;
    return;
  }
  // The standard class leaves the inside of the frame to whoever erases it.
  if (message.Msg == WM_ERASEBKGND) {
    RECT r{};
    GetClientRect(Handle(), &r);
    FillSolidRect(HDC::FromBits(message.WParam), r, ColorToRGB(Color()));
    // A nonzero result tells the system the background has been erased.
    message.Result = 1;
    return;
  }
  if (message.Msg == WM_PAINT) {
    PaintHandler(message);
    return;
  }
  TWinControl::Dispatch(message);
}

void TGroupBox::PaintWindow(HDC dc) {
  RECT rc{};
  GetClientRect(Handle(), &rc);
  const int saved = SaveDC(dc);
  SelectObject(dc, static_cast<HGDIOBJ>(Font().Handle()));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  // The top of the frame runs through the middle of the caption line. A font 16 pixels high puts
  // it at y 8.
  FrameSolidRect(dc, {rc.left, rc.top + tm.tmHeight / 2, rc.right, rc.bottom}, ColorToRGB(clBtnShadow));
  const std::string caption = Caption();
  if (!caption.empty()) {
    RECT measure{0, 0, 0, 0};
    // DT_CALCRECT only measures: it stores the text size in measure and draws nothing.
    DrawText(dc, caption, &measure, DT_SINGLELINE | DT_CALCRECT);
    // The box starts 6 pixels in and is 4 pixels wider than the text. It is capped 6 pixels short
    // of the right edge.
    RECT label{rc.left + 6, rc.top, std::min<int>(rc.left + 10 + RectWidth(measure), rc.right - 6),
               rc.top + tm.tmHeight};
    // This fill blanks the frame line behind the caption. The text is then drawn 2 pixels further
    // in.
    FillSolidRect(dc, label, ColorToRGB(Color()));
    label.left += 2;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Enabled() ? Font().Color() : clGrayText));
    DrawText(dc, caption, &label, DT_SINGLELINE | DT_LEFT | DT_TOP);
  }
  // One RestoreDC undoes the font, background mode and text colour set above.
  RestoreDC(dc, saved);
}

const TClassInfo& TGroupBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    return TClassInfo("TGroupBox", &TWinControl::StaticClassInfo(),
                      [](TComponent* owner) { return new TGroupBox(owner); });
  }();
  return info;
}
