/*
 * Shared helpers for the text tests: font requests, fixed UTF-8 strings, a factory for white
 * bitmaps, an ink bounding box and a PNG dump for looking at a render. Tests draw on White()
 * surfaces and measure with InkBox against 0xFFFFFF, so the two must agree on the background
 * value.
 */
#pragma once

#include <string>

#include "platform/Dib.h"
#include "platform/Geometry.h"
#include "platform/PngWriter.h"
#include "platform/text/FontRequest.h"

namespace text_test {

inline FontRequest DialogFont() {
  FontRequest f;
  f.FaceName = "MS Sans Serif";
  // A negative height asks for the character height, without internal leading, as in a LOGFONT.
  f.Height = -11;
  return f;
}

inline FontRequest ArabicFont() {
  FontRequest f;
  f.FaceName = "Arabic Transparent";
  f.Height = -19;
  f.CharSet = FontRequest::ArabicCharset;
  return f;
}

// The notice text and the About window's caption, as UTF-8.
inline const std::string NoticeText =
    " ! \u062A\u0645\u062A \u0627\u0644\u0639\u0645\u0644\u064A\u0629 \u0628\u0646\u062C\u0627\u062D";
inline const std::string ArabicCaption =
    "\u0645\u0639\u0644\u0648\u0645\u0627\u062A \u0639\u0646 \u0627\u0644\u0645\u0628\u0631\u0645\u062C";

// Bounding box of every pixel that differs from `background`; empty when none.
inline RECT InkBox(const Dib& dib, std::uint32_t background) {
  // Starts inverted (left at the width, top at the height, right and bottom at 0), so the first
  // differing pixel sets every edge.
  RECT box{dib.Width(), dib.Height(), 0, 0};
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      if (dib.PixelColor(x, y) != background) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
    }
  }
  // When no pixel differs, left still exceeds right, and the result is normalised to an all-zero
  // RECT.
  return IsRectEmpty(box) ? RECT{} : box;
}

inline Dib White(int width, int height, int bitsPerPixel = 24) {
  Dib dib(width, height, bitsPerPixel);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Every pixel is set explicitly, so nothing depends on what a new Dib contains.
      dib.SetPixelColor(x, y, 0xFFFFFF);
    }
  }
  return dib;
}

inline void Save(const Dib& dib, const std::string& name) {
  // The file goes under the directory given by the VX_TEST_OUTPUT_DIR macro, joined with a '/'.
  WritePng(dib, std::string(VX_TEST_OUTPUT_DIR) + "/" + name);
}

}  // namespace text_test
