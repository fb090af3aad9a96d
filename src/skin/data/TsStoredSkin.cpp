#include "skin/data/TsStoredSkin.h"

#include <string>

#include "skin/data/ESkinError.h"

void TsStoredSkin::WriteData(std::vector<std::uint8_t>& out) const {
  const auto length = static_cast<std::uint32_t>(Data.size());
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>(length >> shift));
  }
  out.insert(out.end(), Data.begin(), Data.end());
}

void TsStoredSkin::ReadData(std::span<const std::uint8_t> stored) {
  if (stored.size() < 4) {
    throw ESkinError("Stored skin \"" + Name + "\": the Data property has no length");
  }
  const std::uint32_t length =
      stored[0] | (stored[1] << 8) | (stored[2] << 16) | (static_cast<std::uint32_t>(stored[3]) << 24);
  if (length > stored.size() - 4) {
    throw ESkinError("Stored skin \"" + Name + "\": the Data property claims " + std::to_string(length) +
                     " bytes but holds " + std::to_string(stored.size() - 4));
  }
  Data.assign(stored.begin() + 4, stored.begin() + 4 + length);
}
