/*
 * Paints one-colour fills, one-pixel outlines and lines on a DC, creating a GDI brush or pen for
 * each call and deleting it before returning.
 */
#include "platform/gdi/SolidPaint.h"

#include "platform/gdi/Gdi.h"

void FillSolidRect(HDC dc, const RECT& rect, COLORREF color) {
  if (IsRectEmpty(rect)) {
    return;
  }
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void FrameSolidRect(HDC dc, const RECT& rect, COLORREF color) {
  // Four one-pixel strips along the inside edges, where each corner pixel is painted twice.
  FillSolidRect(dc, {rect.left, rect.top, rect.right, rect.top + 1}, color);
  FillSolidRect(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
  FillSolidRect(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, color);
  FillSolidRect(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

void DrawSolidLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF color) {
  const HPEN pen = CreatePen(PS_SOLID, 1, color);
  const HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  // The old pen goes back in before deletion, so the DC never holds a deleted pen.
  SelectObject(dc, old);
  DeleteObject(pen);
}
