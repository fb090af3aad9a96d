/*
 * Writes pixel bytes along one row span [x0, x1) of a Dib. FillSpan stores a colour's blue, green
 * and red bytes in each pixel. Rop2Span combines the pen colour with each existing byte through
 * Rop2Byte, except that one mode goes straight to FillSpan and another returns with nothing
 * written. Rop2Byte and Rop3Byte each read a Boolean truth table and apply it bitwise to whole
 * bytes.
 */
#include "platform/gdi/Raster.h"

#include <cstring>

#include "platform/gdi/Gdi.h"

namespace raster {

void FillSpan(Dib& dib, int y, int x0, int x1, COLORREF color) {
  const std::uint8_t b = GetBValue(color);
  const std::uint8_t g = GetGValue(color);
  const std::uint8_t r = GetRValue(color);
  const int bpp = dib.BytesPerPixel();
  std::uint8_t* p = PixelAt(dib, x0, y);
  if (bpp == 3 && x1 - x0 >= 8) {
    // One pixel, then the filled part copied onto the rest, doubling each time.
    p[0] = b;
    p[1] = g;
    p[2] = r;
    // Doubling keeps each memcpy's source and destination from overlapping. For 8 pixels the total
    // is 24 bytes, reached by copies of 3, 6 and then 12 bytes.
    const std::size_t total = static_cast<std::size_t>(x1 - x0) * 3;
    std::size_t done = 3;
    while (done < total) {
      const std::size_t n = std::min(done, total - done);
      std::memcpy(p + done, p, n);
      done += n;
    }
    return;
  }
  for (int x = x0; x < x1; ++x, p += bpp) {
    p[0] = b;
    p[1] = g;
    p[2] = r;
  }
}

std::uint8_t Rop2Byte(int rop2, std::uint8_t p, std::uint8_t d) {
  // Bit k of the table (k = pen bit * 2 + destination bit) is the result.
  const unsigned table = static_cast<unsigned>(rop2 - 1) & 15u;
  unsigned out = 0;
  if (table & 8u)
    out |= p & d;
  if (table & 4u)
    out |= p & ~d;
  if (table & 2u)
    out |= ~p & d;
  if (table & 1u)
    out |= ~p & ~d;
  return static_cast<std::uint8_t>(out);
}

std::uint8_t Rop3Byte(std::uint8_t table, std::uint8_t p, std::uint8_t s, std::uint8_t d) {
  // Bit k of the table (k = pattern * 4 + source * 2 + destination) is the result.
  unsigned out = 0;
  // Table 0xF0 sets only bits 4 to 7, and each of those has the pattern bit set, so the result is
  // p.
  for (unsigned k = 0; k < 8; ++k) {
    if (table & (1u << k)) {
      const unsigned pp = (k & 4u) ? p : static_cast<unsigned>(~p);
      const unsigned ss = (k & 2u) ? s : static_cast<unsigned>(~s);
      const unsigned dd = (k & 1u) ? d : static_cast<unsigned>(~d);
      out |= pp & ss & dd;
    }
  }
  return static_cast<std::uint8_t>(out);
}

void Rop2Span(Dib& dib, int y, int x0, int x1, int rop2, COLORREF color) {
  if (rop2 == R2_COPYPEN) {
    FillSpan(dib, y, x0, x1, color);
    return;
  }
  if (rop2 == R2_NOP) {
    return;
  }
  const std::uint8_t pen[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
  const int bpp = dib.BytesPerPixel();
  std::uint8_t* p = PixelAt(dib, x0, y);
  for (int x = x0; x < x1; ++x, p += bpp) {
    for (int c = 0; c < 3; ++c) {
      p[c] = Rop2Byte(rop2, pen[c], p[c]);
    }
  }
}

}  // namespace raster
