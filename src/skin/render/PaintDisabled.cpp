/*
 * Gives a control image its disabled look in place. Graying runs first, so a blended image mixes
 * its gray pixels, not the original ones. Only one blend source is ever used, the parent's cache
 * taking precedence over any colour.
 */
#include "skin/render/PaintDisabled.h"

#include "platform/Dib.h"
#include "skin/render/Blending.h"
#include "skin/render/Grayscale.h"

namespace {
constexpr TColor NoAnswer = 0xFF00FF;
}

void PaintDisabled(Dib& bmp, unsigned disabledKind, TColor parentColour, TColor backgroundAnswer, POINT offset,
                   const CacheRef& parentCache) {
  if (disabledKind & dkGrayed) {
    GrayscaleBitmap(bmp);
  }
  if (!(disabledKind & dkBlended)) {
    return;
  }
  if (parentCache.Ready && parentCache.Bmp) {
    // The rectangle has the image's size at offset, with right and bottom inclusive: a 10x4 image
    // at (5, 2) gives {5, 2, 14, 5}.
    const RECT underImage = {offset.x, offset.y, offset.x + bmp.Width() - 1, offset.y + bmp.Height() - 1};
    BlendBitmapRect(bmp, 0, 0, NoColourKey, 0.4, underImage, *parentCache.Bmp);
    return;
  }
  const TColor background = backgroundAnswer != NoAnswer ? backgroundAnswer : parentColour;
  BlendRectWithColor(bmp, {0, 0, bmp.Width(), bmp.Height()}, 50, background);
}
