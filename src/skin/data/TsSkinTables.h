#pragma once

#include <memory>

#include "platform/Dib.h"
#include "skin/data/TsGeneralData.h"
#include "skin/data/TsMaskData.h"
#include "skin/data/TsPatternData.h"
#include "skin/data/TsSkinData.h"
#include "skin/data/TsSkinIndex.h"

// Pixels of this colour in any skin image are never drawn.
constexpr COLORREF SkinTransparentColor = 0xFF00FF;

// Everything a loaded skin consists of: the skin-wide record, one record per
// section, the images and the pictures. The skin manager owns one and fills it
// through LoadMasks, LoadPatterns and LoadGeneralData.
struct TsSkinTables {
  TsSkinData SkinData;
  TsGeneralDataArray GeneralData;
  // 24 bits per pixel, keyed with SkinTransparentColor; none when the skin names
  // no master bitmap or it could not be read.
  std::unique_ptr<Dib> MasterBitmap;
  TsMaskArray Masks;
  TsPatternArray Patterns;
  // Rebuilt by each loader when it has filled its table.
  TsSkinIndex Index;
};

// A section inherits along at most this many PARENTCLASS steps, and image
// look-ups follow the chain as far; a deeper ancestor counts as absent. Real
// skins use three or four levels.
constexpr int MaxInheritanceDepth = 100;
