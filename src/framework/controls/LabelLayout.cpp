/*
 * Layout helpers for a label: draw flags from its properties, the caption's measured size, the
 * rectangle the text is drawn in, and the bounds AutoSize gives. Only MeasureLabelText touches a
 * device context; the other functions are arithmetic on rectangles. A label measures once with the
 * first, then places the text and its own bounds with the last two.
 */
#include "framework/controls/LabelLayout.h"

#include "platform/text/DcText.h"

unsigned LabelDrawFlags(TAlignment alignment, bool wordWrap, bool showAccelChar) {
  unsigned flags = DT_EXPANDTABS;
  if (alignment == taCenter) {
    flags |= DT_CENTER;
  } else if (alignment == taRightJustify) {
    flags |= DT_RIGHT;
  }
  if (wordWrap) {
    flags |= DT_WORDBREAK;
  }
  if (!showAccelChar) {
    flags |= DT_NOPREFIX;
  }
  return flags;
}

SIZE MeasureLabelText(HDC dc, const std::string& caption, int width, bool wordWrap, bool showAccelChar) {
  // With word wrap the right edge is the wrap limit, raised to at least 1; without it the edge
  // starts at 0 and the measurement widens it to the longest line.
  RECT r{0, 0, wordWrap ? (width > 0 ? width : 1) : 0, 0};
  // An empty caption is measured as one space to get a line's height; its width is then dropped to
  // 0.
  const std::string text = caption.empty() ? std::string(" ") : caption;
  DrawText(dc, text, &r, LabelDrawFlags(taLeftJustify, wordWrap, showAccelChar) | DT_CALCRECT);
  SIZE size{RectWidth(r), RectHeight(r)};
  if (caption.empty()) {
    size.cx = 0;
  }
  return size;
}

RECT LabelTextRect(const RECT& client, SIZE text, TTextLayout layout) {
  RECT r = client;
  // free is negative when the text is taller than the client; centring then moves the top up, e.g.
  // client 20 high and text 30 high give top minus 5.
  const int free = RectHeight(client) - text.cy;
  if (layout == tlCenter) {
    r.top += free / 2;
  } else if (layout == tlBottom) {
    r.top += free;
  }
  r.bottom = r.top + text.cy;
  return r;
}

RECT AutoSizeLabelBounds(const RECT& bounds, SIZE text, bool wordWrap, TAlignment alignment) {
  RECT r = bounds;
  r.bottom = r.top + text.cy;
  if (wordWrap) {
    return r;
  }
  const int width = RectWidth(bounds);
  if (alignment == taRightJustify) {
    r.left = bounds.right - text.cx;
  } else if (alignment == taCenter) {
    // Centred text keeps the old centre, e.g. bounds 10..110 and text 40 wide give left 10 + 30 =
    // 40 and right 80.
    r.left = bounds.left + (width - text.cx) / 2;
  }
  r.right = r.left + text.cx;
  return r;
}
