#pragma once

#include "platform/Geometry.h"
#include "skin/data/TsMaskData.h"
#include "skin/render/CacheRef.h"

class Dib;

// Copies srcRect of a masked image's picture (in src) to dstRect of dst
// through the mask picture lying half the image's height below it. Each
// channel becomes ClampByte(((b - p) * m + p * 256) >> 8): mask 0 shows the
// picture p, mask 255 the background b. The background is the destination,
// or, for corner pieces with a ready cache, the parent's cache pixel at
// (cache.X + x', cache.Y + y') where it exists, so that cut-off corners show
// the parent. The copy is clipped to both bitmaps and to the smaller of the
// two rectangles.
void CopyMaskRowRect(RECT dstRect, RECT srcRect, Dib& dst, const TsMaskData& mask, bool corner, const CacheRef& cache,
                     const Dib& src);

// The same copy with its options open: key-coloured picture pixels skipped
// when skipKey is set, every mask value raised by maskLift (at most 255).
void CopyThroughMask(Dib& dst, RECT dstRect, const Dib& src, RECT srcRect, int maskOffset, const Dib* background,
                     POINT backgroundOrigin, bool skipKey, int maskLift);
