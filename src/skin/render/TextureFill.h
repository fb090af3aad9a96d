#pragma once

#include "platform/Geometry.h"
#include "skin/data/TsSkinTables.h"
#include "skin/render/CacheRef.h"

class Dib;

// The remaining rectangle meaning "nothing left".
constexpr RECT NoRemainingRect{-1, -1, -1, -1};

// Fills rect of canvas from a texture and hands back in rect the part left
// unpainted. A non-empty image (a stand-alone picture or the texture's own
// bitmap) is tiled over all of rect. Otherwise the texture is the rectangle R
// of the skin's master bitmap, painted by drawMode: 0, 10 (and 8, 9, above
// 10) tile all of rect; 1 stretches over it; 2 and 6 tile one row along the
// top or bottom edge; 3 and 7 one column along the left or right edge; 4 and
// 5 stretch the image along the top or left edge. With nothing to paint
// from, nothing is painted and rect is left as it was.
void FillRectWithTexture(const TsSkinTables& skin, Dib& canvas, RECT& rect, const Dib* image, int drawMode,
                         const TsMaskData& mask);

// Tiles a masked texture (draw modes 0 and 10 only) over rect through its
// mask, whole tiles only; the strips at the right and bottom that no whole
// tile fits come from the parent's cache when it is ready (parent pixel
// (cache.X + x, cache.Y + y) for destination pixel (x, y)), else from the
// hole colour when that is set.
void FillRectWithMaskedTexture(const TsSkinTables& skin, Dib& dst, RECT rect, const CacheRef& cache, int drawMode,
                               const TsMaskData& mask);

// Tiles all of image over rect of canvas from rect's top-left corner.
void TilePatternImage(Dib& canvas, RECT rect, const Dib& image);
