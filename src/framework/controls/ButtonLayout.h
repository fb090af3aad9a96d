#pragma once

#include "framework/controls/TextAlignment.h"
#include "platform/Geometry.h"

// Where a bitmap button's glyph sits relative to its caption.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The states a glyph strip may hold a cell for, in strip order.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

struct TGlyphCaptionPlacement {
  POINT Glyph;  // top-left corner of the glyph
  RECT Text;    // the caption's rectangle
};

// Places a glyph of size `glyph` and a caption of size `text` in `client`.
// Margin -1 centres the block (or keeps it 2 pixels from the edge when not
// centred); a negative spacing spreads glyph and caption evenly. A missing
// glyph or caption takes no spacing, so the other one is centred alone.
TGlyphCaptionPlacement LayoutGlyphAndCaption(const RECT& client, SIZE glyph, SIZE text, bool rightToLeft, int margin,
                                             int spacing, TAlignment alignment, TButtonLayout layout);

// The cell of a strip of numGlyphs equal images (1..4) that shows `state`;
// states without a cell of their own show the up image.
int GlyphCell(TButtonState state, int numGlyphs);
