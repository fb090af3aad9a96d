#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dib.h"
#include "platform/Geometry.h"

class TsSkinManager;

enum TacImgType : std::uint8_t { itisaBorder, itisaTexture, itisaGlyph };

// One skin image: a rectangle of the master bitmap, or a bitmap of its own.
struct TsMaskData {
  std::unique_ptr<Dib> Bmp;  // none when the image is the rectangle R of the master bitmap
  std::string SectionName;
  std::string PropertyName;
  RECT R{0, 0, 0, 0};
  std::int16_t ImageCount = 0;
  std::int16_t MaskType = 0;
  std::int16_t BorderWidth = 0;
  std::int16_t StretchMode = 0;
  TacImgType ImgType = itisaBorder;
  TsSkinManager* Manager = nullptr;
  std::int16_t WL = 0;
  std::int16_t WT = 0;
  std::int16_t WR = 0;
  std::int16_t WB = 0;
};

using TsMaskArray = std::vector<TsMaskData>;
