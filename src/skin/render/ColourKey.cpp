#include "skin/render/ColourKey.h"

#include <algorithm>

#include "platform/Dib.h"
#include "skin/render/TacFast24.h"

void CopyWithColourKey(Dib& dst, const Dib& src, int x, int y, TColor transColour) {
  TacFast24 d;
  if (!IsAttachable(src, 24) || !d.Attach(dst)) {
    return;
  }
  const COLORREF key = ColorToRGB(transColour);
  const std::uint8_t kb = GetBValue(key);
  const std::uint8_t kg = GetGValue(key);
  const std::uint8_t kr = GetRValue(key);
  const int firstColumn = std::max(0, -x);
  const int endColumn = std::min(src.Width(), d.Width - x);
  const int firstRow = std::max(0, -y);
  const int endRow = std::min(src.Height(), d.Height - y);
  for (int sy = firstRow; sy < endRow; ++sy) {
    const std::uint8_t* s = src.ScanLine(sy) + firstColumn * 3;
    std::uint8_t* p = d.Row(y + sy) + (x + firstColumn) * 3;
    for (int sx = firstColumn; sx < endColumn; ++sx, s += 3, p += 3) {
      if (s[0] == kb && s[1] == kg && s[2] == kr) {
        continue;
      }
      p[0] = s[0];
      p[1] = s[1];
      p[2] = s[2];
    }
  }
}
