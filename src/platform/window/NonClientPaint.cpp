/*
 * Paints a window's standard frame onto a DC using the rectangles ComputeNonClientLayout gives,
 * obtained through the state's Layout. DrawStandardFrame saves the DC, then draws frame, caption
 * with icon, title and buttons, menu bar background, client edges, scroll bars and size box in
 * that order, skipping any part whose rectangle is empty, and restores the DC at the end. Colours
 * come from one of two fixed palettes, picked by whether the caption shows as active. Button looks
 * follow the window's pressed part, its style and its class.
 */
#include <algorithm>

#include "platform/controls/ScrollBar.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/SolidPaint.h"
#include "platform/text/DcText.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowState.h"

// The plain look of the standard frame: a flat coloured frame and caption
// with a thin outline, flat caption buttons with line glyphs. Every part is
// drawn in the rectangle NonClientLayout gives it, the same rectangles that
// hit-testing answers from.

namespace {
struct Palette {
  COLORREF Caption;
  COLORREF Outline;
  COLORREF Text;
  COLORREF Pressed;
};

constexpr Palette ActivePalette{RGB(0x2D, 0x62, 0xA8), RGB(0x1C, 0x43, 0x78), RGB(0xFF, 0xFF, 0xFF),
                                RGB(0x1E, 0x4B, 0x86)};
constexpr Palette InactivePalette{RGB(0xE9, 0xEB, 0xEE), RGB(0xA9, 0xAE, 0xB5), RGB(0x7A, 0x80, 0x88),
                                  RGB(0xCF, 0xD3, 0xD9)};
constexpr COLORREF CloseHot = RGB(0xC4, 0x2B, 0x1C);
constexpr COLORREF BorderOnly = RGB(0x8C, 0x92, 0x9A);
constexpr COLORREF MenuBarFill = RGB(0xF4, 0xF5, 0xF7);
constexpr COLORREF MenuBarLine = RGB(0xDC, 0xDF, 0xE3);
constexpr COLORREF ScrollTrack = RGB(0xEE, 0xEF, 0xF1);
constexpr COLORREF ScrollLine = RGB(0xD2, 0xD5, 0xDA);
constexpr COLORREF EdgeDark = RGB(0xA0, 0xA5, 0xAD);
constexpr COLORREF EdgeLight = RGB(0xE2, 0xE4, 0xE8);

// Averages each channel, so channels of 0x20 and 0x40 give 0x30.
COLORREF Mix(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

enum class Glyph { Close, Minimize, Maximize, Restore, Help };

void DrawGlyph(HDC dc, const RECT& r, Glyph glyph, COLORREF color) {
  // The glyph is 8 pixels when the button's shorter side is at least 16, else 6, and it is
  // centred: a 16 by 14 button gets size 6, starting 5 pixels from its left and 4 from its top.
  const int s = std::min(RectWidth(r), RectHeight(r)) >= 16 ? 8 : 6;
  const int x = r.left + (RectWidth(r) - s) / 2;
  const int y = r.top + (RectHeight(r) - s) / 2;
  switch (glyph) {
    case Glyph::Close:
      // Two pixels wide, so the cross reads at this size.
      for (int d = 0; d < 2; ++d) {
        DrawSolidLine(dc, x + d, y, x + s + d, y + s, color);
        DrawSolidLine(dc, x + s - 1 + d, y, x - 1 + d, y + s, color);
      }
      break;
    case Glyph::Minimize:
      FillSolidRect(dc, {x, y + s - 2, x + s + 1, y + s}, color);
      break;
    case Glyph::Maximize:
      // An outline with a second filled row under its top edge, so the top reads thicker.
      FrameSolidRect(dc, {x, y, x + s + 1, y + s + 1}, color);
      FillSolidRect(dc, {x, y + 1, x + s + 1, y + 2}, color);
      break;
    case Glyph::Restore:  // needs the background: DrawButton draws it
      break;
    case Glyph::Help: {
      // A question mark from strokes: hook, stem and dot.
      FillSolidRect(dc, {x + 1, y, x + s - 1, y + 1}, color);
      FillSolidRect(dc, {x, y + 1, x + 1, y + 3}, color);
      FillSolidRect(dc, {x + s - 1, y + 1, x + s, y + 4}, color);
      FillSolidRect(dc, {x + s / 2, y + 4, x + s - 1, y + 5}, color);
      FillSolidRect(dc, {x + s / 2 - 1, y + 5, x + s / 2 + 1, y + s - 2}, color);
      FillSolidRect(dc, {x + s / 2 - 1, y + s - 1, x + s / 2 + 1, y + s + 1}, color);
      break;
    }
  }
}

// Absent buttons have empty rectangles and are skipped. A disabled button ignores its pressed
// state and draws its glyph halfway between the caption and text colours; a pressed close button
// gets its own background and a fixed glyph colour.
void DrawButton(HDC dc, const RECT& r, Glyph glyph, const Palette& p, bool pressed, bool disabled) {
  if (IsRectEmpty(r))
    return;
  COLORREF back = p.Caption;
  COLORREF fore = p.Text;
  if (pressed && !disabled) {
    back = glyph == Glyph::Close ? CloseHot : p.Pressed;
    if (glyph == Glyph::Close)
      fore = RGB(0xFF, 0xFF, 0xFF);
  }
  if (disabled)
    fore = Mix(p.Caption, p.Text);
  FillSolidRect(dc, r, back);
  // Restore draws a back box, then fills and outlines a front box shifted down and to the left;
  // the fill hides the back box's lines where they overlap, which is why it needs the background
  // colour.
  if (glyph == Glyph::Restore) {
    const int s = std::min(RectWidth(r), RectHeight(r)) >= 16 ? 8 : 6;
    const int x = r.left + (RectWidth(r) - s) / 2;
    const int y = r.top + (RectHeight(r) - s) / 2;
    FrameSolidRect(dc, {x + 2, y, x + s + 1, y + s - 1}, fore);
    FillSolidRect(dc, {x, y + 2, x + s - 1, y + s + 1}, back);
    FrameSolidRect(dc, {x, y + 2, x + s - 1, y + s + 1}, fore);
    return;
  }
  DrawGlyph(dc, r, glyph, fore);
}
// The window's own icon (small before big), else its class's, else the
// stock one.
HICON TitleIcon(const Window& w) {
  for (HICON icon : {w.SmallIcon, w.BigIcon, w.Class->IconSm, w.Class->Icon})
    if (icon)
      return icon;
  return LoadIcon(nullptr, IDI_APPLICATION);
}

}  // namespace

void DrawStandardFrame(HWND hwnd, HDC dc) {
  WindowSystem::State* s = CurrentState();
  // Does nothing for an unknown window or a null DC.
  const Window* w = s ? s->Live(hwnd) : nullptr;
  if (!w || !dc)
    return;
  const NonClientLayout l = s->Layout(*w);
  const RECT whole{0, 0, l.Size.cx, l.Size.cy};
  const bool hasCaption = !IsRectEmpty(l.Caption);
  // Flashing inverts the caption: an active window with FlashOn set paints as inactive, and an
  // inactive one paints as active.
  const bool active = w->CaptionActive != w->FlashOn;
  const Palette& p = active ? ActivePalette : InactivePalette;
  const int saved = SaveDC(dc);

  // Frame: filled in the caption colour with a darker outline, so frame and
  // caption read as one piece.
  if (l.FrameX > 0 || l.FrameY > 0) {
    // Without a caption, the frame uses a blend of the caption colour with a fixed colour and the
    // separate BorderOnly outline.
    const COLORREF fill = hasCaption ? p.Caption : Mix(p.Caption, RGB(0xFF, 0xFF, 0xFF));
    const COLORREF line = hasCaption ? p.Outline : BorderOnly;
    FillSolidRect(dc, {0, 0, whole.right, l.FrameY}, fill);
    FillSolidRect(dc, {0, whole.bottom - l.FrameY, whole.right, whole.bottom}, fill);
    FillSolidRect(dc, {0, 0, l.FrameX, whole.bottom}, fill);
    FillSolidRect(dc, {whole.right - l.FrameX, 0, whole.right, whole.bottom}, fill);
    FrameSolidRect(dc, whole, line);
  }

  if (hasCaption) {
    FillSolidRect(dc, l.Caption, p.Caption);
    // Title text starts 6 pixels into the caption, or 5 past the icon, and stops 4 pixels before
    // the leftmost button present; if no width is left, no text is drawn.
    int textLeft = l.Caption.left + 6;
    if (!IsRectEmpty(l.SysMenuIcon)) {
      HICON icon = TitleIcon(*w);
      DrawIconEx(dc, l.SysMenuIcon.left, l.SysMenuIcon.top, icon, RectWidth(l.SysMenuIcon), RectHeight(l.SysMenuIcon),
                 0, nullptr, DI_NORMAL);
      textLeft = l.SysMenuIcon.right + 5;
    }
    int textRight = l.Caption.right - 4;
    for (const RECT* b : {&l.CloseButton, &l.MaxButton, &l.MinButton, &l.HelpButton})
      if (!IsRectEmpty(*b))
        textRight = std::min(textRight, b->left - 4);
    if (textRight > textLeft && !w->Text.empty()) {
      NONCLIENTMETRICS m;
      m.cbSize = sizeof(m);
      SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0);
      const bool tool = (w->ExStyle & WS_EX_TOOLWINDOW) != 0;
      const NonClientFont& nf = tool ? m.lfSmCaptionFont : m.lfCaptionFont;
      // The font is built from the system caption font (the small one for tool windows) on every
      // call, and deleted once the old font is selected back.
      HFONT font = CreateFont(nf.lfHeight, 0, 0, 0, nf.lfWeight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, nf.lfFaceName);
      HGDIOBJ old = SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, p.Text);
      RECT tr{textLeft, l.Caption.top, textRight, l.Caption.bottom};
      DrawText(dc, w->Text, &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
      SelectObject(dc, old);
      DeleteObject(font);
    }
    // Close is disabled by the class's CS_NOCLOSE, and maximize or minimize by a missing box
    // style, since the layout makes both buttons when either style is set.
    const bool noClose = (w->Class->Style & CS_NOCLOSE) != 0;
    DrawButton(dc, l.CloseButton, Glyph::Close, p, w->PressedButton == HTCLOSE, noClose);
    DrawButton(dc, l.MaxButton, (w->Style & WS_MAXIMIZE) ? Glyph::Restore : Glyph::Maximize, p,
               w->PressedButton == HTMAXBUTTON, !(w->Style & WS_MAXIMIZEBOX));
    DrawButton(dc, l.MinButton, (w->Style & WS_MINIMIZE) ? Glyph::Restore : Glyph::Minimize, p,
               w->PressedButton == HTMINBUTTON, !(w->Style & WS_MINIMIZEBOX));
    DrawButton(dc, l.HelpButton, Glyph::Help, p, w->PressedButton == HTHELP, false);
  }

