#pragma once

#include <filesystem>
#include <string>

#include "skin/data/TacIniFile.h"
#include "skin/data/TacSkinConvertor.h"
#include "skin/data/TsSkinTables.h"
#include "skin/data/TsStoredSkin.h"

class TsSkinManager;

// What the skin manager applies to every skin it loads.
struct TsSkinLoadSettings {
  int HueOffset = 0;
  int Saturation = 0;
  const TacIniFile* CommonSections = nullptr;
  TsSkinManager* Manager = nullptr;
};

// A whole skin load: options, then LoadMasks, LoadPatterns and LoadGeneralData.
// Each form empties skin first and, when the load fails, leaves it empty again
// and lets the error pass: ESkinError for a package or folder that holds no
// usable skin (no "Options.dat", a wrong magic, a broken entry), EConvertError
// for an option that should be a number. The caller shows no skin then.

// An unpacked package; skinPath is recorded as the skin's SkinPath.
void LoadSkinFromPackage(const TacSkinConvertor& reader, const std::string& skinPath,
                         const TsSkinLoadSettings& settings, TsSkinTables& skin);

// A folder's options text may be at most this large.
constexpr std::uintmax_t MaxOptionsSize = 16u << 20;

// A folder holding "Options.dat" (in any letter case) and the files it names.
// An Options.dat that is not a regular file of at most MaxOptionsSize bytes (a
// FIFO, a device, a huge file) ends the load with ESkinError without reading.
void LoadSkinFromFolder(const std::filesystem::path& folder, const TsSkinLoadSettings& settings, TsSkinTables& skin);

// A stored skin: its package when Data is not empty, otherwise its collections.
void LoadSkinFromStored(const TsStoredSkin& stored, const TsSkinLoadSettings& settings, TsSkinTables& skin);
