#pragma once

#include <cstdint>

#include "framework/controls/ButtonLayout.h"
#include "platform/Dib.h"
#include "platform/Handles.h"

// A bit button's glyph strip: NumGlyphs equal cells side by side (up,
// disabled, down, exclusive). Its bottom-left pixel is the colour that lets
// the button's face show through.

// The cell count a strip really holds: 1..4, and never more cells than
// pixels across.
int GlyphCellCount(const Dib& strip, int numGlyphs);

// The size of one cell; 0x0 for an empty strip.
SIZE GlyphCellSize(const Dib& strip, int numGlyphs);

// The pixels of one cell (24 bits, top-down).
Dib GlyphCellImage(const Dib& strip, int numGlyphs, int cell);

// The see-through colour of a strip: its bottom-left pixel.
std::uint32_t GlyphTransparentColor(const Dib& strip);

// The grey, embossed picture of a cell for a disabled button that has no
// disabled cell of its own: the cell's dark pixels in the shadow colour over
// a copy in the highlight colour one pixel down and right; everything else
// takes `transparent`.
Dib EmbossedGlyph(const Dib& cell, std::uint32_t cellTransparent, std::uint32_t shadow, std::uint32_t highlight,
                  std::uint32_t transparent);

// Draws the glyph for `state` at (x, y), leaving its see-through pixels alone.
void DrawButtonGlyph(HDC dc, int x, int y, const Dib& strip, int numGlyphs, TButtonState state);
