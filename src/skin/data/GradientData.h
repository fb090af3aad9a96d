#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/Colors.h"

// One stage of a gradient: from Color1 to Color2 over Percent of the extent.
// Mode is read from the first stage only: 0 vertical, 1 horizontal, 2 four corners.
struct TsGradStage {
  TColor Color1 = 0;
  TColor Color2 = 0;
  std::uint8_t Percent = 0;
  std::int32_t Mode = 0;
  std::int32_t Reserved = 0;
};

using TsGradArray = std::vector<TsGradStage>;

// Parses "c1;c2;percent;mode;reserved;..." (groups of five decimal
// integers, ";"-separated, empty items skipped, an incomplete last group
// ignored) into stages. A malformed number raises EConvertError.
void ParseGradientData(std::string_view text, TsGradArray& array);
