/*
 * Picks one state frame of a glyph image and paints it with the copier that fits the image. Masked
 * images blend through their mask; unmasked ones use a keyed copy, or a half blend when drawn
 * faint.
 */
#include "skin/render/DrawGlyphCell.h"

#include "skin/render/Blending.h"
#include "skin/render/CopyKeyedRect.h"
#include "skin/render/CopyMaskRowRect.h"
#include "skin/render/MaskFrame.h"

void DrawGlyphCell(const TsSkinTables& skin, Dib& dst, POINT pos, int state, const TsMaskData& mask, bool solid) {
  const MaskFrame f = MaskFrameFor(skin, mask, state);
  if (f.Source == nullptr) {
    return;
  }
  if (mask.MaskType >= 1) {
    constexpr int FaintLift = 100;
    // skipKey is set and there is no parent, so key-coloured picture pixels leave the destination
    // untouched.
    CopyThroughMask(dst, {pos.x, pos.y, pos.x + f.Width, pos.y + f.Height}, *f.Source,
                    {f.X, f.Y, f.X + f.Width, f.Y + f.Height}, f.MaskOffset, nullptr, {}, true, solid ? 0 : FaintLift);
    return;
  }
  // CopyKeyedRect and BlendBitmapRect take inclusive rects, hence the minus one.
  const RECT inclusive{f.X, f.Y, f.X + f.Width - 1, f.Y + f.Height - 1};
  const auto key = static_cast<TColor>(SkinTransparentColor);
  if (solid) {
    CopyKeyedRect(dst, *f.Source, pos.x, pos.y, true, CacheRef{}, key, inclusive);
  } else {
    BlendBitmapRect(dst, pos.x, pos.y, key, 0.5, inclusive, *f.Source);
  }
}
