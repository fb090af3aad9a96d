// Gradient texts from skin options, parsed and painted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/SysUtils.h"
#include "platform/Dib.h"
#include "skin/render/PaintGradient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TsGradArray array;
  try {
    // The view covers the raw bytes, NULs included.
    ParseGradientData(std::string_view(reinterpret_cast<const char*>(data), size), array);
  } catch (const EConvertError&) {
    // Text that fails to parse ends the run without painting.
    return 0;
  }
  Dib dib(23, 17);
  // The rectangle runs from x = -3 to 30 on a 23-pixel-wide bitmap, so painting is clipped on both
  // sides.
  PaintGradient(dib, {-3, 2, 30, 15}, array);
  return 0;
}
