#pragma once

#include <string>
#include <vector>

#include "ImageDef.h"
#include "platform/Dib.h"

namespace skingen {

struct Placement {
  const ImageDef* Def = nullptr;
  int Left = 0;
  int Top = 0;
  int Right = 0;   // exclusive
  int Bottom = 0;  // exclusive
};

// The master bitmap and where each image landed in it.
struct Atlas {
  Dib Master;
  std::vector<Placement> Placements;
};

constexpr std::uint32_t KeyColor = 0xFF00FF;  // R + G*256 + B*65536, the same either way round
constexpr int MasterWidth = 256;

// Shelf-packs every image that is not a file of its own into one master bitmap
// whose free space is the key colour.
Atlas PackMaster(const std::vector<ImageDef>& defs);

// Draws a "!" image into a bitmap of its own.
Dib DrawFileImage(const ImageDef& def);

// The image reference as written in the options text. Throws
// std::runtime_error when a value does not fit its fixed-width field.
std::string FormatReference(const Placement& placement);

}  // namespace skingen
