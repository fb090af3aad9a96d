#pragma once

#include <string>

#include "skin/data/SkinLoaders.h"
#include "skin/data/TacIniFile.h"
#include "skin/data/TsSkinTables.h"

// Loads the general data of an options text (and optional CommonSections).
inline TsSkinTables LoadGeneral(const std::string& options, const std::string& common = "", int hue = 0,
                                int saturation = 0) {
  const TacIniFile ini(options);
  const TacIniFile commonIni(common);
  TsSkinSource source;
  source.Options = &ini;
  source.CommonSections = &commonIni;
  TsSkinTables skin;
  LoadGeneralData(source, hue, saturation, skin);
  return skin;
}
