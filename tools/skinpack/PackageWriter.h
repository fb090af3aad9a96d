#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skinpack {

struct PackageEntry {
  std::string Name;  // as stored, e.g. "Options.dat"
  std::vector<std::uint8_t> Data;
};

// A skin package: "ASzf", the entry count, then per entry the name length,
// the name, the unpacked size and one complete zlib stream (level 9), all
// integers 32-bit little-endian. Entries keep the given order. Throws
// std::runtime_error when an entry cannot be compressed or does not fit the
// 32-bit fields.
std::vector<std::uint8_t> WriteSkinPackage(const std::vector<PackageEntry>& entries);

// C++ source defining BuiltinSkinPackage() over the given bytes.
std::string EmbedAsCpp(const std::vector<std::uint8_t>& package);

}  // namespace skinpack
