#pragma once

#include "platform/Geometry.h"
#include "skin/data/TsMaskData.h"
#include "skin/render/CacheRef.h"

class Dib;

// Copies srcRect of a masked image's picture (in src) to dstRect of dst
// through the mask picture lying half the image's height below it. Each
// channel becomes ClampByte(((b - p) * m + p * 256) >> 8): mask 0 shows the
// picture p, mask 255 the background b, which is the destination pixel. In
// corner pieces, picture pixels of the key colour lie outside the frame's
// outline: with a ready cache they take the parent's cache pixel at
// (cache.X + x', cache.Y + y') for destination pixel (x', y') where that
// exists, so that rounded corners show the parent while the see-through
// pixels inside the outline still show the item's own background. The copy
// is clipped to both bitmaps and to the smaller of the two rectangles.
void CopyMaskRowRect(RECT dstRect, RECT srcRect, Dib& dst, const TsMaskData& mask, bool corner, const CacheRef& cache,
                     const Dib& src);

// The same copy with its options open: key-coloured picture pixels skipped
// when skipKey is set (or, with a parent, copied from it at parentOrigin plus
// the destination position), every mask value raised by maskLift (at most 255).
void CopyThroughMask(Dib& dst, RECT dstRect, const Dib& src, RECT srcRect, int maskOffset, const Dib* parent,
                     POINT parentOrigin, bool skipKey, int maskLift);
