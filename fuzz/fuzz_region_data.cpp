// Region records from outside: read, combined, written back and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gdi/Gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Copied so the record is suitably aligned and exactly size bytes long.
  std::vector<std::uint8_t> record(data, data + size);
  HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(size), reinterpret_cast<const RGNDATA*>(record.data()));
  if (!region) {
    return 0;
  }
  HRGN other = CreateRectRgn(-5, 3, 40, 17);
  CombineRgn(other, other, region, RGN_XOR);
  OffsetRgn(other, 7, -2);
  CombineRgn(other, region, other, RGN_DIFF);
  const DWORD needed = GetRegionData(other, 0, nullptr);
  std::vector<std::uint8_t> out(needed);
  if (GetRegionData(other, needed, reinterpret_cast<RGNDATA*>(out.data())) != needed) {
    std::abort();
  }
  HRGN back = ExtCreateRegion(nullptr, needed, reinterpret_cast<const RGNDATA*>(out.data()));
  if (!back || !EqualRgn(back, other)) {
    std::abort();  // what was written must read back as the same region
  }
  DeleteObject(back);
  DeleteObject(other);
  DeleteObject(region);
  return 0;
}
