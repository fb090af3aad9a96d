/*
 * Answers font measurement queries through the shared text engine. Metrics come from the engine's
 * pixel metrics plus the request's own style flags. Extents and character boxes come from shaping
 * the text as a single line. Text is passed through ValidUtf8 first, and breaks and tabs become
 * blanks, so the engine is never given a second line.
 */
#include "platform/text/TextMetrics.h"

#include <string>

#include "platform/text/TextEngine.h"

namespace {

// The reported pitch and family are fixed, whatever font was asked for: every font reads as
// variable pitch in the Swiss family.
constexpr BYTE VariablePitch = 0x02;  // the low bits of the platform's pitch-and-family byte
constexpr BYTE FamilySwiss = 0x20;

std::string OneLine(std::string_view text) {
  std::string line = ValidUtf8(text);
  // Replacing single bytes cannot damage a multi-byte character, because UTF-8 continuation bytes
  // are all 0x80 or above while these three are ASCII.
  for (char& c : line) {
    // A measured line never breaks: breaks and tabs count as blanks.
    if (c == '\r' || c == '\n' || c == '\t') {
      c = ' ';
    }
  }
  return line;
}

}  // namespace

bool GetTextMetrics(const FontRequest& font, TEXTMETRIC* metrics) {
  if (metrics == nullptr) {
    return false;
  }
  const FontPixelMetrics& m = TextEngine::Instance().Metrics(font);
  TEXTMETRIC tm;
  tm.tmHeight = m.Height;
  tm.tmAscent = m.Ascent;
  tm.tmDescent = m.Descent;
  tm.tmInternalLeading = m.InternalLeading;
  tm.tmExternalLeading = m.ExternalLeading;
  tm.tmAveCharWidth = m.AveCharWidth;
  tm.tmMaxCharWidth = m.MaxCharWidth;
  // A weight of zero or less counts as "default" and is reported as the normal weight.
  tm.tmWeight = font.Weight <= 0 ? FontRequest::NormalWeight : font.Weight;
  tm.tmItalic = font.Italic ? 1 : 0;
  tm.tmUnderlined = font.Underline ? 1 : 0;
  tm.tmStruckOut = font.StrikeOut ? 1 : 0;
  tm.tmPitchAndFamily = VariablePitch | FamilySwiss;
  tm.tmCharSet = font.CharSet;
  *metrics = tm;
  return true;
}

bool GetTextExtentPoint32(const FontRequest& font, std::string_view text, SIZE* size) {
  if (size == nullptr) {
    return false;
  }
  TextEngine& engine = TextEngine::Instance();
  const int height = engine.Metrics(font).Height;
  const std::string line = OneLine(text);
  // Empty text is not shaped at all; it measures zero wide but still one font height tall.
  if (line.empty()) {
    *size = SIZE{0, height};
    return true;
  }
  ShapeRequest request;
  request.Text = line;
  const auto shaped = engine.Shape(font, request);
  *size = SIZE{shaped->MaxWidth(), height};
  return true;
}

std::vector<RECT> GetTextCharacterBoxes(const FontRequest& font, std::string_view text, bool rightToLeft) {
  ShapeRequest request;
  request.Text = OneLine(text);
  request.RightToLeft = rightToLeft;
  if (request.Text.empty()) {
    return {};
  }
  return TextEngine::Instance().Shape(font, request)->CharacterBoxes();
}
