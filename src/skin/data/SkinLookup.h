#pragma once

#include <string_view>

#include "platform/Geometry.h"
#include "skin/data/TsSkinTables.h"

// Look-ups into a loaded skin. Indexes are valid until the next load; -1 means
// none throughout.

// The first section record named exactly sectionName (letter case counts).
int FindSectionIndex(const TsSkinTables& skin, std::string_view sectionName);
bool SectionIndexValid(const TsSkinTables& skin, int index);
bool ImageIndexValid(const TsSkinTables& skin, int index);

// Colour, text colour and hot colour of the GLOBALINFO section as RGB; without
// that section the button-face colour, magenta and the window colour.
COLORREF GlobalInfoColor(const TsSkinTables& skin);
COLORREF GlobalInfoFontColor(const TsSkinTables& skin);
COLORREF GlobalInfoHotColor(const TsSkinTables& skin);

// The first image of this section and key, of any type; when there is none,
// the same search along the section's PARENTCLASS chain, at most
// MaxInheritanceDepth steps up (so a chain that comes back on itself ends).
int FindMaskIndex(const TsSkinTables& skin, int sectionIndex, std::string_view sectionName,
                  std::string_view propertyName);
// The same, considering textures only.
int FindTextureIndex(const TsSkinTables& skin, int sectionIndex, std::string_view sectionName,
                     std::string_view propertyName);
// The same search over the pictures.
int FindPatternIndex(const TsSkinTables& skin, int sectionIndex, std::string_view sectionName,
                     std::string_view propertyName);
// The first image of this section and key, without inheritance.
int FindMaskIndexByName(const TsSkinTables& skin, std::string_view sectionName, std::string_view propertyName);

// The size of one state image of Masks[index]; (0, 0) for an invalid index.
SIZE MaskStateSize(const TsSkinTables& skin, int index);
// Border widths kept unscaled when Masks[index] is stretched; 0 for an invalid index.
int MaskBorderLeft(const TsSkinTables& skin, int index);
int MaskBorderTop(const TsSkinTables& skin, int index);
int MaskBorderRight(const TsSkinTables& skin, int index);
int MaskBorderBottom(const TsSkinTables& skin, int index);

// Fills WL, WT, WR, WB of an image whose four borders are all 0: from its
// BorderWidth when that is set, otherwise a third of one state's width and height.
void ApplyBorderRule(TsMaskData& mask);
