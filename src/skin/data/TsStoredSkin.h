#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/Collection.h"
#include "framework/Colors.h"
#include "platform/Dib.h"
#include "skin/data/TsMaskData.h"

// The items of a stored skin's collections describe a skin in the older,
// unpacked form. They are read only when the stored skin has no package.

// One section of an unpacked stored skin. FontColor and HotFontColor hold five
// integers separated by blanks: colour, left, top, right, bottom.
struct TsSkinGeneral {
  std::string SectionName;
  std::string ParentClass;
  TColor Color = 0xFFFFFF;
  int Bevel = 0;
  int ShadowBlur = 6;
  int ShadowOffset = 3;
  TColor ShadowColor = 0;
  int ShadowTransparency = 50;
  bool ShadowEnabled = false;
  bool ReservedBoolean = false;
  int Transparency = 0;
  int GradientPercent = 0;
  int ImagePercent = 0;
  std::string GradientData;
  bool ShowFocus = false;
  bool FadingEnabled = false;
  int FadingIntervalIn = 5;
  int FadingIntervalOut = 5;
  int FadingIterations = 5;
  TColor HotColor = 0xFFFFFF;
  int HotTransparency = 0;
  int HotBevel = 0;
  int HotGradientPercent = 0;
  std::string HotGradientData;
  int HotImagePercent = 0;
  TColor BorderColor1 = 0;
  TColor BorderColor2 = 0;
  std::string FontColor;
  std::string HotFontColor;
};

// One image of an unpacked stored skin: its own bitmap, or a rectangle of the
// stored master bitmap.
struct TsSkinImage {
  std::unique_ptr<Dib> Image;
  std::string Name;
  std::string SectionName;
  std::string PropertyName;
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int ImageCount = 0;
  int MaskType = 0;
  int BorderWidth = 0;
  int StretchMode = 0;
  TacImgType ImgType = itisaBorder;
  int WL = 0;
  int WT = 0;
  int WR = 0;
  int WB = 0;
};

// One picture of an unpacked stored skin, kept decoded.
struct TsSkinPattern {
  std::unique_ptr<Dib> Image;
  std::string SectionName;
  std::string PropertyName;
};

using TsSkinGenerals = std::vector<TsSkinGeneral>;
using TsSkinImages = std::vector<TsSkinImage>;
using TsSkinPatterns = std::vector<TsSkinPattern>;

// A skin kept inside a form definition: normally a package in Data; the other
// properties are the older, unpacked form and are read only when Data is empty.
class TsStoredSkin : public TCollectionItem {
 public:
  std::string Name;
  TsSkinGenerals GeneralData;
  TsSkinImages Images;
  TsSkinPatterns Patterns;
  std::unique_ptr<Dib> MasterBitmap;
  TColor Shadow1Color = 0;
  int Shadow1Offset = 0;
  int Shadow1Blur = -1;
  int Shadow1Transparency = 0;
  TColor BorderColor = 0xFF00FF;
  double Version = 0;
  std::string Author;
  std::string Description;
  // The package bytes; empty for a skin in the older form.
  std::vector<std::uint8_t> Data;

  // The "Data" binary property as the framework stores it: a 32-bit
  // little-endian length followed by the bytes. Always written, also when empty.
  void WriteData(std::vector<std::uint8_t>& out) const;
  // Reads the property from stored bytes; a length beyond them raises ESkinError.
  void ReadData(std::span<const std::uint8_t> stored);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};
