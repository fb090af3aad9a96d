#pragma once

#include "framework/Colors.h"
#include "skin/render/CacheRef.h"

class Dib;
struct RECT;

// Copies the inclusive srcRect of src to (x, y) of dst, clipped to both
// bitmaps. Source pixels of keyColour are skipped, or, when useParentCache is
// set and the cache is ready, replaced by the parent's cache pixel at
// (cache.X + x', cache.Y + y') for destination pixel (x', y'); holes whose
// position lies outside the parent's cache bitmap are skipped.
void CopyKeyedRect(Dib& dst, const Dib& src, int x, int y, bool useParentCache, const CacheRef& cache, TColor keyColour,
                   const RECT& srcRect);
