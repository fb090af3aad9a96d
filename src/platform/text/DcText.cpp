/*
 * Implements the device-context text calls by reading the DC's text state into a target and font
 * for the text engine. Load is the reader for drawing; measuring reads only the font through
 * GetDcFont. Each entry point fails when that read fails. Drawing goes through Out or the engine's
 * DrawTextEx. A DC with no surface gets an empty-clip target over a one-pixel scratch bitmap, so
 * measuring and return values still work.
 */
#include "platform/text/DcText.h"

#include "platform/gdi/Gdi.h"

FontRequest FontRequestFromLogFont(const LOGFONT& font) {
  FontRequest request;
  request.FaceName = font.lfFaceName;
  request.Height = font.lfHeight;
  request.Weight = font.lfWeight;
  request.Italic = font.lfItalic != 0;
  request.Underline = font.lfUnderline != 0;
  request.StrikeOut = font.lfStrikeOut != 0;
  request.CharSet = font.lfCharSet;
  request.Escapement = font.lfEscapement;
  return request;
}

namespace {
struct DcText {
  TextTarget target;
  FontRequest font;
  UINT align = 0;
  POINT current;
};

bool Load(HDC dc, DcText& out) {
  DcTextState state;
  if (!GetDcTextState(dc, state))
    return false;
  out.target.Surface = state.surface;
  out.target.Origin = state.logicalToSurface;
  out.target.Clip = std::move(state.clip);
  out.target.TextColor = state.textColor;
  out.target.Opaque = state.bkMode == OPAQUE;
  out.target.BkColor = state.bkColor;
  out.font = FontRequestFromLogFont(state.font);
  out.align = state.textAlign;
  out.current = state.currentPosition;
  return true;
}

// A DC without a surface (a memory DC holding only its stock bitmap) draws
// nothing but still measures.
TextTarget Drawable(const TextTarget& t) {
  if (t.Surface != nullptr)
    return t;
  TextTarget none = t;
  none.Clip.clear();
  return none;
}

bool Out(HDC dc, int x, int y, UINT options, const RECT* rect, std::string_view text, bool ext) {
  DcText t;
  if (!Load(dc, t))
    return false;
  // With TA_UPDATECP the caller's x and y are ignored and the DC's current position is used
  // instead.
  const bool updateCp = (t.align & TA_UPDATECP) != 0;
  if (updateCp) {
    x = t.current.x;
    y = t.current.y;
  }
  // This bitmap is shared across calls and is only handed over together with the empty clip that
  // Drawable produced.
  static Dib scratch(1, 1);
  TextTarget target = Drawable(t.target);
  if (target.Surface == nullptr)
    target.Surface = &scratch;
  // TA_UPDATECP is removed before the engine sees the alignment, because the position update is
  // done here.
  const UINT align = t.align & ~TA_UPDATECP;
  const bool ok =
      ext ? ExtTextOut(target, t.font, x, y, options, rect, text, align) : TextOut(target, t.font, x, y, text, align);
  // Only horizontally left-aligned text advances the current position, by its measured width on
  // the same y. Drawing at (10, 20) text 35 pixels wide moves it to (45, 20).
  if (ok && updateCp && (align & TA_CENTER) == TA_LEFT) {
    SIZE size;
    if (GetTextExtentPoint32(t.font, text, &size))
      MoveToEx(dc, x + size.cx, y, nullptr);
  }
  return ok;
}
}  // namespace

bool GetDcTextTarget(HDC dc, TextTarget& target, FontRequest& font) {
  DcText t;
  if (!Load(dc, t))
    return false;
  target = std::move(t.target);
  font = std::move(t.font);
  return true;
}

int DrawTextEx(HDC dc, std::string_view text, RECT* rect, UINT format, DRAWTEXTPARAMS* params) {
  DcText t;
  if (rect == nullptr || !Load(dc, t))
    return 0;
  static Dib scratch(1, 1);
  TextTarget target = Drawable(t.target);
  if (target.Surface == nullptr)
    target.Surface = &scratch;
  return DrawTextEx(target, t.font, text, *rect, format, params);
}

int DrawText(HDC dc, std::string_view text, RECT* rect, UINT format) {
  return DrawTextEx(dc, text, rect, format, nullptr);
}

bool TextOut(HDC dc, int x, int y, std::string_view text) { return Out(dc, x, y, 0, nullptr, text, false); }

bool ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, std::string_view text) {
  return Out(dc, x, y, options, rect, text, true);
}

// Only the DC's font is read here; clip, origin and surface play no part in measuring.
bool GetTextExtentPoint32(HDC dc, std::string_view text, SIZE* size) {
  LOGFONT font;
  if (size == nullptr || !GetDcFont(dc, font))
    return false;
  return GetTextExtentPoint32(FontRequestFromLogFont(font), text, size);
}

bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  LOGFONT font;
  if (metrics == nullptr || !GetDcFont(dc, font))
    return false;
  return GetTextMetrics(FontRequestFromLogFont(font), metrics);
}
