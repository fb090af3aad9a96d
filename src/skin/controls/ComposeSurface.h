#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "skin/data/CacheRef.h"

class Dib;
class TsCommonData;

// Composes the whole look of the control that skinData describes into rect
// of bmp: its section's background (or its own colour when CustomColor is
// set), its frame image and its corner images. offset is where rect's
// top-left pixel lies in the parent's cache. Without a ready parent cache
// the parent's colour stands in for the parent's image. Nothing is painted
// without a bitmap, a manager or a valid section, or when rect does not lie
// inside the bitmap.
void ComposeSurface(const TsCommonData& skinData, const CacheRef& cache, bool fillCentre, Dib* bmp, POINT offset,
                    RECT rect, int state, bool useParentCache);

// How many compositions ComposeSurface has painted in this process: a
// repaint served from a cache adds none.
std::uint64_t SurfaceCompositionCount();
