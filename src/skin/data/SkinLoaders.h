#pragma once

#include "skin/data/TsSkinSource.h"
#include "skin/data/TsSkinTables.h"

// The three steps of loading a skin into the manager's tables, run in this
// order. Each empties what it fills first. A value that should be a number and
// is not raises EConvertError naming the section and key; the caller ends the
// load without a skin then. Image files that are missing or do not decode add
// no image.

// The master bitmap and every image reference of the options text (or of the
// stored skin's images), then the images of the CommonSections.
void LoadMasks(const TsSkinSource& source, TsSkinTables& skin);

// The JPEG pictures: those below 90,000 pixels become textures in Masks, the
// larger ones are kept in Patterns.
void LoadPatterns(const TsSkinSource& source, TsSkinTables& skin);

// The skin-wide record and one record per section, with inheritance along
// PARENTCLASS and defaults, then the CommonSections merged in, then the hue
// offset and saturation applied to every colour and bitmap.
void LoadGeneralData(const TsSkinSource& source, int hueOffset, int saturation, TsSkinTables& skin);
