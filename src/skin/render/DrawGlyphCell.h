#pragma once

#include "platform/Geometry.h"
#include "skin/data/TsSkinTables.h"

class Dib;

// Paints one state frame of a glyph image with its top-left corner at pos.
// Masked glyphs go through their mask (key-coloured picture pixels left
// out); unmasked ones leave their key-coloured pixels out. When solid is
// clear the glyph is drawn fainter: masked glyphs with every mask value
// raised by 100, unmasked ones half glyph, half background.
void DrawGlyphCell(const TsSkinTables& skin, Dib& dst, POINT pos, int state, const TsMaskData& mask, bool solid);
