/*
 * Draws a single line of text onto a bitmap target. The text is cut to one line and shaped by the
 * shared text engine. It is placed against the reference point by the alignment flags, turned in
 * whole quarter turns by the font's escapement, and blended through its coverage mask inside the
 * clip. Logical coordinates become surface coordinates by adding the target's origin. Background
 * fills always run before the glyph blend, so the text lands on top of them.
 */
#include "platform/text/TextOut.h"

#include <cmath>

#include "platform/text/TextEngine.h"
#include "platform/text/TextMask.h"

namespace {

// One drawn line: line breaks vanish, tabs become blanks.
std::string OneLine(std::string_view text) {
  // ValidUtf8 comes first, so the byte loop below only meets whole characters, and dropping ASCII
  // breaks cannot split one.
  std::string line = ValidUtf8(text);
  std::string out;
  out.reserve(line.size());
  for (char c : line) {
    if (c == '\r' || c == '\n') {
      continue;
    }
    out.push_back(c == '\t' ? ' ' : c);
  }
  return out;
}

int QuarterTurns(int escapement) {
  // Escapement is in tenths of a degree, rounded to the nearest quarter turn and folded into 0..3.
  // For example, 2700 gives 3, -900 gives -1 and then 3, and 1350 (1.5) rounds away from zero to
  // 2.
  const long turns = std::lround(static_cast<double>(escapement) / 900.0);
  return static_cast<int>(((turns % 4) + 4) % 4);
}

// A rectangle of text space turned like RotateTextMask turns pixels.
RECT RotateRect(const RECT& r, int quarterTurns) {
  // Quarter turn 1 maps a point (x, y) to (y, -x). So RECT{0, 0, 10, 4} becomes {0, -10, 4, 0},
  // and left stays below right.
  switch (quarterTurns) {
    case 1:
      return RECT{r.top, -r.right, r.bottom, -r.left};
    case 2:
      return RECT{-r.right, -r.bottom, -r.left, -r.top};
    case 3:
      return RECT{-r.bottom, r.left, -r.top, r.right};
    default:
      return r;
  }
}

RECT Offset(RECT r, int dx, int dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
  return r;
}

}  // namespace

bool TextOut(const TextTarget& target, const FontRequest& font, int x, int y, std::string_view text, UINT textAlign) {
  return ExtTextOut(target, font, x, y, 0, nullptr, text, textAlign);
}

bool ExtTextOut(const TextTarget& target, const FontRequest& font, int x, int y, UINT options, const RECT* rect,
                std::string_view text, UINT textAlign) {
  if (target.Surface == nullptr) {
    return false;
  }
  const POINT origin = target.Origin;
  // The ETO_OPAQUE fill uses the target's clip before ETO_CLIPPED narrows it, and it happens even
  // when there is no text to draw.
  if ((options & ETO_OPAQUE) != 0 && rect != nullptr) {
    FillClipped(*target.Surface, Offset(*rect, origin.x, origin.y), target.BkColor, target.Clip);
  }
  std::vector<RECT> clip = target.Clip;
  if ((options & ETO_CLIPPED) != 0 && rect != nullptr) {
    clip = IntersectClip(clip, Offset(*rect, origin.x, origin.y));
  }
  const std::string line = OneLine(text);
  if (line.empty() || clip.empty()) {
    return true;
  }

  TextEngine& engine = TextEngine::Instance();
  ShapeRequest request;
  request.Text = line;
  request.RightToLeft = (textAlign & TA_RTLREADING) != 0 || (options & ETO_RTLREADING) != 0;
  const auto shaped = engine.Shape(font, request);
  if (shaped->LineCount() == 0) {
    return true;
  }
  const int width = shaped->LineAt(0).Width;
  const int height = shaped->LineHeight();

  // Top-left of the text's cell relative to the reference point, in the
  // text's own (unturned) orientation.
  int dx = 0;
  // TA_CENTER contains TA_RIGHT's bit, so it must be tested first. A width of 101 centred gives dx
  // = -50.
  if ((textAlign & TA_CENTER) == TA_CENTER) {
    dx = -width / 2;
  } else if ((textAlign & TA_RIGHT) != 0) {
    dx = -width;
  }
  int dy = 0;
  // Likewise, TA_BASELINE contains TA_BOTTOM's bit. Baseline alignment lifts the cell by the
  // ascent, so the baseline falls on y.
  if ((textAlign & TA_BASELINE) == TA_BASELINE) {
    dy = -shaped->Ascent();
  } else if ((textAlign & TA_BOTTOM) != 0) {
    dy = -height;
  }

  const int turns = QuarterTurns(font.Escapement);
  const int sx = x + origin.x;
  const int sy = y + origin.y;
  if (target.Opaque) {
    FillClipped(*target.Surface, Offset(RotateRect(RECT{dx, dy, dx + width, dy + height}, turns), sx, sy),
                target.BkColor, clip);
  }
  const TextMask& mask = shaped->LineMask(0);
  if (turns == 0) {
    BlendTextMask(*target.Surface, mask, sx + dx, sy + dy, target.TextColor, clip);
  } else {
    // The alignment offset is applied before turning, because RotateTextMask turns about (0, 0).
    // The text therefore turns about the reference point, which is then added as (sx, sy).
    TextMask placed = mask;
    placed.Left += dx;
    placed.Top += dy;
    BlendTextMask(*target.Surface, RotateTextMask(placed, turns), sx, sy, target.TextColor, clip);
  }
  return true;
}
