#pragma once

#include <string_view>

#include "framework/Colors.h"
#include "platform/Geometry.h"
#include "skin/data/TsSkinTables.h"
#include "skin/render/CacheRef.h"

class Dib;

// Composes the background of one item (a control, or a part of one) into
// rect of a 24-bit bitmap from the values of a skin section: its texture,
// gradient and colour, each with its share, over the parent's cached image
// as far as the section's transparency asks. State 0 reads the normal
// values, any other state the hot ones. A custom colour other than 0xFF00FF
// replaces the section's colour and switches texture, gradient and
// transparency off. texture and hotTexture are image indexes, -1 to look
// "PATTERN" and "HOTPATTERN" up.
//
// The parent's cache pixel under rect's top-left pixel is
// (cache.X + offset.x, cache.Y + offset.y).
//
// Nothing is painted for an invalid section index, or a rect that is empty
// or does not lie inside the bitmap.
void ComposeBackground(const TsSkinTables& skin, int sectionIndex, std::string_view sectionName, const CacheRef& cache,
                       TColor customColour, int texture, int hotTexture, Dib& bmp, POINT offset, RECT rect, int state);

// The whole look of an item of an explicitly given section: the background,
// the section's frame image ("BORDERSMASK") in nine pieces (the centre only
// when fillCentre is set), then its corner images ("IMGTOPLEFT",
// "IMGTOPRIGHT", "IMGBTMLEFT", "IMGBTMRIGHT"). Both composition colour cells
// are reset before the background and again after the frame.
void ComposeSurfaceByIndex(const TsSkinTables& skin, int sectionIndex, std::string_view sectionName,
                           const CacheRef& cache, int texture, int hotTexture, Dib& bmp, POINT offset, RECT rect,
                           int state, bool fillCentre);

// What one composed item looks like: its section, its textures (-1 to look
// them up), its frame image (-1: none) and a custom colour (0xFF00FF: the
// section's own).
struct SurfaceLook {
  int SectionIndex = -1;
  std::string_view SectionName;
  int Texture = -1;
  int HotTexture = -1;
  int FrameIndex = -1;
  TColor CustomColour = 0xFF00FF;
};

// The background, the frame and the corner images of an item, with the
// composition colour cells as the caller set them; both cells are reset
// after the frame. The frame is left out in the normal state when its
// StretchMode has bit 1 set.
void ComposeSurfaceLayers(const TsSkinTables& skin, const SurfaceLook& look, const CacheRef& cache, Dib& bmp,
                          POINT offset, RECT rect, int state, bool fillCentre, bool useParentCache);
