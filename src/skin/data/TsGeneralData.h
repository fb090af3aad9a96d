/*
 * Plain value types for skin sections. TsGeneralData holds one section's colours, bevel, shadow,
 * fading, gradients and hot-state settings, with the defaults given here. TsFontColor is a text
 * colour with optional contour colours, and TsControlBevel lists the bevel styles.
 * TsGeneralDataArray is the section table that TsSkinIndex hashes by SectionName.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Colors.h"
#include "skin/data/GradientData.h"

enum TsControlBevel : std::uint8_t { cbNone, cbRaisedSoft, cbLoweredSoft, cbRaisedHard, cbLoweredHard };

// A text colour and the colours of its one-pixel contour on each side (-1: none).
struct TsFontColor {
  TColor Color = 0;
  TColor Left = -1;
  TColor Top = -1;
  TColor Right = -1;
  TColor Bottom = -1;
};

// The values of one skin section, after inheritance and defaults.
struct TsGeneralData {
  std::string ParentClass;
  std::string SectionName;
  TColor Color = 0xFFFFFF;
  TsControlBevel Bevel = cbNone;
  TsFontColor FontColor;
  TsFontColor HotFontColor;
  bool ReservedBoolean = false;
  int ShadowBlur = 6;
  TColor ShadowColor = 0;
  bool ShadowEnabled = false;
  int ShadowOffset = 3;
  int ShadowTransparency = 50;
  int Transparency = 0;
  int GradientPercent = 0;
  std::string GradientData = " ";
  TsGradArray GradientArray;
  int ImagePercent = 0;
  bool ShowFocus = false;
  bool FadingEnabled = false;
  int FadingIntervalIn = 5;
  int FadingIntervalOut = 5;
  int FadingIterations = 5;
  TColor HotColor = 0xFFFFFF;
  int HotTransparency = 0;
  TsControlBevel HotBevel = cbNone;
  int HotGradientPercent = 0;
  std::string HotGradientData;
  TsGradArray HotGradientArray;
  int HotImagePercent = 0;
  TColor BorderColor1 = 0;
  TColor BorderColor2 = 0;
};

using TsGeneralDataArray = std::vector<TsGeneralData>;
