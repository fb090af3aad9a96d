#pragma once

#include "platform/Geometry.h"
#include "skin/data/TsSkinTables.h"
#include "skin/render/CacheRef.h"

class Region;

// Paints one state of a frame image over rect of a 24-bit bitmap: the four
// corners at their size, the sides tiled (or, for unmasked images with
// StretchMode bit 0, stretched with halftone averaging) between them, and,
// when fillCentre is set and StretchMode has bit 2, the centre. Borders
// shrink evenly when rect is narrower or lower than they are. Unmasked
// corners show the parent's cache through their key-coloured holes when
// useParentCache is set; masked corners blend over it. The parent's cache
// pixel for destination pixel (x, y) is (cache.X + x, cache.Y + y).
// Nothing is painted for state 0 with StretchMode bit 1, for a rect under
// 2 pixels wide or high, or without a bitmap to paint from.
void DrawNinePiece(const TsSkinTables& skin, Dib& dst, RECT rect, bool fillCentre, bool useParentCache, int state,
                   const TsMaskData& mask, const CacheRef& cache);

// The same painting, which also removes every key-coloured pixel of the
// image (the picture pixels, for masked images) from region, in destination
// coordinates: the window's outline follows the frame. Key-coloured pixels
// are not painted (the region hides them), masked ones blend over the
// destination. Nothing happens when rect does not lie inside the bitmap or
// the bitmap is smaller than 2x2.
void DrawNinePieceWithRegion(const TsSkinTables& skin, Dib& dst, RECT rect, bool fillCentre, int state,
                             const TsMaskData& mask, Region& region);

// Puts the parent's cache pixels back under the key-coloured pixels of the
// frame's four corners in its normal state, laid out over rect as
// DrawNinePiece lays them: a parent repainted since the item was composed
// shows through the item's rounded corners again. The parent's pixel for
// destination pixel (x, y) is (cache.X + x, cache.Y + y). Nothing happens
// without a ready parent cache, or when it is the destination itself.
void RestoreNinePieceCorners(const TsSkinTables& skin, Dib& dst, RECT rect, const TsMaskData& mask,
                             const CacheRef& cache);
