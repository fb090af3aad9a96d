#pragma once

#include <cstdint>
#include <string>

// What the text engine needs to know of a font. The GDI half maps its logical
// font record onto this; the meanings are the platform's.
struct FontRequest {
  // Character sets the engine treats specially (the platform's values).
  static constexpr std::uint8_t AnsiCharset = 0;
  static constexpr std::uint8_t DefaultCharset = 1;
  static constexpr std::uint8_t ArabicCharset = 178;
  static constexpr std::uint8_t HebrewCharset = 177;

  static constexpr int NormalWeight = 400;
  static constexpr int BoldWeight = 700;

  // Face name in UTF-8, as the program names it ("MS Sans Serif"); mapped to
  // an installed family by the font alias file. Empty means the dialog face.
  std::string FaceName;
  // Negative: character height (the em) in pixels. Positive: cell height
  // (ascent + descent) in pixels. 0: the default size (character height 11).
  int Height = 0;
  // 1..1000 as the platform counts weights; 0 means normal (400).
  int Weight = 0;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  std::uint8_t CharSet = DefaultCharset;
  // Angle of the baseline in tenths of degrees, counter-clockwise. The
  // engine turns text by quarter turns only; other angles go to the nearest.
  int Escapement = 0;

  friend bool operator==(const FontRequest&, const FontRequest&) = default;
};
