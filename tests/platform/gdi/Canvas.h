/*
 * Canvas wraps a DIB section selected into its own memory DC and painted in one background colour,
 * so tests can draw through the DC and read the result as pixels. The destructor puts the previous
 * object back before deleting the DC, then deletes the bitmap. Copying is deleted so each handle
 * is released once.
 */
#pragma once

#include "platform/Dib.h"
#include "platform/gdi/Gdi.h"

namespace gdi_test {

// A memory DC with its own DIB section selected, for drawing tests.
class Canvas {
 public:
  Canvas(int width, int height, int bitsPerPixel = 24, bool topDown = false, COLORREF background = 0xFFFFFF) {
    BITMAPINFO info;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = topDown ? -height : height;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        Pixels().SetPixelColor(x, y, background);
      }
    }
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Dc() const { return dc_; }
  HBITMAP Bitmap() const { return bitmap_; }
  Dib& Pixels() const { return *GetBitmapDib(bitmap_); }

 private:
  HBITMAP bitmap_;
  HDC dc_;
  HBITMAP old_;
};

}  // namespace gdi_test
