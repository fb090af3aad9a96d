#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Types.h"
#include "platform/text/FontRequest.h"

// A font's metrics as the platform reports them, in pixels.
struct TEXTMETRIC {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  LONG tmDigitizedAspectX = 96;
  LONG tmDigitizedAspectY = 96;
  std::uint16_t tmFirstChar = 0x20;
  std::uint16_t tmLastChar = 0xFFFC;
  std::uint16_t tmDefaultChar = 0xFFFD;
  std::uint16_t tmBreakChar = 0x20;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};

bool GetTextMetrics(const FontRequest& font, TEXTMETRIC* metrics);

// Width and height of one line of UTF-8 text: the advance of its characters
// and the font's height. Line breaks and "&" are taken as they stand.
bool GetTextExtentPoint32(const FontRequest& font, std::string_view text, SIZE* size);

// The cell of every character (code point) of one line of text in logical
// order, relative to the line's left edge and top. With rightToLeft the base
// reading order is right to left. Boxes of characters drawn right to left
// still have left < right, so the order of their lefts shows the direction.
std::vector<RECT> GetTextCharacterBoxes(const FontRequest& font, std::string_view text, bool rightToLeft = false);
