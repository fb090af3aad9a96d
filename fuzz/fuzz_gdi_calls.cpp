// Drawing calls with arguments taken from the input, on a small bitmap whose
// DC has an origin and a clip: nothing may touch memory outside the bitmap.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icon.h"

namespace {

// Hands out the input four bytes at a time, for as long as any remain.
struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  // With 0x40000000 clear, the value is cut to -96..96, for example 200 becomes 6. With it set,
  // the value passes through whole.
  int Int() {
    std::int32_t v = 0;
    // Near the end fewer than four bytes are left. The missing bytes of v stay zero, so a spent
    // reader answers 0.
    const std::size_t n = size < 4 ? size : 4;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    // Mostly small numbers, sometimes anything.
    return (v & 0x40000000) ? v : v % 97;
  }
  bool More() const { return size > 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  BITMAPINFO info;
  info.bmiHeader.biWidth = 37;
  info.bmiHeader.biHeight = 23;
  // The parity of the input length picks 32 or 24 bits per pixel, so both pixel layouts are
  // exercised.
  info.bmiHeader.biBitCount = (size % 2) ? 32 : 24;
  // At 24 bits a row of 37 pixels is 111 bytes, so every DIB row ends in padding.
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  // The bitmap and brush that were selected before are kept so they can be put back before
  // deleting.
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Reader in{data, size};
  // Runs at most 64 operations per input and stops early once the input is spent.
  for (int steps = 0; in.More() && steps < 64; ++steps) {
    // The mask gives 0..31 even for negative values. Operations 27 to 31 fall to the default case.
    const int op = in.Int() & 31;
    // Each declarator is its own full expression, so a to f take the input in this order.
    const int a = in.Int(), b = in.Int(), c = in.Int(), d = in.Int(), e = in.Int(), f = in.Int();
    RECT r{a, b, c, d};
    switch (op) {
      case 0:
        SetViewportOrgEx(dc, a, b, nullptr);
        break;
      case 1:
        SetWindowOrgEx(dc, a, b, nullptr);
        break;
      case 2:
        IntersectClipRect(dc, a, b, c, d);
        break;
      case 3:
        ExcludeClipRect(dc, a, b, c, d);
        break;
      case 4:
        SelectClipRgn(dc, nullptr);
        break;
      case 5:
        FillRect(dc, &r, brush);
        break;
      case 6:
        InvertRect(dc, &r);
        break;
      case 7:
        DrawFocusRect(dc, &r);
        break;
      case 8:
        // A ternary raster operation keeps its index from bit 16 up, so e chooses it.
        PatBlt(dc, a, b, c, d, static_cast<DWORD>(e) << 16);
        break;
      case 9:
        // Source and destination are the same DC, so overlapping copies are exercised. This case
        // reads one more number than the others.
        BitBlt(dc, a, b, c, d, dc, e, f, static_cast<DWORD>(in.Int()) << 16);
        break;
      case 10:
        // The low bit of e picks the stretch mode.
        SetStretchBltMode(dc, (e & 1) ? HALFTONE : COLORONCOLOR);
        StretchBlt(dc, a, b, c, d, dc, e, f, in.Int(), in.Int(), SRCCOPY);
        break;
      case 11:
        MoveToEx(dc, a, b, nullptr);
        LineTo(dc, c, d);
        break;
      case 12:
        Rectangle(dc, a, b, c, d);
        break;
      case 13:
        Ellipse(dc, a, b, c, d);
        break;
      case 14:
        Pie(dc, a, b, c, d, e, f, in.Int(), in.Int());
        break;
      case 15:
        RoundRect(dc, a, b, c, d, e, f);
        break;
      case 16: {
        const POINT p[] = {{a, b}, {c, d}, {e, f}};
        Polygon(dc, p, 3);
        break;
      }
      case 17: {
        RECT edge = r;
        // The edge kind is limited to 0..15. The flags in f are passed unchanged.
        DrawEdge(dc, &edge, static_cast<UINT>(e) & 15, static_cast<UINT>(f));
        break;
      }
      case 18: {
        TRIVERTEX v[3] = {{a, b, 0xFF00, 0, 0, 0}, {c, d, 0, 0xFF00, 0, 0}, {e, f, 0, 0, 0xFF00, 0}};
        GRADIENT_TRIANGLE t{0, 1, 2};
        GRADIENT_RECT g{0, static_cast<DWORD>(in.Int()) % 4};
        // The low bit of a picks a triangle or a rectangle fill, and the low bit of b picks the
        // rectangle's direction.
        if (a & 1)
          GradientFill(dc, v, 3, &t, 1, GRADIENT_FILL_TRIANGLE);
        else
          GradientFill(dc, v, 3, &g, 1, (b & 1) ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
        break;
      }
      case 19:
        // Both icon sizes stay within -299..299.
        DrawIconEx(dc, a, b, LoadIcon(nullptr, IDI_APPLICATION), c % 300, d % 300, 0, nullptr, DI_NORMAL);
        break;
      case 20:
        SetROP2(dc, e);
        break;
      case 21:
        SetPixel(dc, a, b, static_cast<COLORREF>(c));
        GetPixel(dc, d, e);
        break;
      case 22: {
        // The pen style ranges over -6..6 and the width over -8..8.
        HPEN pen = CreatePen(e % 7, f % 9, 0);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, a, b, nullptr);
        LineTo(dc, c, d);
        SelectObject(dc, old);
        DeleteObject(pen);
        break;
      }
      case 23: {
        HRGN rgn = CreateRectRgn(a, b, c, d);
        // The combine mode is always 1..4.
        ExtSelectClipRgn(dc, rgn, 1 + (e & 3));
        DeleteObject(rgn);
        break;
      }
      case 24:
        TransparentBlt(dc, a, b, c, d, dc, e, f, in.Int(), in.Int(), 0);
        break;
      case 25:
        SaveDC(dc);
        break;
      case 26:
        // The saved state to restore comes from the input unchecked, negative values included.
        RestoreDC(dc, a);
        break;
      default:
        OffsetViewportOrgEx(dc, a, b, nullptr);
        break;
    }
  }
  // Objects are selected back out of the DC before they are deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldBitmap);
  DeleteObject(brush);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return 0;
}
