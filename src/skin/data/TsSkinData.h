#pragma once

#include <string>

#include "framework/Colors.h"

// Skin-wide values of the loaded skin, read from the GLOBALINFO section.
struct TsSkinData {
  std::string SkinPath;  // folder the skin's files are read from, with trailing separator
  bool Active = false;
  double Version = 0;
  std::string Author;
  std::string Description;
  TColor Shadow1Color = 0;
  int Shadow1Offset = 0;
  int Shadow1Blur = -1;
  int Shadow1Transparency = 0;
  TColor BorderColor = 0;
  int TitleButtonSpacing = 0;
};
