/*
 * Places a glyph and a caption inside a client rectangle. The cross axis is centred first, then
 * margin and spacing are resolved. Positions along the layout's axis follow from the layout and
 * alignment, and the result is shifted by the client's top-left. GlyphCell maps a button state to
 * a strip cell, falling back to the first.
 */
#include "framework/controls/ButtonLayout.h"

TGlyphCaptionPlacement LayoutGlyphAndCaption(const RECT& client, SIZE glyph, SIZE text, bool rightToLeft, int margin,
                                             int spacing, TAlignment alignment, TButtonLayout layout) {
  // Right-to-left only mirrors the left and right layouts; top and bottom stay as they are.
  if (rightToLeft) {
    if (layout == blGlyphLeft) {
      layout = blGlyphRight;
    } else if (layout == blGlyphRight) {
      layout = blGlyphLeft;
    }
  }
  const SIZE c{RectWidth(client), RectHeight(client)};
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  POINT g;
  POINT t;
  if (horizontal) {
    // The +1 rounds odd halves up; e.g. height 21 with a 16-pixel glyph puts it at (5+1)/2 = 3.
    g.y = (c.cy - glyph.cy + 1) / 2;
    t.y = (c.cy - text.cy + 1) / 2;
  } else {
    g.x = (c.cx - glyph.cx + 1) / 2;
    t.x = (c.cx - text.cx + 1) / 2;
  }
  if (text.cx == 0 || glyph.cx == 0) {
    spacing = 0;
  }
  const int along = horizontal ? c.cx : c.cy;
  const int glyphAlong = horizontal ? glyph.cx : glyph.cy;
  const int textAlong = horizontal ? text.cx : text.cy;
  if (margin == -1) {
    if (spacing >= 0) {
      const int total = glyphAlong + spacing + textAlong;
      // Centred, e.g. along 75, glyph 16, spacing 4, text 30: total 50, margin (25+1)/2 = 13; not
      // centred, it is 2.
      margin = alignment == taCenter ? (along - total + 1) / 2 : 2;
    } else {
      // A negative spacing shares the free space in three equal gaps; e.g. 75 - (16 + 30) = 29
      // gives margin and spacing 9.
      margin = (along - (glyphAlong + textAlong)) / 3;
      spacing = margin;
    }
  } else if (spacing < 0) {
    // With a fixed margin, a negative spacing takes half of what remains; e.g. 75 - (5 + 16) - 30
    // = 24 gives 12.
    spacing = (along - (margin + glyphAlong) - textAlong) / 2;
  }

  switch (layout) {
    case blGlyphLeft:
      if (alignment == taLeftJustify) {
        g.x = margin;
        t.x = g.x + glyph.cx + spacing;
      } else if (alignment == taRightJustify) {
        t.x = c.cx - margin - text.cx;
        g.x = t.x - spacing - glyph.cx;
      } else {
        g.x = (c.cx - text.cx - spacing - glyph.cx) / 2;
        t.x = g.x + spacing + glyph.cx;
      }
      break;
    case blGlyphRight:
      if (alignment == taLeftJustify) {
        g.x = margin + text.cx + spacing;
        t.x = margin;
      } else if (alignment == taRightJustify) {
        g.x = c.cx - margin - glyph.cx;
        t.x = g.x - spacing - text.cx;
      } else {
        t.x = (c.cx - text.cx - spacing - glyph.cx) / 2;
        g.x = t.x + spacing + text.cx;
      }
      break;
    case blGlyphTop:
      g.y = (c.cy - glyph.cy - spacing - text.cy) / 2;
      t.y = g.y + glyph.cy + spacing;
      break;
    case blGlyphBottom: {
      // d is the free space above and below the block; the glyph sits d above the bottom, with the
      // caption stacked above it.
      const int d = (c.cy - glyph.cy - spacing - text.cy) / 2;
      g.y = c.cy - glyph.cy - d;
      t.y = g.y - spacing - text.cy;
      break;
    }
  }
  g.x += client.left;
  g.y += client.top;
  t.x += client.left;
  t.y += client.top;
  return {g, RECT{t.x, t.y, t.x + text.cx, t.y + text.cy}};
}

int GlyphCell(TButtonState state, int numGlyphs) {
  const int cell = static_cast<int>(state);
  // E.g. bsDown (2) in a 2-cell strip has no cell and shows cell 0.
  return cell < numGlyphs ? cell : 0;
}
