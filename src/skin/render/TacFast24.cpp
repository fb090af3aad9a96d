/*
 * Attaching a pixel-access object records the bitmap, its size, the address of row 0 and the byte
 * distance from row 0 to row 1. The minimum of 2 rows guarantees that row 1 exists, so the stride
 * can be measured even when rows run bottom-up and the distance is negative.
 */
#include "skin/render/TacFast24.h"

#include "platform/Dib.h"
#include "skin/render/TacFast32.h"

bool IsAttachable(const Dib& bitmap, int bitsPerPixel) {
  return bitmap.BitsPerPixel() == bitsPerPixel && bitmap.Width() >= 2 && bitmap.Height() >= 2;
}

namespace {

template <class Access>
bool AttachTo(Access& access, Dib& bitmap, int bitsPerPixel) {
  if (!IsAttachable(bitmap, bitsPerPixel)) {
    // A failed attach zeroes only Width; the other fields keep their earlier values.
    access.Width = 0;
    return false;
  }
  access.Bitmap = &bitmap;
  access.Width = bitmap.Width();
  access.Height = bitmap.Height();
  access.FirstRow = bitmap.ScanLine(0);
  access.Stride = bitmap.ScanLine(1) - bitmap.ScanLine(0);
  return true;
}

}  // namespace

bool TacFast24::Attach(Dib& bitmap) { return AttachTo(*this, bitmap, 24); }

bool TacFast32::Attach(Dib& bitmap) { return AttachTo(*this, bitmap, 32); }
