/*
 * Lays out and draws text in a rectangle following DrawText's format flags. Prepare first rewrites
 * the text (line breaks, tabs, "&" prefixes) and records the accelerator's byte range. Place
 * shapes the result with the shared TextEngine and computes each line's cell, the DT_CALCRECT
 * rectangle and the return value. DrawTextEx then fills and blends each line's mask onto the
 * target surface, in surface coordinates and inside the clip. LayoutDrawText runs the same
 * placement without drawing, so its cells match what DrawTextEx paints.
 */
#include "platform/text/DrawText.h"

#include <algorithm>

#include "platform/text/TextEngine.h"
#include "platform/text/TextMask.h"

namespace {

constexpr int DefaultTabLength = 8;

struct PreparedText {
  std::string Text;
  int AccelStart = -1;
  int AccelEnd = -1;
};

// Gives the byte length of a sequence from its lead byte. Any lead not recognised as 1 to 3 bytes
// counts as 4, and the caller clamps that to the bytes left.
int Utf8Length(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    return 2;
  }
  if ((lead & 0xF0) == 0xE0) {
    return 3;
  }
  return 4;
}

// Applies line-break, tab and accelerator rules to valid UTF-8 text.
PreparedText Prepare(const std::string& text, UINT format) {
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  const bool prefix = (format & DT_NOPREFIX) == 0;
  const bool showAccel = (format & DT_HIDEPREFIX) == 0;
  PreparedText out;
  out.Text.reserve(text.size());
  bool accelNext = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    // A CR LF pair becomes one line break. With DT_SINGLELINE, breaks vanish and the lines join:
    // "AB\r\nCD" becomes "ABCD".
    if (c == '\r' || c == '\n') {
      if (!singleLine) {
        out.Text.push_back('\n');
      }
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      // An "&" followed by a line break or tab marks nothing; the mark never carries over to a
      // later character.
      accelNext = false;
      continue;
    }
    if (c == '\t' && (format & DT_EXPANDTABS) == 0) {
      out.Text.push_back(' ');
      ++i;
      accelNext = false;
      continue;
    }
    if (prefix && c == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out.Text.push_back('&');
        i += 2;
      } else {
        // A lone trailing "&" marks nothing and is dropped.
        accelNext = true;
        ++i;
      }
      continue;
    }
    const std::size_t length =
        std::min(static_cast<std::size_t>(Utf8Length(static_cast<unsigned char>(c))), text.size() - i);
    // Only the first accelerator is recorded, as a byte range covering the whole UTF-8 character;
    // "&Save &As" underlines only 'S'. With DT_HIDEPREFIX the "&" is still removed but no range is
    // kept.
    if (accelNext && showAccel && out.AccelStart < 0) {
      out.AccelStart = static_cast<int>(out.Text.size());
      out.AccelEnd = out.AccelStart + static_cast<int>(length);
    }
    accelNext = false;
    out.Text.append(text, i, length);
    i += length;
  }
  return out;
}

}  // namespace

