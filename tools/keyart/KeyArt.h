#pragma once

#include <cstdint>
#include <vector>

#include "Picture.h"
#include "platform/Dib.h"

namespace keyart {

// One image of the program's icon.
struct IconSlot {
  int Size;
  int BitsPerPixel;
};

// The twelve images in file order: each size from the smallest up, each in
// 4, 8 and 32 bits.
const std::vector<IconSlot>& ProductIconSlots();

// The icon's picture at one size, before it is reduced to the depth: a
// golden key across a blue plastic badge. Sizes up to 24 pixels get a
// bolder, simpler key; shadows and fine highlights come only where there is
// room for them; 4-bit pictures are drawn in colours that the standard
// sixteen can show.
Picture DrawIconPicture(int size, int bitsPerPixel = 32);

// The whole icon file.
std::vector<std::uint8_t> EncodeProductIcon();

// The button glyphs: 24-bit, magenta (the transparent colour) wherever the
// button face shows through, edges blended into the face colour of the
// built-in skin's buttons.
constexpr std::uint32_t GlyphTransparent = 0xFF00FF;  // as a colour value, R + G*256 + B*65536
Dib DrawOpenGlyph();                                  // 18 x 14: an opening folder
Dib DrawSaveGlyph();                                  // 18 x 17: a disk

}  // namespace keyart