  // The menu module paints the bar's items over this background.
  if (!IsRectEmpty(l.MenuBar)) {
    FillSolidRect(dc, l.MenuBar, MenuBarFill);
    FillSolidRect(dc, {l.MenuBar.left, l.MenuBar.bottom - 1, l.MenuBar.right, l.MenuBar.bottom}, MenuBarLine);
    if (s->extensions.PaintMenuBar)
      s->extensions.PaintMenuBar(hwnd, dc, l.MenuBar);
  }

  // Client edges between the frame (and menu bar) and the client area.
  const int edge = ((w->ExStyle & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : 0) +
                   ((w->ExStyle & WS_EX_STATICEDGE) ? GetSystemMetrics(SM_CXBORDER) : 0);
  // The ring sits just outside Inner, where the layout took the edges away: an edge of 2 draws one
  // dark outer ring and one light ring inside it. Minimized windows get no ring.
  if (edge > 0 && !l.Minimized) {
    const RECT outer{l.Inner.left - edge, l.Inner.top - edge, l.Inner.right + edge, l.Inner.bottom + edge};
    FrameSolidRect(dc, outer, EdgeDark);
    for (int i = 1; i < edge; ++i)
      FrameSolidRect(dc, {outer.left + i, outer.top + i, outer.right - i, outer.bottom - i}, EdgeLight);
  }

  // Scroll bars show as disabled when the window is disabled; the size box is only filled and
  // outlined.
  const bool disabled = !s->Enabled(hwnd);
  DrawScrollBar(dc, l.VScroll, true, w->VScroll, disabled);
  DrawScrollBar(dc, l.HScroll, false, w->HScroll, disabled);
  if (!IsRectEmpty(l.SizeBox)) {
    FillSolidRect(dc, l.SizeBox, ScrollTrack);
    FrameSolidRect(dc, l.SizeBox, ScrollLine);
  }
  RestoreDC(dc, saved);
}
