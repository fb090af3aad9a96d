/*
 * Computes where an image box draws its picture.
 */
#include "framework/controls/ImageLayout.h"

#include <cstdint>

RECT PictureRect(const RECT& client, SIZE picture, bool center, bool stretch, bool proportional) {
  const int cw = RectWidth(client);
  const int ch = RectHeight(client);
  int w = picture.cx;
  int h = picture.cy;
  // An empty picture gives an empty rectangle at the client origin.
  if (w <= 0 || h <= 0) {
    return {client.left, client.top, client.left, client.top};
  }
  const bool tooBig = w > cw || h > ch;
  if (proportional && (stretch || tooBig) && cw > 0 && ch > 0) {
    // Fit by the tighter side, in 64 bits so large pictures cannot overflow.
    if (static_cast<std::int64_t>(cw) * h <= static_cast<std::int64_t>(ch) * w) {
      h = static_cast<int>(static_cast<std::int64_t>(h) * cw / w);
      w = cw;
    } else {
      w = static_cast<int>(static_cast<std::int64_t>(w) * ch / h);
      h = ch;
    }
  } else if (stretch) {
    w = cw;
    h = ch;
  }
  RECT r{client.left, client.top, client.left + w, client.top + h};
  if (center) {
    // The offsets go negative when the picture overflows the box, which centres the overflow as
    // well.
    const int dx = (cw - w) / 2;
    const int dy = (ch - h) / 2;
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  }
  return r;
}