namespace {

struct Placement {
  DrawTextLayout Layout;
  std::shared_ptr<ShapedText> Shaped;
};

Placement Place(const FontRequest& font, std::string_view text, const RECT& rect, UINT format,
                const DRAWTEXTPARAMS* params) {
  const int leftMargin = params != nullptr ? std::max(0, params->iLeftMargin) : 0;
  const int rightMargin = params != nullptr ? std::max(0, params->iRightMargin) : 0;
  const int tabLength = params != nullptr && params->iTabLength > 0 ? params->iTabLength : DefaultTabLength;
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  const bool calcRect = (format & DT_CALCRECT) != 0;

  Placement placement;
  DrawTextLayout& layout = placement.Layout;
  layout.CalcRect = rect;
  // ValidUtf8 runs before Prepare because Prepare's walk assumes well-formed sequences.
  const PreparedText prepared = Prepare(ValidUtf8(text), format);
  // Empty prepared text gives a 0 x 0 rectangle at the top-left, a result of 0 and no lines. This
  // includes text made only of "&" marks, or only of line breaks under DT_SINGLELINE.
  if (prepared.Text.empty()) {
    layout.CalcRect.right = rect.left;
    layout.CalcRect.bottom = rect.top;
    return placement;
  }

  TextEngine& engine = TextEngine::Instance();
  const FontPixelMetrics& metrics = engine.Metrics(font);
  const int lineHeight = metrics.Height + ((format & DT_EXTERNALLEADING) != 0 ? metrics.ExternalLeading : 0);

  RECT box = rect;
  box.left += leftMargin;
  box.right -= rightMargin;
  const int boxWidth = std::max(0, box.right - box.left);
  const int boxHeight = std::max(0, box.bottom - box.top);

  ShapeRequest request;
  request.Text = prepared.Text;
  request.RightToLeft = (format & DT_RTLREADING) != 0;
  request.TabWidth = (format & DT_EXPANDTABS) != 0 ? tabLength * metrics.AveCharWidth : 0;
  request.UnderlineStart = prepared.AccelStart;
  request.UnderlineEnd = prepared.AccelEnd;
  request.Wrap = (format & DT_WORDBREAK) != 0 && !singleLine;
  // Measuring reports the whole text; shortening only happens on drawing.
  request.Ellipsize = (format & DT_END_ELLIPSIS) != 0 && !calcRect;
  if (request.Wrap || request.Ellipsize) {
    request.Width = boxWidth;
  }
  if (request.Wrap && request.Ellipsize) {
    // With both wrapping and ellipsis, the engine is limited to the lines that fit. A 40-pixel box
    // with 13-pixel lines allows 3, and at least 1 is allowed even when the box is shorter than a
    // line.
    request.MaxLines = std::max(1, boxHeight / std::max(1, lineHeight));
  }
  placement.Shaped = engine.Shape(font, request);
  const ShapedText& shaped = *placement.Shaped;
  const int lines = singleLine ? std::min(1, shaped.LineCount()) : shaped.LineCount();
  const int textHeight = lines * lineHeight;

  // The measured width adds both margins back, so the resulting rectangle includes them; the
  // height counts only the lines.
  layout.CalcRect.right = rect.left + leftMargin + shaped.MaxWidth() + rightMargin;
  layout.CalcRect.bottom = rect.top + textHeight;

  int top = box.top;
  if (singleLine && !calcRect) {
    if ((format & DT_VCENTER) != 0) {
      top = box.top + (boxHeight - textHeight) / 2;
    } else if ((format & DT_BOTTOM) != 0) {
      top = box.bottom - textHeight;
    }
  }
  // A vertically placed single line returns the distance from rect.top to the text's bottom. For a
  // rect from 0 to 30 with a 13-pixel line, DT_VCENTER gives top 8 and result 21.
  layout.Result =
      singleLine && !calcRect && (format & (DT_VCENTER | DT_BOTTOM)) != 0 ? top - rect.top + textHeight : textHeight;
  for (int i = 0; i < lines; ++i) {
    const int width = shaped.LineAt(i).Width;
    int x = box.left;
    if ((format & DT_CENTER) != 0) {
      // Centring splits the leftover width in two, so a line wider than the box gets a negative
      // share and starts left of the box.
      x = box.left + (boxWidth - width) / 2;
    } else if ((format & DT_RIGHT) != 0) {
      x = box.right - width;
    }
    const int y = top + i * lineHeight;
    layout.Lines.push_back(RECT{x, y, x + width, y + lineHeight});
  }
  return placement;
}

}  // namespace

DrawTextLayout LayoutDrawText(const FontRequest& font, std::string_view text, const RECT& rect, UINT format,
                              const DRAWTEXTPARAMS* params) {
  return Place(font, text, rect, format, params).Layout;
}

int DrawText(const TextTarget& target, const FontRequest& font, std::string_view text, RECT& rect, UINT format) {
  return DrawTextEx(target, font, text, rect, format, nullptr);
}

int DrawTextEx(const TextTarget& target, const FontRequest& font, std::string_view text, RECT& rect, UINT format,
               DRAWTEXTPARAMS* params) {
  if (params != nullptr) {
    // uiLengthDrawn reports the whole input length in bytes, set before any placement.
    params->uiLengthDrawn = static_cast<UINT>(text.size());
  }
  Placement placement = Place(font, text, rect, format, params);
  if ((format & DT_CALCRECT) != 0) {
    rect = placement.Layout.CalcRect;
    return placement.Layout.Result;
  }
  if (target.Surface == nullptr || placement.Shaped == nullptr) {
    return placement.Layout.Result;
  }
  const POINT origin = target.Origin;
  std::vector<RECT> clip = target.Clip;
  // Unless DT_NOCLIP is set, drawing is confined to the rectangle, shifted into surface
  // coordinates by the target's origin.
  if ((format & DT_NOCLIP) == 0) {
    clip = IntersectClip(
        clip, RECT{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y});
  }
  if (clip.empty()) {
    return placement.Layout.Result;
  }
  const std::vector<RECT>& lines = placement.Layout.Lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const RECT cell{lines[i].left + origin.x, lines[i].top + origin.y, lines[i].right + origin.x,
                    lines[i].bottom + origin.y};
    // Opaque mode fills only each line's cell, not the whole rectangle.
    if (target.Opaque) {
      FillClipped(*target.Surface, cell, target.BkColor, clip);
    }
    BlendTextMask(*target.Surface, placement.Shaped->LineMask(static_cast<int>(i)), cell.left, cell.top,
                  target.TextColor, clip);
  }
  return placement.Layout.Result;
}
