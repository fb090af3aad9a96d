#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Dib.h"

// A large JPEG picture of a skin, kept decoded.
struct TsPatternData {
  std::unique_ptr<Dib> Img;
  std::string SectionName;
  std::string PropertyName;
};

using TsPatternArray = std::vector<TsPatternData>;
